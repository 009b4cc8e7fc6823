// TProgram and TApplication: the root group that owns the screen, the desktop,
// the menu bar and the status line, and runs the main event loop.
#pragma once

#include "tv/desktop.h"
#include "tv/group.h"

// Which of the three application palettes GetPalette returns.
constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

// What the application asks of its status line beyond a view's duties: to
// follow the current help context when the program is idle. The status line
// derives from it.
class TStatusLineBase : public TView {
public:
    using TView::TView;
    virtual void Update() {}
};

class TProgram : public TGroup {
public:
    TProgram();
    ~TProgram() override;

    // Creates the desktop, the status line and the menu bar through the Init
    // hooks and inserts them. A C++ base constructor cannot reach a derived
    // class's hooks, so a derived application calls InitViews first in its own
    // constructor body; Run calls it when nobody did. Later calls do nothing.
    void InitViews();

    virtual TDeskTop* InitDeskTop(TRect r);
    // The menu bar for the top line and the status line for the bottom line
    // of r (the application's extent). TProgram has neither and returns
    // nullptr; an application returns its own views. The menu bar is any view
    // (it usually takes Alt+letters with ofPreProcess); the status line
    // derives from TStatusLineBase and sees every key and its own mouse
    // presses before the focused view does.
    virtual TView* InitMenuBar(TRect r);
    virtual TStatusLineBase* InitStatusLine(TRect r);
    // Chooses AppPalette and the shadow size for the screen mode; NO_COLOR in
    // the environment selects black and white.
    virtual void InitScreen();

    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    virtual void Idle();
    virtual void OutOfMemory();
    virtual void Run();
    // Validates, runs modally, copies data in and out, destroys; cmCancel when
    // the dialog did not survive ValidView.
    uint16_t ExecuteDialog(TView* p, void* data);
    // p when it may be used; otherwise destroys it and returns nullptr (low
    // memory calls OutOfMemory first).
    TView* ValidView(TView* p);
    // Switches the screen mode, resizes every view and redraws.
    void SetScreenMode(uint16_t mode);
    // Called once the application's bounds follow a new screen size: after
    // SetScreenMode, and when in the 25-line mode the host changed between
    // 24 and 25 rows or more (GetEvent checks that before each event). An
    // application with views sized to the desktop adjusts them here.
    virtual void ScreenSizeChanged() {}
    // Redraws the whole screen.
    void Redraw();
    // Broadcasts pending command-set changes, places the cursor and presents
    // the screen buffer on the display.
    void UpdateScreen();

    static TProgram* Application;
    static TDeskTop* DeskTop;
    static TView* MenuBar;
    static TStatusLineBase* StatusLine;
    static int AppPalette;
    static TEvent Pending;

protected:
    // The next event from the mouse or keyboard, or evNothing when none is
    // waiting. Tests replace it with scripted input.
    virtual void ReadInput(TEvent& event);
    // Blocks until input may be waiting (at most a tick or two).
    virtual void WaitForInput();

private:
    bool ViewsMade = false;
    void PlaceCursor();
    // Gives the application the screen's bounds and redraws.
    void FollowScreen();
};

// Starts and ends the video and event managers and the safety pool around the
// application's lifetime.
struct TSubsystemsInit {
    TSubsystemsInit();
    ~TSubsystemsInit();
};

class TApplication : public TSubsystemsInit, public TProgram {
public:
    TApplication();
    ~TApplication() override;
};
