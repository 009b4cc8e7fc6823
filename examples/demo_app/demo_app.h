// The demonstration application: a desktop with one window, a menu bar, a
// status line and an About message box.
#pragma once

#include "tv/program.h"

constexpr uint16_t cmAbout = 100, cmNewWindow = 101;

class TDemoApp : public TApplication {
public:
    TDemoApp();

    TView* InitMenuBar(TRect r) override;
    TStatusLineBase* InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;
    // The standard palette with the help window's entries (demo_dialogs).
    TPalette GetPalette() const override;
    // F1 anywhere opens context help (demo_dialogs).
    void GetEvent(TEvent& event) override;

    // Opens another window, a little lower and to the right of the last.
    void NewWindow();

private:
    int16_t WindowCount = 0;
};
