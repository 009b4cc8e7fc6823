// The designer's surface on the fake terminal for headless tests: a real
// application with the desktop, the designer's status line and the dialog
// under design built as at start-up, dispatching the designer's commands to
// the design-surface handlers and the static-text Add. The test gives it
// steps: each runs when the program has nothing left to read (after the
// screen is presented) and usually checks the screen and pushes input. When
// the steps are used up, open modal views are closed with Esc and the loop
// ends.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tv/fake_terminal.h"
#include "tv/program.h"

class TProtoDialog;

// Runs TestAction from inside the event loop (for modal dialogs).
constexpr uint16_t cmTestAction = 1000;

class TDesignTestApp : public TApplication {
public:
    explicit TDesignTestApp(FakeTerminal& term);
    ~TDesignTestApp() override;

    TStatusLineBase* InitStatusLine(TRect r) override;
    void Idle() override;
    void HandleEvent(TEvent& event) override;

    // Runs the event loop through the steps.
    void RunSteps(std::vector<std::function<void()>> steps);
    // Puts a command event in front of the input.
    void Post(uint16_t command);
    // Posts cmTestAction; the action runs inside the event loop.
    void PostAction(std::function<void()> action);

    FakeTerminal& Term;
    TProtoDialog* Design() const;
    // Every command the application received, in order.
    std::vector<uint16_t> Received;

protected:
    void WaitForInput() override {}

private:
    std::deque<std::function<void()>> Steps;
    std::function<void()> Action;
    int DryIdles = 0;
};

// Resets the program-wide design state (modes, modified flag, field counter)
// as at program start.
void ResetDesignState();

// The cells of row y from x on, as code page 437 text.
std::string RowAt(const FakeTerminal& t, int y, int x, int count);
