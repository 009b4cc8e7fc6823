/*
 * Builds the menu bar and status line that the menu tests run against and records the commands
 * that reach the application. The menu items and the status definitions are tied by help contexts:
 * Pick has 150 and Query 250, which fall in the ranges 100 to 199 and 200 to 299. Some keys, such
 * as F9 and Alt-X, stand in both the menu and the status line.
 */
#include "menu_app.h"

TMenuTestApp::TMenuTestApp(FakeTerminal& term) : TStepApp(term) {
    // Called here and not from a base constructor, because virtual calls made during a base
    // constructor would not reach the overrides of this class.
    InitViews();
}

// Keeps only the top row of r. The last argument of each builder is the next item, so the nesting
// reads as the list order.
TView* TMenuTestApp::InitMenuBar(TRect r) {
    r.B.Y = int16_t(r.A.Y + 1);
    return new TMenuBar(
        r, NewMenu(NewSubMenu(
               "~F~ile", 0,
               NewMenu(NewItem("~L~oad", "F3", kbF3, cmLoad, 39,
                               NewItem("~S~ave", "F2", kbF2, cmSave, 40,
                                       NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0))))),
               NewSubMenu(
                   "~O~perations", 0,
                   NewMenu(NewItem(
                       "~T~ry", "F9", kbF9, cmTry, 44,
                       NewItem("~O~rder", "F8", kbF8, cmOrder, 43,
                               NewItem("Write ~r~esource file", "", 0, cmWriteResource, 38,
                                       NewItem("~P~ick", "", 0, cmPick, 150,
                                               NewItem("~Q~uery", "", 0, cmQuery, 250)))))),
                   NewSubMenu("~W~indow", 0,
                              NewMenu(NewItem("~R~esize/move", "Ctrl-F5", kbCtrlF5, cmResize, 36,
                                              NewItem("~Z~oom", "F5", kbF5, cmZoom, 0))))))));
}

// Keeps only the bottom row of r. The first item has no text: F10 sends cmMenu without showing on
// the line. The three ranges do not overlap, so their order does not matter.
TStatusLineBase* TMenuTestApp::InitStatusLine(TRect r) {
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

// Records before passing the event on, since the base class may clear it while handling the
// command.
void TMenuTestApp::HandleEvent(TEvent& event) {
    if (event.What == evCommand)
        Received.push_back(event.Command);
    TApplication::HandleEvent(event);
}
