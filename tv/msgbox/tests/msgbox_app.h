// A real application on the fake terminal for the message-box tests, driven
// by the test's steps (step_app.h). A blank top and bottom row stand where a
// program's menu bar and status line would be, so the desktop is rows 1 to 23
// of an 80x25 screen.
#pragma once

#include <string>
#include <vector>

#include "step_app.h"
#include "tv/fake_terminal.h"
#include "tv/msgbox.h"

// Makes the application show a message box with BoxText and BoxOptions.
constexpr uint16_t cmShowBox = 1000;

class TMsgBoxTestApp : public TStepApp<TApplication> {
public:
    explicit TMsgBoxTestApp(FakeTerminal& term);

    TView* InitMenuBar(TRect r) override;
    TStatusLineBase* InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;

    std::string BoxText = "Shall we?";
    uint16_t BoxOptions = mfConfirmation | mfYesNoCancel;
    // The command each box returned, in order.
    std::vector<uint16_t> BoxResults;
};
