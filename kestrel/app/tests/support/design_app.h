// The designer's real application (TWorkbenchApp) on the fake terminal for
// headless tests, driven by steps (step_app.h). The step driver adds nothing
// to the application's routing: every command goes the program's own way.
#pragma once

#include "kestrel/design_state.h"
#include "kestrel/workbench_app.h"
#include "screen_rows.h"
#include "step_app.h"
#include "tv/fake_terminal.h"

class TDesignTestApp : public TStepApp<TWorkbenchApp> {
public:
    explicit TDesignTestApp(FakeTerminal& term) : TStepApp<TWorkbenchApp>(term) {}
};
