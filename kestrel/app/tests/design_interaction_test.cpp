// Picking, dragging, arrow-key moves, Tab walking and ordering mode on the
// dialog under design.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "test_controls.h"

namespace {

// Runs the design application on an 80 by 25 fake terminal and checks how mouse and keys act on
// the dialog under design. Tests place controls straight into the dialog, feed input through
// RunSteps and read the result from the Design() state or the screen. An action and its check sit
// in separate steps, so that the application has handled the input before the check runs.
class DesignTest : public ::testing::Test {
protected:
    // A control of width w at the dialog's (x, y).
    TTestControl* Place(int x, int y, char look, int w = 3) {
        // The control is one row high and covers columns x to x + w - 1, since the right and
        // bottom edges of the TRect are exclusive.
        auto* c = new TTestControl(TRect(x, y, x + w, y + 1), look);
        Design().ProtoDialog()->Insert(c);
        return c;
    }
    // The control order: from the one in front of the background to the
    // frontmost, by look.
    std::string Order() const {
        std::string s;
        // The walk starts at Background, so it needs a design that has one. The cast below also
        // relies on every view in front of the background being a TTestControl, as Place() makes
        // them.
        for (TView* v = Design().ProtoDialog()->Background->PrevView(); v != nullptr;
             v = v->PrevView())
            s += static_cast<TTestControl*>(v)->Look;
        return s;
    }
    // Screen cell of a dialog cell: the dialog under design fills the
    // desktop, which starts on screen row 1.
    static TPoint Screen(int x, int y) { return {int16_t(x), int16_t(y + 1)}; }

    FakeTerminal term{80, 25};
    // Members are initialized in the order of their declaration, so this comma expression installs
    // the terminal after term is built and before app starts on it. Moving the line below app
    // would break that order.
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

// In row 5 the back control covers columns 10 to 15 and the front one 12 to 17. Column 13 lies in
// both and must give the control inserted last, while column 10 lies only in the back one.
TEST_F(DesignTest, APressPicksTheFrontmostControlAndNothingElse) {
    TTestControl* back = Place(10, 5, 'b', 6);
    TTestControl* front = Place(12, 5, 'f', 6);
    struct Case {
        const char* name;
        TPoint at;
        TView* picked;
    } cases[] = {
        {"background", Screen(30, 10), nullptr},
        {"frame", Screen(0, 10), nullptr},
        {"overlap", Screen(13, 5), front},
        {"back only", Screen(10, 5), back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.RunSteps({[&] { term.MouseDown(c.at.X, c.at.Y); },
                      [&] {
                          // The press alone sets the grabbed view, before any tick, so it is
                          // checked while the button is still down. The release then lets the next
                          // case start with no button held.
                          EXPECT_EQ(Design().GrabbedView(), c.picked);
                          if (c.picked != nullptr) {
                              EXPECT_TRUE(c.picked->GetState(sfSelected));
                          }
                          term.MouseUp(c.at.X, c.at.Y);
                      }});
    }
    EXPECT_FALSE(Design().DesignModified()) << "no tick passed while a button was held";
}

// The press at screen (11, 6) is dialog cell (11, 5), inside the control at columns 10 to 12. One
// tick with the pointer at rest is enough to mark the design modified, although the origin stays
// the same.
TEST_F(DesignTest, AHeldClickMarksTheDesignModifiedWithoutMoving) {
    TTestControl* c = Place(10, 5, 'a');
    app.RunSteps({
        [&] { term.MouseDown(11, 6); },
        [&] { term.Advance(1); },
        [&] {
            EXPECT_TRUE(Design().DesignModified());
            EXPECT_EQ(c->Origin, (TPoint{10, 5}));
            term.MouseUp(11, 6);
        },
    });
    EXPECT_EQ(Design().GrabbedView(), nullptr);
}

// The offset between pointer and origin is fixed at the press and kept through the drag. Each new
// origin is the pointer's dialog cell minus that offset, and it is applied when a tick passes, not
// when the pointer moves.
TEST_F(DesignTest, DraggingFollowsThePointerOnTheRepeatedEventsOnly) {
    TTestControl* c = Place(10, 5, 'a', 4);
    app.RunSteps({
        [&] { term.MouseDown(12, 6); },  // grabbed at (2,0) inside the control
        [&] { term.MouseMove(30, 12); },
        [&] {
            EXPECT_EQ(c->Origin, (TPoint{10, 5})) << "a plain move does not drag";
            term.Advance(1);
        },
        [&] {
            // The pointer at screen (30, 12) is dialog cell (30, 11); less the grab offset (2, 0)
            // that gives (28, 11).
            EXPECT_EQ(c->Origin, (TPoint{28, 11}));
            EXPECT_EQ(RowAt(term, 12, 28, 4), "aaaa");
            EXPECT_EQ(RowAt(term, 6, 10, 4), std::string(4, '\xB0')) << "the old place is redrawn";
            // Not limited: the control may stick out over the frame.
            term.MouseMove(79, 3);
            term.Advance(1);
        },
        [&] {
            // Screen (79, 3) is dialog cell (79, 2), so the origin becomes (77, 2). The control is
            // four wide and would reach column 80, one past the last column of the 80-column
            // dialog.
            EXPECT_EQ(c->Origin, (TPoint{77, 2}));
            term.MouseUp(79, 3);
        },
        [&] {
            EXPECT_EQ(Design().GrabbedView(), nullptr);
            // The pointer moves and three ticks pass after the release; had the grab survived it,
            // the control would follow to a new place.
            term.MouseMove(40, 12);
            term.Advance(3);
        },
    });
    EXPECT_EQ(c->Origin, (TPoint{77, 2})) << "released: no more moves";
    EXPECT_TRUE(Design().DesignModified());
}

// A plain arrow moves one cell, and with Shift four columns or two rows. A step that would take
// the origin out of the interior is refused as a whole and not shortened to fit.
TEST_F(DesignTest, ArrowKeysKeepTheOriginInsideTheInterior) {
    // A dialog 40 columns wide: column 39 is the frame.
    Design().ProtoDialog()->Locate(TRect(0, 0, 40, 15));
    struct Case {
        const char* name;
        int x, y;
        // Each pair is a key code and the shift state sent with it. From column 35, Shift+Right
        // would reach 35 + 4 = 39, the frame, and is refused, while single steps go 36, 37, 38 and
        // then stop.
        std::vector<std::pair<uint16_t, uint8_t>> keys;
        TPoint to;
    } cases[] = {
        {"Shift+Right from 34 to 38", 34, 5, {{kbRight, kbLeftShift}}, {38, 5}},
        {"Shift+Right from 35 refused whole", 35, 5, {{kbRight, kbRightShift}}, {35, 5}},
        {"Right from 35 up to 38 and no further",
         35,
         5,
         {{kbRight, 0}, {kbRight, 0}, {kbRight, 0}, {kbRight, 0}},
         {38, 5}},
        {"Shift+Up moves two rows", 10, 5, {{kbUp, kbLeftShift}}, {10, 3}},
        {"Shift+Down moves two rows", 10, 5, {{kbDown, kbLeftShift}}, {10, 7}},
        {"Shift+Left moves four columns", 10, 5, {{kbLeft, kbLeftShift}}, {6, 5}},
        {"Left stops at column 1", 1, 5, {{kbLeft, 0}}, {1, 5}},
        {"Up stops at row 1", 10, 1, {{kbUp, 0}}, {10, 1}},
        {"Shift+Down refused at the bottom", 10, 12, {{kbDown, kbLeftShift}}, {10, 12}},
        {"Down to the last interior row", 10, 12, {{kbDown, 0}, {kbDown, 0}}, {10, 13}},
        {"keypad 8 with Shift counts as Up", 10, 5, {{0x4838, kbLeftShift}}, {10, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestControl* ctl = Place(c.x, c.y, 'a');
        // The arrow keys act on the selected control, so the new one is selected before the keys
        // are sent.
        ctl->Select();
        // An earlier case may have left the flag set; it is cleared so that the check below sees
        // only this case's keys.
        Design().SetDesignModified(false);
        app.RunSteps({[&] {
            for (auto [key, shift] : c.keys) term.PushKey(key, shift);
        }});
        EXPECT_EQ(ctl->Origin, c.to);
        // A refused step must leave the flag alone, so the design counts as modified only where
        // the expected place differs from the starting one.
        EXPECT_EQ(Design().DesignModified(), (c.to != TPoint{int16_t(c.x), int16_t(c.y)}));
        // Taking the control away leaves the next case with an empty design and no other control
        // to receive the keys.
        delete ctl;
    }
}

// Tab goes from A to B, to C and round to A. Shift+Tab then goes from A round to C and on to B, so
// both directions cross the end of the order once.
TEST_F(DesignTest, TabAndShiftTabWalkTheControlOrderAndWrap) {
    TTestControl* a = Place(5, 3, 'A');
    TTestControl* b = Place(5, 5, 'B');
    TTestControl* c = Place(5, 7, 'C');
    ASSERT_EQ(Order(), "ABC");
    a->Select();
    std::vector<TView*> seen;
    app.RunSteps({
        [&] { term.PushKey(kbTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
        [&] { term.PushKey(kbTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
        [&] { term.PushKey(kbTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
        [&] { term.PushKey(kbShiftTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
        [&] { term.PushKey(kbShiftTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
    });
    EXPECT_EQ(seen, (std::vector<TView*>{b, c, a, c, b}));
    EXPECT_EQ(Order(), "ABC") << "walking changes no order";
}

// The walk must find the end of the control order without the background to mark it. From B, the
// frontmost, Tab wraps to A, and Shift+Tab wraps back to B.
TEST_F(DesignTest, TabWrapsAlsoInADesignWithoutABackground) {
    TTestControl* a = Place(5, 3, 'A');
    TTestControl* b = Place(5, 5, 'B');
    // As a design stored without its background is loaded.
    TView* background = Design().ProtoDialog()->Background;
    // Delete() only takes the view out of the dialog, so it still has to be destroyed below. The
    // Background pointer is cleared in between, so that nothing reaches the destroyed view through
    // it.
    Design().ProtoDialog()->Delete(background);
    Design().ProtoDialog()->Background = nullptr;
    delete background;
    b->Select();
    std::vector<TView*> seen;
    app.RunSteps({
        [&] { term.PushKey(kbTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
        [&] { term.PushKey(kbShiftTab); },
        [&] { seen.push_back(Design().ProtoDialog()->Current); },
    });
    EXPECT_EQ(seen, (std::vector<TView*>{a, b})) << "from the frontmost to the first and back";
}

TEST_F(DesignTest, ASingleControlStaysSelectedOnTab) {
    TTestControl* a = Place(5, 3, 'A');
    a->Select();
    app.RunSteps({[&] {
        term.PushKey(kbTab);
        term.PushKey(kbShiftTab);
    }});
    EXPECT_EQ(Design().ProtoDialog()->Current, a);
}

// With no control to act on, the keys, the delete command and a whole round of ordering mode must
// all pass without a change. F8 opens a notice both on entering and on leaving, and each needs its
// own Enter.
TEST_F(DesignTest, AnEmptyDesignIgnoresTheDesignKeys) {
    app.RunSteps({
        [&] {
            term.PushKey(kbTab);
            term.PushKey(kbShiftTab);
            term.PushKey(kbRight, kbLeftShift);
            term.PushKey(kbDown);
            app.Post(cmDeleteSelected);
        },
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },  // the notice
        [&] { term.PushKey(kbEnter); },  // Enter in ordering mode: nothing to place
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },
    });
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
    // The two views left are the background and the frame.
    EXPECT_EQ(Design().ProtoDialog()->Count(), 2);
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_FALSE(Design().OrderMode());
}

// Adds four controls in the order A, B, C, D and the steps that lead into ordering mode. A test
// takes the steps from EnterOrdering(), appends its own and hands the whole list to RunSteps.
class OrderingTest : public DesignTest {
protected:
    void SetUp() override {
        // The controls stand in column 5, two rows apart: A in row 3, B in 5, C in 7 and D in 9.
        // None overlap, so a click on any of them is unambiguous.
        for (char look : std::string("ABCD")) views[look] = Place(5, 3 + 2 * (look - 'A'), look);
    }
    // Screen cell of a control.
    TPoint At(char look) const {
        // The origin is read at the time of the call, so a test sees where the control is now. A
        // const method cannot use the map's operator[], which may insert; at() throws for an
        // unknown look.
        TView* v = views.at(look);
        return Screen(v->Origin.X, v->Origin.Y);
    }
    // The steps use only members of the fixture, so they stay valid after this method returns. The
    // second one closes the notice, and steps appended after it run with ordering mode on.
    std::vector<std::function<void()>> EnterOrdering() {
        return {[&] { term.PushKey(kbF8); },
                [&] {
                    EXPECT_TRUE(term.Contains("Entering ordering mode, F8 to exit"));
                    EXPECT_TRUE(term.Contains("Information"));
                    term.PushKey(kbEnter);
                }};
    }
    std::map<char, TView*> views;
};

// The first control picked goes to the front of the order and becomes the anchor; each later pick
// goes right behind the last one. C turns ABCD into CABD, and A and then B are already where they
// belong.
TEST_F(OrderingTest, PlacingCThenAGivesCABD) {
    ASSERT_EQ(Order(), "ABCD");
    // Ordering mode switches commands off, so the set is kept here to check that leaving brings it
    // back.
    TCommandSet before = TView::GetCommands();
    auto steps = EnterOrdering();
    steps.push_back([&] {
        EXPECT_TRUE(Design().OrderMode());
        EXPECT_EQ(Design().ProtoDialog()->GetHelpCtx(), 100);
        EXPECT_EQ(app.GetHelpCtx(), 100);
        EXPECT_TRUE(term.Contains("F8 Exit Ordering Mode"));
        EXPECT_FALSE(term.Contains("F9 Try"));
        EXPECT_TRUE(TView::CommandEnabled(cmHelp));
        EXPECT_TRUE(TView::CommandEnabled(cmInertButton));
        EXPECT_TRUE(TView::CommandEnabled(cmOrder));
        EXPECT_FALSE(TView::CommandEnabled(cmTry));
        EXPECT_FALSE(TView::CommandEnabled(cmQuit));
        EXPECT_FALSE(TView::CommandEnabled(cmOK));
        // Entering the mode is no change in itself; only placing a control is.
        EXPECT_FALSE(Design().DesignModified());
        TPoint c = At('C');
        term.Click(c.X, c.Y);
    });
    steps.push_back([&] {
        EXPECT_EQ(Order(), "CABD");
        TPoint a = At('A');
        term.Click(a.X, a.Y);
    });
    steps.push_back([&] {
        EXPECT_EQ(Order(), "CABD");
        // Dragging is off: a held press moves nothing.
        TPoint b = At('B');
        // This press also counts as a pick and places B behind A. The ticks and the move that
        // follow would drag it if dragging were on.
        term.MouseDown(b.X, b.Y);
        term.Advance(1);
        term.MouseMove(b.X + 10, b.Y + 2);
        term.Advance(1);
    });
    steps.push_back([&] {
        TPoint b = At('B');
        EXPECT_EQ(b, Screen(5, 5)) << "B stayed where it was";
        term.MouseUp(b.X + 10, b.Y + 2);
        term.PushKey(kbF8);
    });
    steps.push_back([&] {
        EXPECT_TRUE(term.Contains("Exiting ordering mode"));
        term.PushKey(kbEnter);
    });
    app.RunSteps(steps);
    EXPECT_EQ(Order(), "CABD") << "the press on B placed it third";
    EXPECT_FALSE(Design().OrderMode());
    EXPECT_EQ(Design().ProtoDialog()->HelpCtx, 0);
    // As they were, and the stay is a step to undo.
    TCommandSet after = before;
    after.EnableCmd(cmUndo);
    EXPECT_EQ(TView::GetCommands(), after);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(Design().GrabbedView(), nullptr);
}

// Enter picks the selected control just as a click does, so C is selected before the mode is
// entered. Picking the anchor again is ignored, while any other pick marks the design modified
// even if the order comes out the same.
TEST_F(OrderingTest, EnterPlacesTheSelectedControlAndTheAnchorTwiceChangesNothing) {
    views['C']->Select();
    auto steps = EnterOrdering();
    steps.push_back([&] { term.PushKey(kbEnter); });
    steps.push_back([&] {
        EXPECT_EQ(Order(), "CABD");
        EXPECT_EQ(Design().ProtoDialog()->Current, views['C']);
        // Placing C has set the flag; clearing it here shows whether the second Enter on C sets it
        // again.
        Design().SetDesignModified(false);
        term.PushKey(kbEnter);  // C is the anchor now
    });
    steps.push_back([&] {
        EXPECT_EQ(Order(), "CABD");
        EXPECT_FALSE(Design().DesignModified());
        // Tab follows the new order CABD, so the control after C is A and no longer D.
        term.PushKey(kbTab);  // from C (the first) to A
    });
    steps.push_back([&] {
        EXPECT_EQ(Design().ProtoDialog()->Current, views['A']);
        term.PushKey(kbEnter);
    });
    steps.push_back([&] {
        EXPECT_EQ(Order(), "CABD");
        EXPECT_TRUE(Design().DesignModified())
            << "placing A behind C is a change, even in the same place";
        term.PushKey(kbF8);
    });
    steps.push_back([&] { term.PushKey(kbEnter); });
    app.RunSteps(steps);
}

// Without a pick the design stays unmodified, and the status text offers F9 Try again once the
// mode is left.
TEST_F(OrderingTest, EnteringAndLeavingWithoutPlacingChangesNothing) {
    auto steps = EnterOrdering();
    steps.push_back([&] { term.PushKey(kbF8); });
    steps.push_back([&] {
        EXPECT_TRUE(term.Contains("Exiting ordering mode"));
        term.PushKey(kbEnter);
    });
    app.RunSteps(steps);
    EXPECT_EQ(Order(), "ABCD");
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_TRUE(term.Contains("F9 Try"));
}

}  // namespace
