// The framework as generated dialog source expects it: the names kestrel's
// source writer puts into makeDialog and dataRec (the classic C++ spelling:
// insert, selectNext, helpCtx, setData, ushort, False, 0 for no title) mapped
// onto this framework's classes, and the texts of the source (UTF-8 string
// literals) turned into the code page 437 text the views hold.
//
// Use: a generated source is compiled inside a namespace of its own that
// starts with GENERATED_DIALOG_NAMES, in a file that includes this header
// (and the program's own headers that the design names) first:
//
//     #include <tv/generated_dialog.h>
//     #include "app_help.h"             // hc names, commands, own classes
//     namespace greeting {
//     GENERATED_DIALOG_NAMES
//     #include <greeting.SRC>
//     }  // namespace greeting
//
// greeting::makeDialog() then returns a new dialog that its caller owns
// (greeting::TDialog is a TDialog), and greeting::dataRec is its data record.
// Any number of designs go into one program, each in its own namespace. The
// CMake function kestrel_add_dialog writes that file and a header declaring
// makeDialog and dataRec for the rest of the program. Generated code declares
// variables that a design may leave unused, casts the C way and writes 0 for
// null pointers: include it from a directory given as a system include
// directory (-isystem) so that a strict warning set does not reject it.
//
// Names the generated code reaches through GENERATED_DIALOG_NAMES: TDialog,
// TView, TStaticText, TLabel, TButton, TInputLine, TCheckBoxes, TRadioButtons,
// TCluster, TScrollBar, TListBox, TSortedListBox, ushort, False and True; the framework's own
// TRect, TSItem, THistory, TListBoxRec, the commands (cmOK, cmCancel, cmYes,
// cmNo, cmDefault), the button flags (bfNormal, bfDefault, bfLeftJust,
// bfBroadcast) and the help contexts hcNoContext and hcDragging are found
// as they are. A help context or command of the program's own must be
// declared at file scope before the namespace (an enum or constants).
//
// The controls the generated code keeps in its variable `control` (buttons,
// input lines, check boxes, radio buttons, list boxes, scroll bars) are the
// framework's classes with a small handle (TView below) beside them, through
// which the code sets helpCtx and data and links histories, labels and scroll
// bars. A class of the program's own that a design names for an input line,
// a cluster or a list box derives from the class of this namespace for that
// kind, so that it has that handle (`class TNameLine : public
// generated_dialog::TInputLine`); one named for a static text or a label may
// derive from the class here (its text is converted) or from the framework's
// class (it gets the UTF-8 text of the literal).
//
// The dialog and its controls are plain framework views at run time (Draw,
// HandleEvent, GetData and SetData are the framework's); being classes of
// their own, they are not registered for streams: a program that stores
// dialogs in resource files writes them with kestrel's resource writer.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/cluster.h"
#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"
#include "tv/view.h"

namespace generated_dialog {

using ushort = unsigned short;
inline constexpr bool False = false;
inline constexpr bool True = true;

// A string literal of generated source as code page 437 text; 0 is no text.
inline std::string SourceText(const char* utf8) {
    return utf8 != nullptr ? Cp437FromUtf8(utf8) : std::string();
}

// The item texts of a cluster's list, converted in place; the list itself.
inline ::TSItem* SourceTexts(::TSItem* items) {
    for (::TSItem* item = items; item != nullptr; item = item->Next)
        item->Value = Cp437FromUtf8(item->Value);
    return items;
}

// What generated code holds in `control`: the handle of a framework view
// whose object it belongs to (the view owns it; it lives and dies with it).
class TView {
public:
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The view's HelpCtx under the generated name.
    uint16_t& helpCtx;
    ::TView* View() const { return view_; }

protected:
    explicit TView(::TView* view) : helpCtx(view->HelpCtx), view_(view) {}
    ~TView() = default;

private:
    ::TView* view_;
};

// The handle of a cluster: generated code sets its value through it.
class TCluster : public TView {
public:
    void setData(const void* rec) { cluster_->SetData(rec); }

protected:
    explicit TCluster(::TCluster* cluster) : TView(cluster), cluster_(cluster) {}
    ~TCluster() = default;

private:
    ::TCluster* cluster_;
};

// The dialog makeDialog returns, owned by its caller: a TDialog whose title
// is converted (0 is no title) and which takes controls under the generated
// names.
class TDialog : public ::TDialog {
public:
    TDialog(const TRect& bounds, const char* title)
        : ::TDialog(bounds, generated_dialog::SourceText(title)) {}

    // A framework view (a static text, a label, a history, a view of the
    // program's own) or the handle of a control.
    template <class V>
    void insert(V* p) {
        if constexpr (std::is_base_of_v<::TView, V>)
            Insert(p);
        else
            Insert(p->View());
    }
    void selectNext(bool forwards) { SelectNext(forwards); }
};

class TStaticText : public ::TStaticText {
public:
    TStaticText(const TRect& bounds, const char* text)
        : ::TStaticText(bounds, generated_dialog::SourceText(text)) {}
};

class TLabel : public ::TLabel {
public:
    // link: the control the generated code has just made.
    TLabel(const TRect& bounds, const char* text, generated_dialog::TView* link)
        : ::TLabel(bounds, generated_dialog::SourceText(text),
                   link != nullptr ? link->View() : nullptr) {}
};

class TButton : public ::TButton, public generated_dialog::TView {
public:
    TButton(const TRect& bounds, const char* title, uint16_t command, unsigned flags)
        : ::TButton(bounds, generated_dialog::SourceText(title), command, uint8_t(flags)),
          generated_dialog::TView(this) {}
};

class TInputLine : public ::TInputLine, public generated_dialog::TView {
public:
    TInputLine(const TRect& bounds, int maxLen)
        : ::TInputLine(bounds, maxLen), generated_dialog::TView(this) {}
};

class TCheckBoxes : public ::TCheckBoxes, public generated_dialog::TCluster {
public:
    TCheckBoxes(const TRect& bounds, ::TSItem* strings)
        : ::TCheckBoxes(bounds, generated_dialog::SourceTexts(strings)),
          generated_dialog::TCluster(this) {}
};

class TRadioButtons : public ::TRadioButtons, public generated_dialog::TCluster {
public:
    TRadioButtons(const TRect& bounds, ::TSItem* strings)
        : ::TRadioButtons(bounds, generated_dialog::SourceTexts(strings)),
          generated_dialog::TCluster(this) {}
};

class TScrollBar : public ::TScrollBar, public generated_dialog::TView {
public:
    explicit TScrollBar(const TRect& bounds)
        : ::TScrollBar(bounds), generated_dialog::TView(this) {}
};

class TListBox : public ::TListBox, public generated_dialog::TView {
public:
    TListBox(const TRect& bounds, int numCols, ::TScrollBar* scrollBar)
        : ::TListBox(bounds, numCols, scrollBar), generated_dialog::TView(this) {}
};

class TSortedListBox : public ::TSortedListBox, public generated_dialog::TView {
public:
    TSortedListBox(const TRect& bounds, int numCols, ::TScrollBar* scrollBar)
        : ::TSortedListBox(bounds, numCols, scrollBar), generated_dialog::TView(this) {}
};

}  // namespace generated_dialog

// The using-declarations that open a namespace holding generated source.
#define GENERATED_DIALOG_NAMES                \
    using ::generated_dialog::False;          \
    using ::generated_dialog::TButton;        \
    using ::generated_dialog::TCheckBoxes;    \
    using ::generated_dialog::TCluster;       \
    using ::generated_dialog::TDialog;        \
    using ::generated_dialog::TInputLine;     \
    using ::generated_dialog::TLabel;         \
    using ::generated_dialog::TListBox;       \
    using ::generated_dialog::TRadioButtons;  \
    using ::generated_dialog::True;           \
    using ::generated_dialog::TScrollBar;     \
    using ::generated_dialog::TSortedListBox; \
    using ::generated_dialog::TStaticText;    \
    using ::generated_dialog::TView;          \
    using ::generated_dialog::ushort;
