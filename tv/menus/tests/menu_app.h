// A real application on the fake terminal for the tests of menus and the
// status line, driven by the test's steps (step_app.h), with a designer-like
// menu bar and status line.
#pragma once

#include <vector>

#include "screen_rows.h"
#include "step_app.h"
#include "tv/fake_terminal.h"
#include "tv/menus.h"
#include "tv/status_line.h"
#include "tv/window.h"

// The designer-like commands the test menu sends.
constexpr uint16_t cmLoad = 170, cmSave = 171, cmTry = 166, cmOrder = 167, cmWriteResource = 169,
                   cmEditSelected = 159, cmPick = 180, cmQuery = 181;

class TMenuTestApp : public TStepApp<TApplication> {
public:
    explicit TMenuTestApp(FakeTerminal& term);

    TView* InitMenuBar(TRect r) override;
    TStatusLineBase* InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;

    // Every command the application received, in order.
    std::vector<uint16_t> Received;
};
