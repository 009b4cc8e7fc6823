// The designer's surface on the fake terminal for headless tests: a real
// application with the desktop, the designer's status line and the dialog
// under design built as at start-up, dispatching the designer's commands to
// the design-surface handlers and the static-text Add. The test drives it with
// steps (step_app.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "step_app.h"
#include "tv/fake_terminal.h"
#include "tv/program.h"

class TProtoDialog;

// Runs TestAction from inside the event loop (for modal dialogs).
constexpr uint16_t cmTestAction = 1000;

class TDesignTestApp : public TStepApp<TApplication> {
public:
    explicit TDesignTestApp(FakeTerminal& term);
    ~TDesignTestApp() override;

    TStatusLineBase* InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;

    // Posts cmTestAction; the action runs inside the event loop.
    void PostAction(std::function<void()> action);

    TProtoDialog* Design() const;
    // Every command the application received, in order.
    std::vector<uint16_t> Received;

private:
    std::function<void()> Action;
};

// Resets the program-wide design state (modes, modified flag, field counter)
// as at program start.
void ResetDesignState();

// The cells of row y from x on, as code page 437 text.
std::string RowAt(const FakeTerminal& t, int y, int x, int count);
