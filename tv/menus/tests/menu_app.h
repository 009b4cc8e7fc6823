// A real application on the fake terminal for the tests of menus, the status
// line and message boxes. The test gives it steps: each runs when the program
// has nothing left to read (the screen is presented first), and usually
// checks the screen and pushes the next input. When the steps are used up,
// the application closes what is open with Esc and quits.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tv/fake_terminal.h"
#include "tv/menus.h"
#include "tv/msgbox.h"
#include "tv/status_line.h"
#include "tv/window.h"

// The designer-like commands the test menu sends.
constexpr uint16_t cmLoad = 170, cmSave = 171, cmTry = 166, cmOrder = 167, cmWriteResource = 169,
                   cmEditSelected = 159, cmPick = 180, cmQuery = 181;
// Makes the application show a message box with BoxText and BoxOptions.
constexpr uint16_t cmShowBox = 1000;

class TMenuTestApp : public TApplication {
public:
    explicit TMenuTestApp(FakeTerminal& term);

    TView* InitMenuBar(TRect r) override;
    TStatusLineBase* InitStatusLine(TRect r) override;
    void Idle() override;
    void HandleEvent(TEvent& event) override;

    // Runs the event loop through the steps.
    void RunSteps(std::vector<std::function<void()>> steps);
    // Puts a command event in front of the input.
    void Post(uint16_t command);

    FakeTerminal& Term;
    // Every command the application received, in order.
    std::vector<uint16_t> Received;
    std::string BoxText = "Shall we?";
    uint16_t BoxOptions = mfConfirmation | mfYesNoCancel;
    std::vector<uint16_t> BoxResults;

protected:
    void WaitForInput() override {}

private:
    std::deque<std::function<void()>> Steps;
    int DryIdles = 0;
};

// The cells of row y from x on, as text.
std::string RowAt(const FakeTerminal& t, int y, int x, int count);
