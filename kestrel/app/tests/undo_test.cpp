// Edit|Undo and Edit|Redo on the real application: each action that changes
// the design is one step, undone to the design's stream form before it
// (selection included) and redone to the one after it; the keys do nothing
// in Try and ordering mode; New and Load begin a new history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kestrel/design_file.h"
#include "kestrel/design_files.h"
#include "kestrel/proto_input_line.h"
#include "kestrel/proto_static_text.h"
#include "kinds/kind_entries.h"
#include "kinds/kind_test.h"
#include "tv/menus.h"

namespace {

using TSteps = std::vector<std::function<void()>>;

// Checks the undo history by comparing byte copies of the design, taken with DesignStreamForm
// before and after an action, and by counting the steps back and forward. MakeDesign builds the
// common starting design through the real dialogs, Pick selects a control in it and Keys sends
// single keys. The table of actions further down feeds one parameterized test, so a new undoable
// action needs only a new entry. The members are public because the functions in that table are
// not members and reach them through an Undo reference.
class Undo : public TKindTest {
public:
    using KindTest::app;
    using KindTest::term;
    using TKindTest::ClickDesign;

    // A static text, an input line with its history and a list box with its
    // scroll bar, saved: nothing to undo yet apart from their adds.
    void MakeDesign() {
        // Each dialog is filled in a step of its own, so one control is complete before the next
        // command is posted.
        app.RunSteps({
            [&] {
                app.Post(cmAddStaticText);
                term.PushKey(kbCtrlY);
                term.PushText("~N~ame");
                term.PushKey(kbEnter);
            },
            [&] {
                app.Post(cmAddInputLine);
                Field({});
                Field({});
                Field("5");
                term.PushKey(kbEnter);
            },
            [&] {
                app.Post(cmAddListBox);
                TypeListBoxEntry(term, {"", "", "", true, ""});
            },
        });
        // Walks the views from front to back. The design holds one static text and one input line,
        // so each pointer has a single match.
        for (TView* v = Design().ProtoDialog()->First(); v != nullptr; v = v->NextView()) {
            if (auto* t = dynamic_cast<TProtoStaticText*>(v))
                text = t;
            if (auto* l = dynamic_cast<TProtoInputLine*>(v))
                line = l;
        }
        ASSERT_NE(text, nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->History, nullptr);
        // Clears only the modified flag; the adds remain in the history and can still be undone.
        Design().SetDesignModified(false);
    }
    // Selects v as the user does: a click on it, or Tab until it is
    // selected where another control covers it.
    void Pick(TView* v) {
        app.RunSteps({[&] { ClickDesign(v->Origin.X, v->Origin.Y); }});
        // The state is tested before each Tab, so a click that worked sends none. The limit of
        // eight ends the loop when the view cannot be reached, and the assertion then reports it.
        for (int i = 0; i < 8 && !v->GetState(sfSelected); ++i)
            app.RunSteps({[&] { term.PushKey(kbTab); }});
        ASSERT_TRUE(v->GetState(sfSelected));
    }
    void Keys(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) {
            // A separate run for each key means that one is fully handled before the next is
            // pushed; it also lets the step refer to the loop variable.
            app.RunSteps({[&] { term.PushKey(k); }});
        }
    }

    // MakeDesign sets these two, and the tests use them only before an undo takes effect.
    TProtoStaticText* text = nullptr;
    TProtoInputLine* line = nullptr;
};

struct TAction {
    const char* name;
    // Selects what the action works on; nil for none.
    std::function<void(Undo&)> prepare;
    // Called after MakeDesign and prepare, so it can read the positions of the controls while it
    // builds the steps.
    std::function<TSteps(Undo&)> steps;
};

class UndoEachAction : public Undo, public ::testing::WithParamInterface<TAction> {};

TEST_P(UndoEachAction, IsOneStepUndoneToTheStreamFormBeforeAndRedoneToTheOneAfter) {
    MakeDesign();
    if (GetParam().prepare)
        GetParam().prepare(*this);
    // Taken after prepare, because the selection is part of the stream form and would otherwise
    // differ from what undo brings back.
    const std::vector<uint8_t> before = DesignStreamForm();
    const size_t steps = Design().Steps().StepsBack();
    app.RunSteps(GetParam().steps(*this));
    // An action that enters ordering mode must have left it by now, as the undo keys below do
    // nothing there.
    ASSERT_FALSE(Design().OrderMode());
    const std::vector<uint8_t> after = DesignStreamForm();
    ASSERT_NE(after, before) << "the action changed the design";
    EXPECT_EQ(Design().Steps().StepsBack(), steps + 1) << "one step";
    EXPECT_TRUE(TView::CommandEnabled(cmUndo));
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));

    // Cleared so that the check after the undo shows that undoing itself marks the design as
    // modified.
    Design().SetDesignModified(false);
    Keys({kbAltBack});
    EXPECT_EQ(DesignStreamForm(), before);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_TRUE(TView::CommandEnabled(cmRedo));
    Keys({kbF4});
    EXPECT_EQ(DesignStreamForm(), after);
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
    // Through the menu too, and a second undo goes on back.
    Keys({kbAltBack, kbAltBack});
    // The first undo returns to the state before the action and the second goes one step further,
    // so a single redo leads back to that state.
    EXPECT_NE(DesignStreamForm(), before) << "the add of the list box is undone too";
    Keys({kbF4});
    EXPECT_EQ(DesignStreamForm(), before);
}

// The command, then text in place of the first field of the dialog it
// opens, confirmed with Enter. A key is pressed for the command when given.
TSteps Entry(Undo& t, uint16_t command, uint16_t key, const char* text) {
    // The step runs after Entry has returned, so its own parameters are captured by value; only
    // the fixture, which outlives the run, is held by reference.
    return {[&t, command, key, text] {
        if (key != 0)
            t.term.PushKey(key);
        else
            t.app.Post(command);
        // The keys are pushed together with the command and wait in the terminal's input until the
        // dialog reads them.
        t.term.PushKey(kbCtrlY);
        t.term.PushText(text);
        t.term.PushKey(kbEnter);
    }};
}

const TAction actions[] = {
    {"AddAStaticText", nullptr, [](Undo& t) { return Entry(t, cmAddStaticText, 0, "Other"); }},
    {"AddAnInputLineWithItsHistory", nullptr,
     [](Undo& t) -> TSteps {
         return {[&t] {
             t.app.Post(cmAddInputLine);
             // Two Tabs pass over the first two fields, and the 9 replaces the content of the
             // third, where MakeDesign enters 5.
             t.term.PushKey(kbTab);
             t.term.PushKey(kbTab);
             t.term.PushKey(kbCtrlY);
             t.term.PushText("9");
             t.term.PushKey(kbEnter);
         }};
     }},
    {"AddAListBoxWithItsScrollBar", nullptr,
     [](Undo& t) -> TSteps {
         return {[&t] {
             t.app.Post(cmAddListBox);
             TypeListBoxEntry(t.term, {"", "", "", true, ""});
         }};
     }},
    {"AddALabel", [](Undo& t) { t.Pick(t.line); },
     [](Undo& t) -> TSteps {
         // The command is posted in one step and answered in the next, which first confirms the
         // question and then names the label.
         return {[&t] { t.app.Post(cmAddLabel); },
                 [&t] {
                     t.term.PushKey(kbEnter);  // the question
                     t.term.PushKey(kbCtrlY);
                     t.term.PushText("~L~ine");
                     t.term.PushKey(kbEnter);
                 }};
     }},
    {"DeleteALineWithItsHistory", [](Undo& t) { t.Pick(t.line); },
     [](Undo& t) -> TSteps { return {[&t] { t.app.Post(cmDeleteSelected); }}; }},
    {"AWholeDrag", [](Undo& t) { t.Pick(t.text); },
     [](Undo& t) -> TSteps {
         // Copied before the drag starts, since Origin changes while the text moves and later
         // steps need the starting point.
         const TPoint at = t.text->Origin;
         return {[&t, at] {
                     // One is added to the row because the desktop starts on screen row 1. The two
                     // moves that follow end 9 columns right and 2 rows down, and together must
                     // count as one step.
                     t.term.MouseDown(at.X, at.Y + 1);
                     t.term.Advance(1);
                 },
                 [&t, at] {
                     t.term.MouseMove(at.X + 4, at.Y + 2);
                     t.term.Advance(1);
                 },
                 [&t, at] {
                     t.term.MouseMove(at.X + 9, at.Y + 3);
                     t.term.Advance(1);
                 },
                 [&t, at] { t.term.MouseUp(at.X + 9, at.Y + 3); }};
     }},
    {"AnArrowKeyStep", [](Undo& t) { t.Pick(t.text); },
     [](Undo& t) -> TSteps { return {[&t] { t.term.PushKey(kbRight); }}; }},
    {"AConfirmedPropertyDialog", [](Undo& t) { t.Pick(t.text); },
     [](Undo& t) { return Entry(t, 0, kbF7, "~F~irst"); }},
    {"TheTitle", nullptr, [](Undo& t) { return Entry(t, cmDialogTitle, 0, "Other title"); }},
    {"AStayInOrderingMode", nullptr,
     [](Undo& t) -> TSteps {
         // The two clicks and everything else up to the second F8 and Enter make a single step. If
         // the undo key in between took effect, the count of steps in the shared test would be
         // wrong.
         return {[&t] { t.term.PushKey(kbF8); },
                 [&t] { t.term.PushKey(kbEnter); },  // the notice
                 [&t] { t.ClickDesign(t.line->Origin.X, t.line->Origin.Y); },
                 [&t] { t.term.PushKey(kbAltBack); },  // inert here
                 [&t] { t.ClickDesign(t.text->Origin.X, t.text->Origin.Y); },
                 [&t] { t.term.PushKey(kbF8); },
                 [&t] { t.term.PushKey(kbEnter); }};
     }},
};

std::string ActionName(const ::testing::TestParamInfo<TAction>& action) {
    // The entry's name becomes part of the test's name, so it must be unique and made of letters
    // and digits.
    return action.param.name;
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoEachAction, ::testing::ValuesIn(actions), ActionName);

TEST_F(Undo, TheKeysAreInertInTryModeAndDisabledWithNothingToDo) {
    EXPECT_FALSE(TView::CommandEnabled(cmUndo)) << "nothing done yet";
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
    MakeDesign();
    const size_t back = Design().Steps().StepsBack();
    bool disabledInTry = false;
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            // Recorded inside the trial because the command is enabled again once the trial ends.
            disabledInTry = !TView::CommandEnabled(cmUndo);
            term.PushKey(kbAltBack);
        },
        [&] {
            EXPECT_TRUE(Design().TryMode());
            term.PushKey(kbF9);
        },
    });
    EXPECT_TRUE(disabledInTry);
    EXPECT_FALSE(Design().TryMode());
    // The key pressed during the trial must not take effect later either, so both counts are
    // checked after leaving it.
    EXPECT_EQ(Design().Steps().StepsBack(), back) << "nothing undone";
    EXPECT_EQ(Design().Steps().StepsForward(), 0u);
    EXPECT_TRUE(TView::CommandEnabled(cmUndo));
}

TEST_F(Undo, NewAndLoadBeginANewHistory) {
    MakeDesign();
    ASSERT_TRUE(Design().CanUndo());
    const std::string file = ::testing::TempDir() + "undo_new.DLG";
    // Saved before New empties the design, so that the load below has controls to bring back.
    ASSERT_TRUE(WriteDesignFile(file, Design().ProtoDialog()));
    app.RunSteps({[&] { app.Post(cmNew); }});
    EXPECT_FALSE(Design().CanUndo());
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));
    // The key is pressed although the command is disabled, to show that the old design does not
    // return.
    Keys({kbAltBack});
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background) << "still empty";
    app.RunSteps({[&] { LoadDesignNamed(file); }});
    ASSERT_NE(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
    EXPECT_FALSE(Design().CanUndo());
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));
    std::remove(file.c_str());
}

TEST_F(Undo, TheHistoryHoldsItsStepsAndANewActionDropsTheRedoSteps) {
    MakeDesign();
    Pick(text);
    const std::vector<uint8_t> first = DesignStreamForm();
    const size_t held = Design().Steps().StepsBack();
    const int moves = int(TDesignHistory::MinSteps) + 10;
    // Right and left alternate so that the text stays near its place however many moves are made,
    // while each key still changes the design.
    for (int i = 0; i < moves; ++i) Keys({i % 2 == 0 ? kbRight : kbLeft});
    EXPECT_GE(Design().Steps().StepsBack(), TDesignHistory::MinSteps);
    EXPECT_LE(Design().Steps().StepsBack(), TDesignHistory::MaxSteps);
    // The count grows by one for each move until it reaches MaxSteps and then stays there.
    EXPECT_EQ(Design().Steps().StepsBack(),
              std::min<size_t>(held + size_t(moves), TDesignHistory::MaxSteps));
    // Exactly as many undos as moves, which stops short of the adds made by MakeDesign.
    for (int i = 0; i < moves; ++i) Keys({kbAltBack});
    EXPECT_EQ(DesignStreamForm(), first) << "back over every move";
    Keys({kbF4, kbF4});
    // Two of the undone moves were redone, so two fewer lie ahead; the new move below then drops
    // the rest.
    EXPECT_EQ(Design().Steps().StepsForward(), size_t(moves - 2));
    Keys({kbDown});
    EXPECT_EQ(Design().Steps().StepsForward(), 0u);
    EXPECT_FALSE(TView::CommandEnabled(cmRedo));
}

}  // namespace
