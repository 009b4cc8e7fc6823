// The menu bar and the status line of the designer.
#include "tv/menus.h"
#include "kestrel/commands.h"
#include "kestrel/workbench_app.h"
#include "tv/drivers.h"
#include "tv/status_line.h"

TView* TWorkbenchApp::InitMenuBar(TRect r) {
    r.B.Y = int16_t(r.A.Y + 1);
    TMenu* menu = NewMenu(NewSubMenu(
        "~F~ile", 0,
        NewMenu(NewItem(
            "~L~oad", "F3", kbF3, cmLoad, 39,
            NewItem("~S~ave", "F2", kbF2, cmSave, 40,
                    NewItem("Save ~A~s", "", kbNoKey, cmSaveAs, 40,
                            NewItem("~N~ew", "", kbNoKey, cmNew, 41,
                                    NewLine(NewItem("~D~os", "", kbNoKey, cmDosShell, 42,
                                                    NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0,
                                                            NewLine(NewItem("A~b~out", "", kbNoKey,
                                                                            cmAbout, 0)))))))))),
        NewSubMenu(
            "~O~ptions", 0,
            NewMenu(NewItem("Load ~H~elp ctx file", "", kbNoKey, cmLoadHelpCtx, 16,
                            NewItem("~2~5 Line display", "", kbNoKey, cmLines25, 0,
                                    NewItem("~4~3/50 Line display", "", kbNoKey, cmLines4350, 0)))),
            NewSubMenu(
                "~A~dd", 23,
                NewMenu(NewItem(
                    "~S~tatic text", "", kbNoKey, cmAddStaticText, 28,
                    NewItem("~I~nput line", "", kbNoKey, cmAddInputLine, 25,
                            NewItem("~B~utton", "", kbNoKey, cmAddButton, 27,
                                    NewItem(
                                        "~C~heck boxes", "", kbNoKey, cmAddCheckBoxes, 29,
                                        NewItem("~R~adio buttons", "", kbNoKey, cmAddRadioButtons,
                                                30,
                                                NewItem("List bo~x~", "", kbNoKey, cmAddListBox, 26,
                                                        NewItem("~L~abel", "", kbNoKey, cmAddLabel,
                                                                24)))))))),
                NewSubMenu(
                    "~E~dit", 0,
                    NewMenu(NewItem(
                        "Dialog ~T~itle", "", kbNoKey, cmDialogTitle, 10,
                        NewItem("~E~dit selected", "F7", kbF7, cmEditSelected, 11,
                                NewItem("~D~elete selected", "", kbNoKey, cmDeleteSelected, 12)))),
                    NewSubMenu(
                        "O~p~erations", 0,
                        NewMenu(NewItem(
                            "~T~ry", "F9", kbF9, cmTry, 44,
                            NewItem("~O~rder", "F8", kbF8, cmOrder, 43,
                                    NewItem("Write ~s~ource code", "", kbNoKey, cmWriteSource, 37,
                                            NewItem("Write ~r~esource file", "", kbNoKey,
                                                    cmWriteResource, 38))))),
                        NewSubMenu(
                            "~W~indow", 0,
                            NewMenu(NewItem("~R~esize/move", "Ctrl-F5", kbCtrlF5, cmResize, 36,
                                            NewItem("~Z~oom", "F5", kbF5, cmZoom, 0))))))))));
    auto* bar = new TMenuBar(r, menu);

    // The resource writer cannot be started from the menu; nothing enables
    // its command again.
    DisableCommand(cmWriteResource);
    if (!HiResScreen || ScreenMode == smMono)
        DisableCommand(cmLines4350);
    return bar;
}

TStatusLineBase* TWorkbenchApp::InitStatusLine(TRect r) {
    r.A.Y = int16_t(r.B.Y - 1);
    return new TStatusLine(
        r, NewStatusDef(
               0, 99,
               NewStatusKey(
                   "", kbF10, cmMenu,
                   NewStatusKey(
                       "~F1~ Help", kbF1, cmHelp,
                       NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                    NewStatusKey("~F7~ Edit selected", kbF7, cmEditSelected,
                                                 NewStatusKey("~F9~ Try", kbF9, cmTry,
                                                              NewStatusKey("~F8~ Change Order",
                                                                           kbF8, cmOrder)))))),
               NewStatusDef(200, 299,
                            NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                         NewStatusKey("~F9~ Exit Try Mode", kbF9, cmTry)),
                            NewStatusDef(100, 199,
                                         NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                                      NewStatusKey("~F8~ Exit Ordering Mode", kbF8,
                                                                   cmOrder))))));
}
