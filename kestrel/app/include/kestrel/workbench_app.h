// TWorkbenchApp: the designer's application object. It registers the stream
// types, builds the design surface and the name lists, owns the menu bar and
// the status line, dispatches the menu commands, gives context help on F1,
// switches between 25 and 43/50 screen lines and runs the DOS shell.
#pragma once

#include "kestrel/design_state.h"
#include "tv/program.h"

// The designer's help file, looked for by FindFile.
inline constexpr const char* HelpFileName = "KESTHELP.HLP";

class TWorkbenchApp : public TApplication {
public:
    // Registers the stream types, then begins the design state on the empty
    // "Sketchpad" dialog (TDesignState::StartDesign).
    TWorkbenchApp();
    // The dialog under design is destroyed first, while the design state
    // lives; then the design state (its name lists and source file), then
    // the framework's views.
    ~TWorkbenchApp() override;

    void GetEvent(TEvent& event) override;
    // The standard palette of AppPalette's kind, followed by the help
    // window's eight entries 64 to 71.
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    TView* InitMenuBar(TRect r) override;
    TStatusLineBase* InitStatusLine(TRect r) override;
    void OutOfMemory() override;

    void ShowAbout();
    void DosShell();
    // cmLines25 and cmLines4350: the screen mode changes only when it is not
    // the one asked for; the dialog under design keeps its bounds and only its
    // zoom rectangle FullRect follows the new desktop.
    void SetScreenLines(bool tall);
    // The screen has a new size (other screen lines, or a 24-row terminal
    // grew or shrank): the zoom rectangle FullRect follows the desktop.
    void ScreenSizeChanged() override;

    // The design the program works on; Design() returns it while the
    // application lives.
    TDesignState TheDesign;

private:
    // The commands of the menus and the status line, after which each event
    // handled at the top settles the design's history.
    void Dispatch(TEvent& event);
    int HandleDepth = 0;
    // The help hook of GetEvent: opens the help file on the current context.
    void ContextHelp(TEvent& event);
};

// The designer's status line on the last row of r: its keys in design, try
// and ordering mode.
TStatusLineBase* NewWorkbenchStatusLine(TRect r);

// Set while the help window is open, so that F1 inside it opens no second one.
extern bool HelpInUse;

// Registers the stream types of the framework's dialogs, the help file and
// the designer's classes that exist. Safe to call more than once.
void RegisterStreamTypes();
