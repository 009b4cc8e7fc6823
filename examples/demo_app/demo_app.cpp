/*
 * Builds the demonstration's screen and turns its commands into windows and boxes. The constructor
 * sets up the views and opens a first window. After that, GetEvent offers each fetched event to
 * the help hook, and HandleEvent passes it to the base class, then to the dialogs, then to its own
 * switch. A command that is carried out gets cleared, so the later stages skip it. WindowCount
 * only goes up, and each new window takes its title, number and place from it.
 */
#include "demo_app.h"

#include <string>

#include "demo_dialogs.h"
#include "tv/help/helpwindow.h"
#include "tv/menus.h"
#include "tv/msgbox.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/window.h"

TDemoApp::TDemoApp() {
    // Called from this class's constructor, where virtual calls already reach the InitMenuBar and
    // InitStatusLine below. NewWindow comes second because it inserts into DeskTop.
    InitViews();
    NewWindow();
}

TView* TDemoApp::InitMenuBar(TRect r) {
    r.B.Y = int16_t(r.A.Y + 1);
    // Each item takes its successor as the last argument, so the lists are built from the end and
    // the innermost call is the bottom line.
    TMenu* file =
        NewMenu(NewItem("~A~bout...", "", kbNoKey, cmAbout, hcNoContext,
                        NewItem("~N~ew window", "F4", kbF4, cmNewWindow, hcNoContext,
                                NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext)))));
    TMenu* window = NewMenu(
        NewItem("~R~esize/move", "Ctrl-F5", kbCtrlF5, cmResize, hcNoContext,
                NewItem("~Z~oom", "F5", kbF5, cmZoom, hcNoContext,
                        NewItem("~N~ext", "F6", kbF6, cmNext, hcNoContext,
                                NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, hcNoContext)))));
    return new TMenuBar(
        r,
        NewMenu(NewSubMenu("~F~ile", hcNoContext, file,
                           NewSubMenu("~W~indow", hcNoContext, window, NewDialogsMenu(nullptr)))));
}

TStatusLineBase* TDemoApp::InitStatusLine(TRect r) {
    r.A.Y = int16_t(r.B.Y - 1);
    // One definition covers the help contexts 0 to 0xFFFF. The entries with an empty text show
    // nothing but still bind F6 and F1.
    return new TStatusLine(
        r, NewStatusDef(
               0, 0xFFFF,
               NewStatusKey(
                   "~Alt-X~ Exit", kbAltX, cmQuit,
                   NewStatusKey(
                       "~F10~ Menu", kbF10, cmMenu,
                       NewStatusKey("~F5~ Zoom", kbF5, cmZoom,
                                    NewStatusKey("~Ctrl-F5~ Move", kbCtrlF5, cmResize,
                                                 NewStatusKey("", kbF6, cmNext,
                                                              NewStatusKey("", kbF1, cmHelp))))))));
}

void TDemoApp::NewWindow() {
    ++WindowCount;
    // Window 1 gets offset 0, window 8 gets 14 and window 9 starts again at 0.
    int16_t offset = int16_t((WindowCount - 1) % 8 * 2);
    TRect r(4 + offset, 2 + offset, 44 + offset, 12 + offset);
    std::string title = WindowCount == 1 ? "Demo window" : "Window " + std::to_string(WindowCount);
    // Alt-1 to Alt-9 select a window by its number, so a tenth one carries none.
    auto* w = new TWindow(r, title, int16_t(WindowCount <= 9 ? WindowCount : wnNoNumber));
    TRect inside = w->GetExtent();
    inside.Grow(-2, -2);
    auto* text = new TStaticText(inside,
                                 "Drag the title to move me, the corner to resize "
                                 "me; F5 zooms, Ctrl-F5 moves with the keys.");
    text->GrowMode = gfGrowHiX | gfGrowHiY;
    w->Insert(text);
    if (ValidView(w) != nullptr)
        DeskTop->Insert(w);
}

TPalette TDemoApp::GetPalette() const {
    return HelpAppPalette(AppPalette);
}

void TDemoApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    // Runs after the base class has fetched the event, and before a dialog handles it, so F1 also
    // works inside dialogs.
    HelpHook(*this, event);
}

void TDemoApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    HandleDialogsCommand(event);
    if (event.What != evCommand)
        return;
    switch (event.Command) {
        case cmAbout:
            MessageBox(
                "A small program on the framework layer: menus, a status line, "
                "windows and this message box.",
                mfInformation | mfOKButton);
            ClearEvent(event);
            break;
        case cmNewWindow:
            NewWindow();
            ClearEvent(event);
            break;
        default:
            break;
    }
}
