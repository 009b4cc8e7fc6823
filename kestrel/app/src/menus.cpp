// The menu bar and the status line of the designer.
#include "tv/menus.h"

#include <span>

#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/help_contexts.h"
#include "kestrel/workbench_app.h"
#include "tv/drivers.h"
#include "tv/status_line.h"

namespace {

// The menus read as tables: one item per line, each in front of the rest.
// clang-format off
TMenuItem* FileMenu(TMenuItem* next) {
    // The nested calls build the list from the inside out: About is made first, with nothing after
    // it, and each item outside it takes the rest as its last argument. A new item goes in as one
    // more line, with one more closing parenthesis at the end.
    return NewSubMenu("~F~ile", hcNoContext, NewMenu(
        NewItem("~L~oad", "F3", kbF3, cmLoad, hcLoad,
        NewItem("~S~ave", "F2", kbF2, cmSave, hcSave,
        NewItem("Save ~A~s", "", kbNoKey, cmSaveAs, hcSave,
        NewItem("~N~ew", "", kbNoKey, cmNew, hcNew,
        NewLine(
        NewItem("~D~os", "", kbNoKey, cmDosShell, hcDosShell,
        NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext,
        NewLine(
        NewItem("A~b~out", "", kbNoKey, cmAbout, hcNoContext)))))))))),
        next);
}

TMenuItem* OptionsMenu(TMenuItem* next) {
    return NewSubMenu("~O~ptions", hcNoContext, NewMenu(
        NewItem("Load ~H~elp ctx file", "", kbNoKey, cmLoadHelpCtx, hcLoadHelpCtx,
        NewItem("~2~5 Line display", "", kbNoKey, cmLines25, hcNoContext,
        NewItem("~4~3/50 Line display", "", kbNoKey, cmLines4350, hcNoContext)))),
        next);
}

// clang-format on

// One item per kind of the table that has an Add command, in the order of its
// rows.
TMenuItem* AddMenu(TMenuItem* next) {
    TMenuItem* items = nullptr;
    std::span<const TControlKind> kinds = ControlKinds();
    // Prepending reverses the order, so the rows are walked from last to first. With rows A, B and
    // C where B has no Add command, C is made first, B is skipped and A goes in front, which gives
    // A, C.
    for (auto k = kinds.rbegin(); k != kinds.rend(); ++k)
        if (k->AddCommand != 0)
            items = NewItem(k->MenuText, "", kbNoKey, k->AddCommand, k->MenuHelpCtx, items);
    return NewSubMenu("~A~dd", hcAddMenu, NewMenu(items), next);
}

// clang-format off
TMenuItem* EditMenu(TMenuItem* next) {
    return NewSubMenu("~E~dit", hcNoContext, NewMenu(
        NewItem("Dialog ~T~itle", "", kbNoKey, cmDialogTitle, hcDialogTitle,
        NewItem("~E~dit selected", "F7", kbF7, cmEditSelected, hcEditSelected,
        NewItem("~D~elete selected", "", kbNoKey, cmDeleteSelected, hcDeleteSelected,
        NewLine(
        NewItem("~U~ndo", "Alt-Backspace", kbAltBack, cmUndo, hcUndo,
        NewItem("~R~edo", "F4", kbF4, cmRedo, hcRedo))))))),
        next);
}

TMenuItem* OperationsMenu(TMenuItem* next) {
    // The shortcut letter is p because Options on the same bar already takes o.
    return NewSubMenu("O~p~erations", hcNoContext, NewMenu(
        NewItem("~T~ry", "F9", kbF9, cmTry, hcTry,
        NewItem("~O~rder", "F8", kbF8, cmOrder, hcOrder,
        NewItem("Write ~s~ource code", "", kbNoKey, cmWriteSource, hcWriteSource,
        NewItem("Write ~r~esource file", "", kbNoKey, cmWriteResource, hcWriteResource))))),
        next);
}

// TWorkbenchApp::Dispatch has no case for either command, so it leaves both to the other event
// handlers.
TMenuItem* WindowMenu(TMenuItem* next) {
    return NewSubMenu("~W~indow", hcNoContext, NewMenu(
        NewItem("~R~esize/move", "Ctrl-F5", kbCtrlF5, cmResize, hcResize,
        NewItem("~Z~oom", "F5", kbF5, cmZoom, hcNoContext))),
        next);
}

TStatusDef* StatusDefs() {
    // The status line shows the definition whose range holds the current help context, so the
    // ranges must not overlap. F9 and F8 send the same command in the designing line as in their
    // mode's line: one command both enters and leaves the mode.
    return
        NewStatusDef(0, 99,
            NewStatusKey("", kbF10, cmMenu,
            NewStatusKey("~F1~ Help", kbF1, cmHelp,
            NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
            NewStatusKey("~F7~ Edit selected", kbF7, cmEditSelected,
            NewStatusKey("~F9~ Try", kbF9, cmTry,
            NewStatusKey("~F8~ Change Order", kbF8, cmOrder)))))),
        NewStatusDef(hcTryMode, 299,
            NewStatusKey("~F1~ Help", kbF1, cmHelp,
            NewStatusKey("~F9~ Exit Try Mode", kbF9, cmTry)),
        NewStatusDef(hcOrderMode, 199,
            NewStatusKey("~F1~ Help", kbF1, cmHelp,
            NewStatusKey("~F8~ Exit Ordering Mode", kbF8, cmOrder)))));
}
// clang-format on

}  // namespace

// WindowMenu runs first and FileMenu last, each putting its submenu in front of the one it is
// given, so the bar reads from File to Window.
TView* TWorkbenchApp::InitMenuBar(TRect r) {
    r.B.Y = int16_t(r.A.Y + 1);
    auto* bar = new TMenuBar(
        r, NewMenu(FileMenu(OptionsMenu(AddMenu(EditMenu(OperationsMenu(WindowMenu(nullptr))))))));
    // The resource writer cannot be started from the menu; nothing enables
    // its command again.
    DisableCommand(cmWriteResource);
    // The 25-line command needs no such check, since SetScreenLines returns at once when the
    // screen already has that height.
    if (!HiResScreen || ScreenMode == smMono)
        DisableCommand(cmLines4350);
    return bar;
}

TStatusLineBase* NewWorkbenchStatusLine(TRect r) {
    // Keeps only the bottom row: with r from (0,0) to (80,25), A.Y becomes 24.
    r.A.Y = int16_t(r.B.Y - 1);
    return new TStatusLine(r, StatusDefs());
}

TStatusLineBase* TWorkbenchApp::InitStatusLine(TRect r) {
    return NewWorkbenchStatusLine(r);
}
