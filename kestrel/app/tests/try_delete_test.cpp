// Trying the dialog under design and deleting its selected control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "test_controls.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"

namespace {

// Runs the application on a fake terminal and checks what a trial changes in the design, what it
// puts back, and what deleting leaves behind. Tests insert controls directly, then pass steps to
// RunSteps. A step usually pushes input, and the step after it, or the code after RunSteps, checks
// the effect. F9 both starts and ends a trial, so a test that starts one also ends it before it
// finishes. Views lie relative to the dialog and the dialog relative to the desktop, whose first
// row is screen row 1, so screen rows in the checks are one higher.
class TryTest : public ::testing::Test {
protected:
    template <class T>
    T* Add(T* v) {
        // The newest view becomes the dialog's First(), which the deletion tests use to tell which
        // view is left in front.
        Design().ProtoDialog()->Insert(v);
        return v;
    }

    FakeTerminal term{80, 25};
    // Members are initialized in the order they are declared, so the comma expression installs the
    // terminal before app is constructed. Moving this member below app would break that order.
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

TEST_F(TryTest, AZoomedDesignIsTriedAtItsDesignedSizeAndZoomedAgain) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(10, 2, 50, 17));
    // Zooming after Locate makes the designed bounds differ from the shown ones, so the trial has
    // to bring back the former and its end the latter.
    d->Zoom();
    ASSERT_EQ(d->GetExtent(), d->FullRect) << "zoomed";
    auto* line = Add(new TInputLine(TRect(3, 2, 20, 3), 20));
    auto* passive = Add(new TTestControl(TRect(3, 5, 10, 6), 'p', true));
    // The selection starts on a control that cannot be selected in the trial. It therefore has to
    // move to the input line and return afterwards.
    passive->Select();
    TView* frame = d->Frame;
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            EXPECT_TRUE(Design().TryMode());
            EXPECT_EQ(d->GetBounds(), TRect(10, 2, 50, 17));
            EXPECT_EQ(d->Flags, wfClose);
            EXPECT_EQ(d->Background->Owner, nullptr) << "the background is out";
            EXPECT_EQ(d->GetHelpCtx(), 200);
            EXPECT_EQ(app.GetHelpCtx(), 200);
            EXPECT_TRUE(term.Contains("F9 Exit Try Mode"));
            EXPECT_FALSE(term.Contains("F8"));
            EXPECT_EQ(passive->Options & ofSelectable, 0);
            EXPECT_EQ(d->Current, line) << "the trial starts on the first selectable control";
            // This cell is inside the dialog in both sizes and clear of both controls, so it shows
            // the background pattern whenever the background is inserted. The same cell is read
            // again after the trial.
            EXPECT_NE(term.Char(30, 10), 0xB0) << "no background pattern";
            term.PushText("abc");
        },
        [&] {
            // Tab walks the real controls: the passive one is skipped.
            term.PushKey(kbTab);
        },
        [&] {
            // The input line is the only selectable control left, so Tab comes round to it again.
            EXPECT_EQ(d->Current, line);
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_EQ(d->GetExtent(), d->FullRect) << "zoomed again";
    EXPECT_EQ(d->Background->Owner, d);
    // The place in the view order matters as well as the owner: further forward, the background
    // would cover controls.
    EXPECT_EQ(d->Background->NextView(), frame) << "directly in front of the frame";
    EXPECT_EQ(d->Flags, wfMove | wfGrow | wfZoom);
    EXPECT_EQ(d->HelpCtx, 0);
    EXPECT_TRUE(passive->Options & ofSelectable);
    EXPECT_EQ(d->Current, passive) << "the selection before the trial comes back";
    EXPECT_EQ(line->Data, "abc") << "what was typed stays";
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_TRUE(TView::CommandEnabled(cmZoom));
    EXPECT_EQ(term.Char(30, 10), 0xB0);
}

TEST_F(TryTest, AnUnzoomedDesignKeepsItsBoundsAndEscEndsTheTrial) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(5, 1, 45, 12));
    Add(new TButton(TRect(3, 3, 13, 5), "~P~ush", cmInertButton, bfNormal));
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            EXPECT_TRUE(Design().TryMode());
            EXPECT_EQ(d->GetBounds(), TRect(5, 1, 45, 12));
            term.PushKey(kbEnter);  // presses the design-time button
            // The space is a second way to press the button, so both keys are tried before the
            // next step looks at the mode.
            term.PushText(" ");
        },
        [&] {
            EXPECT_TRUE(Design().TryMode()) << "a design-time button does not end the trial";
            term.PushKey(kbEsc);
        },
        [&] { EXPECT_FALSE(Design().TryMode()); },
    });
    EXPECT_EQ(d->GetBounds(), TRect(5, 1, 45, 12));
}

TEST_F(TryTest, PastedTextAndTheWheelReachTheControlsInTryModeOnly) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(5, 1, 45, 15));
    auto* line = Add(new TInputLine(TRect(3, 2, 20, 3), 20));
    auto* bar = Add(new TScrollBar(TRect(30, 2, 31, 10)));
    bar->SetParams(0, 0, 20, 5, 1);
    line->Select();
    // These are the terminal's bracketed paste marks around the text xy.
    const std::string paste = "\x1b[200~xy\x1b[201~";
    TPoint onBar = bar->MakeGlobal({0, 3});
    // Mouse reports count cells from 1 and MakeGlobal from 0, hence the additions. With the dialog
    // at (5, 1), the bar at (30, 2) and the desktop on row 1, the cell is (35, 7) and the report
    // says 36;8.
    const std::string wheel =
        "\x1b[<65;" + std::to_string(onBar.X + 1) + ";" + std::to_string(onBar.Y + 1) + "M";
    app.RunSteps({
        [&] { term.PushBytes(paste + wheel); },
        [&] {
            // The same bytes are sent in both modes; while designing they must change neither the
            // controls nor the modified flag.
            EXPECT_EQ(line->Data, "");
            EXPECT_EQ(bar->Value, 0);
            EXPECT_FALSE(Design().DesignModified());
            term.PushKey(kbF9);
        },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            ASSERT_EQ(d->Current, line);
            term.PushBytes(paste + wheel);
        },
        [&] {
            EXPECT_EQ(line->Data, "xy");
            // One wheel report moves the value from 0 to 3, with the bar's arrow step set to 1.
            EXPECT_EQ(bar->Value, 3);
            term.PushKey(kbF9);
        },
    });
}

TEST_F(TryTest, TheCloseIconEndsTheTrial) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(5, 1, 45, 12));
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            // The close icon "[■]" on the top frame row, screen row 2.
            TPoint icon = term.Find("[\xFE]");
            ASSERT_EQ(icon.Y, 2) << term.Screen();
            // The icon is three cells wide and Find gives its first, so one is added to hit the
            // middle.
            term.Click(icon.X + 1, icon.Y);
        },
        [&] { EXPECT_FALSE(Design().TryMode()); },
    });
    // Outside a trial closing a dialog would normally remove it; here the same object must stay in
    // the desktop.
    EXPECT_EQ(Design().ProtoDialog(), d) << "the dialog under design survives";
    EXPECT_EQ(d->Owner, TProgram::DeskTop);
}

// A trial shows the dialog as the finished program does: a passive control
// selected before it, with nothing selectable to move to, loses its design-time
// highlight for the trial and gets it back afterwards.
TEST_F(TryTest, ASelectedStaticTextIsDrawnUnselectedDuringTheTrial) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(0, 0, 40, 12));
    app.RunSteps({
        [&] {
            app.Post(cmAddStaticText);
            term.PushText("Plain");
            term.PushKey(kbEnter);
        },
        [&] {
            app.Post(cmAddStaticText);
            term.PushText("Chosen");
            term.PushKey(kbEnter);
        },
    });
    // The text added last is in front, so First() is "Chosen" and the view behind it is "Plain".
    auto* chosen = dynamic_cast<TProtoStaticText*>(d->First());
    ASSERT_NE(chosen, nullptr);
    TView* plain = chosen->NextView();
    ASSERT_NE(dynamic_cast<TProtoStaticText*>(plain), nullptr);
    // Separate rows let the colours of the two texts be read independently: dialog rows 2 and 4,
    // screen rows 3 and 5.
    chosen->MoveTo(3, 2);
    plain->MoveTo(3, 4);
    // The dialog lies at the desktop's origin, screen row 1.
    auto attrs = [&](int row) {
        std::vector<uint8_t> a = term.RowAttrs(row + 1);
        return std::vector<uint8_t>(a.begin() + 3, a.begin() + 8);
    };
    std::vector<uint8_t> lit, unlit;
    app.RunSteps({
        [&] { term.Click(4, 3); },
        [&] {
            ASSERT_TRUE(chosen->GetState(sfSelected));
            // Both colour samples are taken while designing and serve as the reference for the
            // trial and for the state after it.
            lit = attrs(2);
            unlit = attrs(4);
            ASSERT_NE(lit, unlit) << "the selection is highlighted while designing";
            term.PushKey(kbF9);
        },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            EXPECT_EQ(attrs(2), unlit);
            EXPECT_FALSE(chosen->GetState(sfSelected));
            EXPECT_EQ(d->Current, nullptr) << "nothing in the trial can be selected";
            term.Click(4, 3);
        },
        [&] {
            EXPECT_EQ(attrs(2), unlit) << "a click does not select it either";
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_EQ(d->Current, chosen);
    EXPECT_EQ(attrs(2), lit) << "the highlight is back after the trial";
    EXPECT_EQ(attrs(4), unlit);
}

// Uses the same fixture under a suite name of its own.
class DeleteTest : public TryTest {};

TEST_F(DeleteTest, AControlGoesWithEveryViewAttachedToIt) {
    auto* line = Add(new TTestControl(TRect(5, 5, 20, 6), 'i'));
    auto* label = Add(new TTestAttached(TRect(5, 4, 10, 5), 'l', line));
    auto* history = Add(new TTestAttached(TRect(20, 5, 23, 6), 'h', line));
    auto* other = Add(new TTestControl(TRect(5, 8, 20, 9), 'o'));
    (void)label;
    (void)history;
    // The delete command works on the selection, and the views inserted after the line must not be
    // what it takes.
    line->Select();
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    // Count includes the background and the frame: six views before, less the line and the two
    // attached to it.
    EXPECT_EQ(Design().ProtoDialog()->Count(), 3) << "other, background, frame";
    EXPECT_EQ(Design().ProtoDialog()->First(), other);
    EXPECT_TRUE(Design().DesignModified());
    // The line covers columns 5 to 19 and the history 20 to 22, 18 cells in all, on dialog row 5,
    // which is screen row 6.
    EXPECT_EQ(RowAt(term, 6, 5, 18), std::string(18, '\xB0'));
}

TEST_F(DeleteTest, AnAttachedViewAloneGoesAndSelectsItsControl) {
    auto* line = Add(new TTestControl(TRect(5, 5, 20, 6), 'i'));
    auto* label = Add(new TTestAttached(TRect(5, 4, 10, 5), 'l', line));
    auto* history = Add(new TTestAttached(TRect(20, 5, 23, 6), 'h', line));
    history->Select();
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    // Five views less the history alone; the label stays although it is attached to the same line.
    EXPECT_EQ(Design().ProtoDialog()->Count(), 4);
    EXPECT_EQ(Design().ProtoDialog()->First(), label);
    EXPECT_EQ(Design().ProtoDialog()->Current, line);
}

TEST_F(DeleteTest, ADeletedGrabbedControlIsForgotten) {
    auto* c = Add(new TTestControl(TRect(5, 5, 10, 6), 'c'));
    app.RunSteps({
        [&] { term.MouseDown(6, 6); },
        [&] {
            ASSERT_EQ(Design().GrabbedView(), c);
            // Called directly while the mouse button is still down. The release that follows then
            // finds no grabbed view.
            DeleteSelected();
            EXPECT_EQ(Design().GrabbedView(), nullptr);
            term.Advance(2);
            term.MouseUp(6, 6);
        },
    });
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
}

// New (ClearControls) and Load (ReplaceDialog) while a control is picked up
// and is the ordering anchor: neither pointer outlives the control.
TEST_F(DeleteTest, NewAndLoadForgetThePickedUpControlAndTheAnchor) {
    for (bool load : {false, true}) {
        SCOPED_TRACE(load ? "Load" : "New");
        auto* c = Add(new TTestControl(TRect(5, 5, 10, 6), 'c'));
        app.RunSteps({
            [&] { term.MouseDown(6, 6); },
            [&] {
                ASSERT_EQ(Design().GrabbedView(), c);
                // The anchor is set by hand, without entering ordering mode, so that both pointers
                // refer to the control at once.
                Design().SetOrderAnchor(c);
                // Set first so that the check for a cleared flag below cannot pass by accident.
                Design().SetDesignModified(true);
                if (load)
                    Design().ReplaceDialog(new TProtoDialog(TRect(0, 0, 40, 12), "Loaded"),
                                           TProgram::DeskTop);
                else
                    Design().ClearControls();
                EXPECT_EQ(Design().GrabbedView(), nullptr);
                EXPECT_EQ(Design().OrderAnchor(), nullptr);
                EXPECT_FALSE(Design().DesignModified());
                term.Advance(2);
            },
            [&] { term.MouseUp(6, 6); },
        });
        // The dialog is fetched again because Load has put another object in its place.
        TProtoDialog* d = Design().ProtoDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Owner, TProgram::DeskTop);
        // Holds for the loaded dialog too: it was made 40 by 12, but its FullRect is the desktop's
        // extent.
        EXPECT_EQ(d->FullRect, TProgram::DeskTop->GetExtent());
        if (load) {
            EXPECT_EQ(d->Title, "Loaded");
            EXPECT_EQ(d->First(), d->Frame) << "the loaded dialog as it was read";
        } else {
            EXPECT_EQ(d->First(), d->Background) << "no controls left";
            EXPECT_EQ(d->ZoomRect, d->FullRect);
        }
    }
}

}  // namespace
