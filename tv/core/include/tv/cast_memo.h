// Answers of dynamic_cast from a polymorphic class Base, remembered for each
// dynamic type. Loading or writing a design meets thousands of objects of a
// handful of classes, and dynamic_cast walks the class tree of each one (the
// whole tree when it fails, comparing type names on the way). The memo asks
// it once per pair of dynamic type and target class and keeps the answer:
// whether the object is a T and where the T lies in the complete object,
// which is the same for every object of that dynamic type. It holds no
// objects, only pointers to the program's type_info records.
//
// TCastMemo<Base> answers for any target class; TTypeTest<Base, T> for one.
// T may be const (the result is then a pointer to const). Ask only of
// objects that are complete, not of one whose constructor or destructor is
// running: there a class with virtual bases has them at other places than in
// a complete object of its type.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

template <class Base>
class TCastMemo {
    static_assert(std::is_polymorphic_v<Base>);

public:
    // b as a T, nil when it is none (or is nil): what dynamic_cast<T*> gives.
    template <class T>
    T* Cast(Base* b) {
        if (b == nullptr)
            return nullptr;
        const TKnown& answer = Find<T>(*b);
        if (!answer.Is)
            return nullptr;
        auto* top = static_cast<std::byte*>(dynamic_cast<void*>(b));
        return std::launder(reinterpret_cast<std::remove_const_t<T>*>(top + answer.Offset));
    }
    template <class T>
    const T* Cast(const Base* b) {
        return Cast<const T>(const_cast<Base*>(b));
    }
    // Whether b is also a T.
    template <class T>
    bool Is(const Base& b) {
        return Find<T>(b).Is;
    }

private:
    struct TKnown {
        // Keyed by the records' addresses: a type with two records (one per
        // shared library) only costs a second entry.
        const std::type_info* Dynamic;
        const std::type_info* Target;
        bool Is;
        std::ptrdiff_t Offset;  // of the T from the start of the complete object
    };

    template <class T>
    const TKnown& Find(const Base& b) {
        using TPlain = std::remove_const_t<T>;
        const std::type_info* dynamicType = &typeid(b);
        const std::type_info* target = &typeid(TPlain);
        for (const TKnown& k : known)
            if (k.Dynamic == dynamicType && k.Target == target)
                return k;
        const auto* t = dynamic_cast<const TPlain*>(&b);
        std::ptrdiff_t offset = 0;
        if (t != nullptr)
            offset = reinterpret_cast<const std::byte*>(t) -
                     static_cast<const std::byte*>(dynamic_cast<const void*>(&b));
        known.push_back({dynamicType, target, t != nullptr, offset});
        return known.back();
    }

    // Few pairs: a list searched from the front.
    std::vector<TKnown> known;
};

template <class Base, class T>
class TTypeTest {
public:
    bool Is(const Base& b) { return memo.template Is<T>(b); }
    // b as a T, nil when it is none (or is nil).
    T* Cast(Base* b) { return memo.template Cast<T>(b); }
    const T* Cast(const Base* b) { return memo.template Cast<T>(b); }

private:
    TCastMemo<Base> memo;
};
