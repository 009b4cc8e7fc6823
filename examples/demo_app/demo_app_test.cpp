// demo_app without a terminal: the About box and the window commands.
#include <gtest/gtest.h>

#include "demo_app.h"
#include "step_app.h"
#include "tv/fake_terminal.h"
#include "tv/window.h"

namespace {

// The demo application driven by the test's steps.
using TScriptedDemo = TStepApp<TDemoApp>;

// Each step queues input whose effect the following step checks, so the order of the steps
// matters: every position builds on the one before.
TEST(DemoApp, AboutBoxZoomAndKeyboardMove) {
    FakeTerminal term(80, 25);
    term.Install();
    TScriptedDemo app(term);
    // The window that the constructor's NewWindow call left current.
    auto* w = dynamic_cast<TWindow*>(app.DeskTop->Current);
    ASSERT_NE(w, nullptr);
    TRect start = w->GetBounds();
    app.RunSteps({
        [&] {
            EXPECT_TRUE(term.Contains("Demo window"));
            term.PushKey(kbAltF);
            term.PushKey(kbEnter);  // About...
        },
        [&] {
            EXPECT_TRUE(term.Contains("Information")) << term.Screen();
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_FALSE(term.Contains("Information"));
            term.PushKey(kbF5);
        },
        [&] {
            EXPECT_TRUE(w->IsZoomed());
            // Zoomed, the window fills the desktop; the second F5 has to restore the exact bounds
            // saved in start.
            EXPECT_EQ(w->GetBounds(), app.DeskTop->GetExtent());
            term.PushKey(kbF5);
        },
        [&] {
            EXPECT_EQ(w->GetBounds(), start);
            // Ctrl-F5 starts the move, each arrow key shifts by one cell and Enter keeps the
            // result, hence the offset (1, 1) below.
            term.PushKey(kbCtrlF5);
            term.PushKey(kbRight);
            term.PushKey(kbDown);
            term.PushKey(kbEnter);
        },
        [&] {
            TRect moved = start;
            moved.Move(1, 1);
            EXPECT_EQ(w->GetBounds(), moved);
            term.PushKey(kbF4);  // a second window
        },
        [&] {
            EXPECT_TRUE(term.Contains("Window 2"));
            // Selects window 1 by its number, since the new window took over as the current one.
            term.PushKey(kbAlt1);
        },
        [&] {
            // Dragging the title by the mouse moves the window.
            TPoint title = term.Find("Demo window");
            // A failed ASSERT returns from this lambda only, not from the whole test.
            ASSERT_GE(title.X, 0);
            term.MouseDown(title.X, title.Y);
            term.MouseMove(title.X + 5, title.Y + 2);
            term.MouseMove(title.X + 10, title.Y + 5);
            term.MouseUp(title.X + 10, title.Y + 5);
        },
        [&] {
            TRect moved = start;
            // The keyboard move of (1, 1) plus the drag of (10, 5) gives (11, 6).
            moved.Move(11, 6);
            EXPECT_EQ(w->GetBounds(), moved);
        },
    });
}

}  // namespace
