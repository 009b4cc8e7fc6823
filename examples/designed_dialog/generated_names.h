// The names generated source uses, mapped onto the framework's own: the
// source writer writes the classic C++ spelling (insert, selectNext, setData,
// helpCtx, False, ushort, 0 for no title), the framework has the Pascal-style
// members (Insert, SelectNext, SetData, HelpCtx). Included in front of a
// generated file inside namespace generated, so that its TDialog is this one;
// the controls it creates are the framework's classes themselves.
//
// Covered: every framework class the designer writes, with the commands,
// button flags and help contexts its property dialogs offer by default. A
// design that names classes or help contexts of the user's own needs those
// names declared here as well.
//
// helpCtx and setData are macros, as the generated statements reach them
// through the framework's own TView and TCluster: include this header in the
// file that includes the generated source and nowhere else, last of all.
#pragma once

#include <string_view>

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

#define helpCtx HelpCtx
#define setData SetData

namespace generated {

using ::TButton;
using ::TCheckBoxes;
using ::TCluster;
using ::THistory;
using ::TInputLine;
using ::TLabel;
using ::TListBox;
using ::TListBoxRec;
using ::TRadioButtons;
using ::TRect;
using ::TScrollBar;
using ::TSItem;
using ::TStaticText;
using ::TView;
using ushort = unsigned short;
inline constexpr bool False = false;
inline constexpr bool True = true;

using ::bfBroadcast;
using ::bfDefault;
using ::bfLeftJust;
using ::bfNormal;
using ::cmCancel;
using ::cmDefault;
using ::cmNo;
using ::cmOK;
using ::cmYes;
using ::hcDragging;
using ::hcNoContext;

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
