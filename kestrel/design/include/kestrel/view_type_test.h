// Whether views are also of a class T, remembered for each dynamic type. A
// design holds thousands of views of a handful of types, and dynamic_cast
// walks the class tree of each one, the whole tree when it fails; this asks
// it once per type and casts only the views that are a T. Holds no views.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "tv/view.h"

template <class T>
class TViewTypeTest {
public:
    bool Is(const TView& v) {
        const std::type_index type(typeid(v));
        for (const auto& [known, is] : Known)
            if (known == type)
                return is;
        const bool is = dynamic_cast<const T*>(&v) != nullptr;
        Known.emplace_back(type, is);
        return is;
    }

    // v as a T, nil when it is none (or is nil).
    T* Cast(TView* v) { return v != nullptr && Is(*v) ? dynamic_cast<T*>(v) : nullptr; }
    const T* Cast(const TView* v) {
        return v != nullptr && Is(*v) ? dynamic_cast<const T*>(v) : nullptr;
    }

private:
    // Few types: a list searched from the front.
    std::vector<std::pair<std::type_index, bool>> Known;
};
