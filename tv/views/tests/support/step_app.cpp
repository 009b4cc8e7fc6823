/*
 * Does one thing per idle call: returns while input waits, runs the next step, or closes what is
 * still open.
 */
#include "step_app.h"

#include <gtest/gtest.h>

#include <cstdlib>

void TStepScript::Load(std::vector<std::function<void()>> steps) {
    Steps.assign(steps.begin(), steps.end());
    DryIdles = 0;
}

void TStepScript::Idle(TProgram& app) {
    if (!Term.InputEmpty() || TProgram::Pending.What != evNothing)
        return;
    app.UpdateScreen();
    if (!Steps.empty()) {
        // Taken off the queue before it runs, so an event loop started inside the step continues
        // with the following one.
        auto step = std::move(Steps.front());
        Steps.pop_front();
        step();
        return;
    }
    if (++DryIdles > 50) {
        ADD_FAILURE() << "the program kept waiting for input after the last step";
        std::abort();
    }
    if (TView::TheTopView != nullptr)
        Term.PushKey(kbEsc);
    else
        app.EndModal(cmQuit);
}

void TStepScript::ExpectDone() const {
    EXPECT_TRUE(Steps.empty()) << "steps left over";
}
