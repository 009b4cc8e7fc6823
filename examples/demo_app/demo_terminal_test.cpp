// demo_app on terminals as users have them, fed the bytes a terminal sends:
// 24 rows, a terminal larger than the screen, the mouse wheel and pasted text.
#include <gtest/gtest.h>

#include <string>

#include "demo_app.h"
#include "demo_dialogs.h"
#include "step_app.h"
#include "tv/button.h"
#include "tv/fake_terminal.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/sorted_list_box.h"
#include "tv/window.h"

namespace {

using TScriptedDemo = TStepApp<TDemoApp>;

// The SGR mouse report a terminal sends for the wheel at a 0-based cell.
std::string WheelAt(TPoint p, int notch) {
    // In SGR reports button 64 is wheel up and 65 wheel down, and cells count from 1. Cell (2, 1)
    // with notch 1 gives "\x1b[<65;3;2M".
    return "\x1b[<" + std::to_string(notch < 0 ? 64 : 65) + ";" + std::to_string(p.X + 1) + ";" +
           std::to_string(p.Y + 1) + "M";
}

std::string Paste(const std::string& text) {
    // Wraps the text in the bracketed paste marks, by which a program tells pasted text from typed
    // keys.
    return "\x1b[200~" + text + "\x1b[201~";
}

TControlsDialog* OpenDialog() {
    // A running modal dialog is TheTopView. The result is null if none is running or if it is of
    // another type.
    return dynamic_cast<TControlsDialog*>(TView::TheTopView);
}

TButton* OkButton(TDialog* d) {
    // Stays null if no button carries cmOK, so callers check it.
    TButton* ok = nullptr;
    d->ForEach([&](TView* v) {
        if (auto* b = dynamic_cast<TButton*>(v); b != nullptr && b->Command == cmOK)
            ok = b;
    });
    return ok;
}

// Resizes the terminal between steps and checks that the layout follows, also after a size that is
// too small for the program.
TEST(DemoOnTerminal, At24RowsTheStatusLineIsOnTheLastRowAndFollowsResizes) {
    FakeTerminal term(80, 24);
    term.Install();
    TScriptedDemo app(term);
    app.RunSteps({
        [&] {
            EXPECT_EQ(ScreenHeight, 24);
            // The menu bar takes row 0 and the status line the last row. With 24 rows the desktop
            // spans rows 1 to 22, as the lower bound 23 is exclusive.
            EXPECT_EQ(app.DeskTop->GetBounds(), TRect(0, 1, 80, 23));
            EXPECT_NE(term.RowText(23).find("Alt-X Exit"), std::string::npos) << term.Screen();
            term.Resize(80, 25);
        },
        [&] {
            EXPECT_EQ(ScreenHeight, 25);
            EXPECT_EQ(app.DeskTop->GetBounds(), TRect(0, 1, 80, 24));
            EXPECT_NE(term.RowText(24).find("Alt-X Exit"), std::string::npos) << term.Screen();
            term.Resize(90, 24);
        },
        [&] {
            EXPECT_EQ(ScreenHeight, 24);
            EXPECT_NE(term.RowText(23).find("Alt-X Exit"), std::string::npos) << term.Screen();
            // Too small for the program, which shows a notice instead of its views.
            term.Resize(60, 20);
        },
        [&] {
            EXPECT_TRUE(term.Contains("this program needs at least")) << term.Screen();
            term.PushKey(kbAltX);  // typed blind: dropped
        },
        [&] { term.Resize(80, 24); },
        [&] {
            // Reached with the window still there, this shows that the Alt-X typed during the
            // notice did not quit.
            EXPECT_NE(term.RowText(23).find("Alt-X Exit"), std::string::npos) << term.Screen();
            EXPECT_TRUE(term.Contains("Demo window"));
        },
    });
}

// The terminal has 120 by 40 cells but the program's screen only 80 by 25, so columns from 80 and
// rows from 25 lie outside it.
TEST(DemoOnTerminal, PressesOutsideTheScreenDoNothingAndDragsStopAtItsEdge) {
    FakeTerminal term(120, 40);
    term.Install();
    TScriptedDemo app(term);
    auto* w = dynamic_cast<TWindow*>(app.DeskTop->Current);
    ASSERT_NE(w, nullptr);
    const TRect start = w->GetBounds();
    TRect draggedOff, draggedToEdge;
    TPoint title;
    app.RunSteps({
        [&] {
            // Below "Alt-X Exit" and right of the window's close icon.
            term.Click(3, 25);
            // The same column as the "Alt-X Exit" entry but below the screen; taken for a click on
            // that entry, it would end the program.
            term.Click(3, 39);
            term.Click(100, 2);
            term.MouseDown(90, 30);  // dragged onto the status line
            // This drag ends on the status line itself, but as it began outside the screen it must
            // not trigger an entry.
            term.MouseMove(3, 24);
            term.MouseUp(3, 24);
        },
        [&] {
            EXPECT_EQ(w->GetBounds(), start);
            // No modal view was opened by the presses either.
            EXPECT_EQ(TView::TheTopView, nullptr);
            title = term.Find("Demo window");
            ASSERT_GE(title.X, 0);
            term.MouseDown(title.X, title.Y);
            term.MouseMove(title.X, 30);
            // Far past both edges: at least column 90 and row 38.
            term.MouseMove(title.X + 90, 38);
            term.MouseUp(title.X + 95, 39);
        },
        [&] {
            draggedOff = w->GetBounds();
            // Puts the window back, so that both drags start from the same place and their results
            // can be compared.
            w->Locate(start);
            term.Advance(20);  // no double click
            term.MouseDown(title.X, title.Y);
            // The last cell of the 80 by 25 screen.
            term.MouseMove(79, 24);
            term.MouseUp(79, 24);
        },
        [&] {
            draggedToEdge = w->GetBounds();
            EXPECT_NE(draggedOff, start);
            // Equal bounds show that a pointer outside the screen counts as one at its nearest
            // edge cell.
            EXPECT_EQ(draggedOff, draggedToEdge);
        },
    });
}

// One notch moves a list's focused item by three, without the list becoming the dialog's current
// control.
TEST(DemoOnTerminal, TheWheelScrollsTheListUnderThePointerAndNeverMovesTheFocus) {
    FakeTerminal term(80, 25);
    term.Install();
    TScriptedDemo app(term);
    TControlsDialog* d = nullptr;
    TView* focused = nullptr;
    app.RunSteps({
        [&] { app.Post(cmControlsDialog); },
        [&] {
            d = OpenDialog();
            ASSERT_NE(d, nullptr);
            // Remembered to show at the end that the wheel left the current control alone.
            focused = d->Current;
            // MakeGlobal turns a cell of the list into a screen cell, which is what a mouse report
            // carries.
            term.PushBytes(WheelAt(d->FruitList->MakeGlobal({2, 1}), 1));
        },
        [&] {
            EXPECT_EQ(d->FruitList->Focused, 3);
            // Two reports in one chunk, each for a different list: the fruit goes from 3 to 6, the
            // last of its seven items, and the colours from 0 to 3.
            term.PushBytes(WheelAt(d->FruitList->MakeGlobal({2, 1}), 1) +
                           WheelAt(d->ColourList->MakeGlobal({2, 4}), 1));
        },
        [&] {
            EXPECT_EQ(d->FruitList->Focused, 6);
            EXPECT_EQ(d->ColourList->Focused, 3);
            // Over the static text, the frame and the desktop: nothing.
            term.PushBytes(WheelAt(d->MakeGlobal({5, 2}), 1) + WheelAt(d->MakeGlobal({0, 5}), 1) +
                           WheelAt({0, 2}, 1) + WheelAt(d->FruitList->MakeGlobal({1, 0}), -1));
        },
        [&] {
            // Only the last report, one notch up over the fruit list, had an effect: 6 back to 3.
            EXPECT_EQ(d->FruitList->Focused, 3);
            EXPECT_EQ(d->ColourList->Focused, 3);
            EXPECT_EQ(d->Current, focused);
            EXPECT_EQ(TView::TheTopView, d);
            term.PushKey(kbEsc);
        },
    });
}

// Pastes text with control bytes on the desktop, in the input line and on a button. Typed, the
// first paste would include Alt-X, F10 and Enter.
TEST(DemoOnTerminal, PastedLinesAreTypedAndNeverPressAButton) {
    FakeTerminal term(80, 25);
    term.Install();
    TScriptedDemo app(term);
    TControlsDialog* d = nullptr;
    app.RunSteps({
        [&] {
            // On the desktop: neither the menus nor the status line take it.
            term.PushBytes(Paste("\x1bx\x1b[21~x\r~F~\r"));
        },
        [&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_FALSE(term.Contains("About..."));
            app.Post(cmControlsDialog);
        },
        [&] {
            d = OpenDialog();
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->Current, d->NameLine);
            // The line break arrives as two bytes but has to become a single blank in the one-line
            // field.
            term.PushBytes(Paste("Line one\r\nLine two"));
        },
        [&] {
            EXPECT_EQ(TView::TheTopView, d);  // the default button was not pressed
            EXPECT_EQ(d->NameLine->Data, "Line one Line two");
            TButton* ok = OkButton(d);
            ASSERT_NE(ok, nullptr);
            // With the OK button focused, a typed blank, K or Enter would press it; pasted ones
            // must not.
            ok->Select();
            term.PushBytes(Paste(" k\rK\t"));  // on a button: blanks, its hot key, Enter
        },
        [&] {
            EXPECT_EQ(TView::TheTopView, d);
            EXPECT_EQ(d->NameLine->Data, "Line one Line two");
            // Back on the name line, a real Enter does press the default button, and the message
            // box shows the pasted name.
            d->NameLine->Select();
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_TRUE(term.Contains("Name \"Line one Line two\"")) << term.Screen();
            term.PushKey(kbEnter);
        },
    });
}

}  // namespace
