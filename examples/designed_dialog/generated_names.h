// The names generated source uses for the dialog, mapped onto the
// framework's own: the source writer writes the classic C++ spelling
// (insert, selectNext, False, ushort, 0 for no title), the framework has the
// Pascal-style members (Insert, SelectNext). Included in front of a
// generated file inside namespace generated, so that its TDialog is this
// one; the controls it creates are the framework's classes themselves.
//
// Covered: the dialog, static texts, and buttons without a help context. A
// design whose controls set one (control->helpCtx), or that names classes of
// the user's own, needs those names declared here as well.
#pragma once

#include <string_view>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace generated {

using ::TButton;
using ::TRect;
using ::TStaticText;
using ::TView;
using ushort = unsigned short;
inline constexpr bool False = false;
inline constexpr bool True = true;

// The dialog made by makeDialog, owned by its caller.
class TDialog : public ::TDialog {
public:
    // The generated code passes 0 for a dialog without a title.
    TDialog(const TRect& bounds, const char* title)
        : ::TDialog(bounds, title != nullptr ? std::string_view(title) : std::string_view()) {}
    void insert(::TView* p) { Insert(p); }
    void selectNext(bool forwards) { SelectNext(forwards); }
};

}  // namespace generated
