// TProtoLabel: the property dialog as tabled, Add's three checks and their
// messages (and the reader's check of a stored link), the width rule, a label of a label, labels on
// the kinds that may have one, the look while designing and in a trial, the statement written after
// its link's block whatever the order, deletion with its link, Edit and the copy for resource
// files.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "kestrel/control_kinds.h"
#include "kestrel/design_control.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/proto_button.h"
#include "kestrel/proto_history.h"
#include "kestrel/proto_input_line.h"
#include "kestrel/proto_label.h"
#include "kestrel/proto_list_box.h"
#include "kestrel/proto_static_text.h"
#include "kind_entries.h"
#include "kind_test.h"

namespace {

// The message boxes wrap their texts at 36 columns; these are the first lines
// of "Label will be attached to selected view", "No current view to attach a
// Label to" and "Selected view cannot have a label".
const char* const confirmText = "Label will be attached to selected";
const char* const noCurrentText = "No current view to attach a Label";
const char* const cannotText = "Selected view cannot have a label";

class LabelTest : public TKindTest {
protected:
    void SetUp() override {
        // A button at (20,19), 8x2, and an input line at (50,7), 12x1, both
        // unselected.
        app.RunSteps({
            [&] {
                app.Post(cmAddButton);
                Field("~G~o");
                term.PushKey(kbEnter);
            },
            [&] {
                app.Post(cmAddInputLine);
                term.PushKey(kbEnter);
            },
        });
        button = dynamic_cast<TProtoButton*>(Design().ProtoDialog()->First()->NextView());
        line = Front<TProtoInputLine>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(line, nullptr);
        Design().SetDesignModified(false);
    }
    // Selects v as a click on its first cell would.
    void Pick(TView* v) {
        app.RunSteps({[&] { ClickDesign(v->Origin.X, v->Origin.Y); }});
        EXPECT_TRUE(v->GetState(sfSelected));
    }
    // Add|Label, confirmed, with this text (and class name when given).
    TProtoLabel* AddLabel(const std::string& text, std::optional<std::string> className = {}) {
        app.RunSteps({
            [&] { app.Post(cmAddLabel); },
            [&] {
                EXPECT_TRUE(term.Contains(confirmText)) << term.Screen();
                term.PushKey(kbEnter);
            },
            [&] {
                EXPECT_TRUE(term.Contains("Add/Edit Label")) << term.Screen();
                Field(text);
                if (className) {
                    term.PushKey(kbCtrlY);
                    term.PushText(*className);
                }
                term.PushKey(kbEnter);
            },
        });
        return Front<TProtoLabel>();
    }
    // Add|Label refused with this message: nothing is made.
    void ExpectRefused(const char* message) {
        TView* front = Design().ProtoDialog()->First();
        app.RunSteps({
            [&] { app.Post(cmAddLabel); },
            [&] {
                EXPECT_TRUE(term.Contains(message)) << term.Screen();
                EXPECT_FALSE(term.Contains(confirmText));
                term.PushKey(kbEnter);
            },
            [&] { EXPECT_FALSE(term.Contains("Add/Edit Label")); },
        });
        EXPECT_EQ(Design().ProtoDialog()->First(), front);
        EXPECT_FALSE(Design().DesignModified());
    }

    // Both views belong to the dialog under design. A test that deletes one through a command must
    // not use its pointer afterwards.
    TProtoButton* button = nullptr;
    TProtoInputLine* line = nullptr;
};

TEST_F(LabelTest, ThePropertyDialogAsTabled) {
    // The rows below stand in insertion order, and the number of a label row is the index of the
    // control it belongs to: "C~l~ass Name" has 2, the second input line.
    std::unique_ptr<TDialog> d(BuildPropertyDialog(TProtoLabel::DialogTable()));
    EXPECT_EQ(d->Title, "Add/Edit Label");
    EXPECT_EQ(d->GetBounds(), TRect(23, 4, 57, 16));
    ExpectLayout(*d, {
                         {typeid(TInputLine), TRect(5, 3, 29, 4), "", 24, 0, 0},
                         {typeid(TLabel), TRect(10, 2, 25, 3), "Label ~T~ext", 0},
                         {typeid(TInputLine), TRect(5, 6, 29, 7), "", 24, 0, 17},
                         {typeid(TLabel), TRect(10, 5, 25, 6), "C~l~ass Name", 2},
                         {typeid(TButton), TRect(5, 9, 13, 11), "Cancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(21, 9, 29, 11), "O~k~", cmOK, bfDefault},
                     });
    // The text field has the focus at the start, which is why AddLabel can type the label's text
    // without moving to a field first.
    EXPECT_EQ(d->Current, InsertionOrder(*d)[0]);
}

TEST_F(LabelTest, WithNothingSelectedNoLabelIsMade) {
    ASSERT_EQ(Design().ProtoDialog()->Current, nullptr);
    ExpectRefused(noCurrentText);
}

TEST_F(LabelTest, PassiveKindsCannotHaveALabel) {
    // A static text, and the history of an input line.
    app.RunSteps({
        [&] {
            app.Post(cmAddStaticText);
            term.PushText("Hi");
            term.PushKey(kbEnter);
        },
        [&] {
            app.Post(cmAddInputLine);
            Field(std::nullopt);
            Field(std::nullopt);
            Field("4");
            term.PushKey(kbEnter);
        },
    });
    auto* history = Front<TProtoHistory>();
    ASSERT_NE(history, nullptr);
    history->MoveTo(10, 10);
    TView* text = history->NextView()->NextView();
    ASSERT_NE(dynamic_cast<TProtoStaticText*>(text), nullptr);
    for (TView* v : {text, static_cast<TView*>(history)}) {
        SCOPED_TRACE(typeid(*v).name());
        Pick(v);
        Design().SetDesignModified(false);
        ExpectRefused(cannotText);
    }
    // Nor in a design file: a stored label linked to either is not read (the
    // statement it writes takes its link's `control`, which these never set).
    TView* historysLine = history->NextView();
    Pick(historysLine);
    ASSERT_NE(AddLabel("~L~ine"), nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    auto reference = [d](const TView* v) {  // a peer reference: 1 for the front view
        uint8_t n = 1;
        for (const TView* w = d->First(); w != v; w = w->NextView()) ++n;
        return n;
    };
    const std::vector<uint8_t> good = DesignStream();
    const std::string labelText = "\x06~L~ine";  // the label's text, its Link right after
    const auto at = std::search(good.begin(), good.end(), labelText.begin(), labelText.end());
    ASSERT_NE(at, good.end());
    const size_t link = size_t(at - good.begin()) + labelText.size();
    ASSERT_EQ(good[link], reference(historysLine));
    for (TView* v : {text, static_cast<TView*>(history), static_cast<TView*>(button)}) {
        SCOPED_TRACE(typeid(*v).name());
        std::vector<uint8_t> bytes = good;
        bytes[link] = reference(v);
        std::unique_ptr<TProtoDialog> back(ReadDesign(bytes));
        EXPECT_EQ(back != nullptr, v == button) << "only a control that may be labelled";
    }
}

TEST_F(LabelTest, EveryKindOfTheTableThatIsNoPassiveOneCanBeLabelled) {
    // The loop runs over the table of kinds itself, so a kind added to the table is tested without
    // a change here.
    for (const TControlKind& k : ControlKinds()) {
        // An entry without an add command cannot be made this way, and the label is left out
        // because it needs a selected view to be attached to.
        if (k.AddCommand == 0 || k.AddCommand == cmAddLabel)
            continue;
        SCOPED_TRACE(std::string(k.Name));
        Design().ClearControls();
        app.RunSteps({[&] {
            app.Post(k.AddCommand);
            term.PushKey(kbEnter);  // the proposed properties
        }});
        TView* control = nullptr;
        // One add may make several views, such as a list box with its scroll bar, so the control
        // is looked up by its exact class and not taken from the front.
        for (TView* v : DesignControls())
            if (typeid(*v) == k.Class)
                control = v;
        ASSERT_NE(control, nullptr);
        // Selected directly and not by a click, so it does not matter where this kind is placed or
        // what covers it.
        control->Select();
        Design().SetDesignModified(false);
        // The expectation comes from MayBeLabelled, so the test ties the command's refusal to that
        // function's answer for the same view.
        if (!MayBeLabelled(control)) {
            ExpectRefused(cannotText);
            continue;
        }
        TProtoLabel* l = AddLabel("~L~abel");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Link, control);
        // The label's statement is part of what its link writes, so it is looked for in the code
        // of the control and not of the label.
        EXPECT_NE(Code(control).find("new TLabel"), std::string::npos);
    }
}

TEST_F(LabelTest, CancellingTheQuestionOrTheDialogMakesNothing) {
    Pick(button);
    Design().SetDesignModified(false);
    for (bool atQuestion : {true, false}) {
        SCOPED_TRACE(atQuestion ? "question" : "dialog");
        app.RunSteps({
            [&] { app.Post(cmAddLabel); },
            [&] {
                ASSERT_TRUE(term.Contains(confirmText));
                term.PushKey(atQuestion ? kbEsc : kbEnter);
            },
            [&] {
                EXPECT_EQ(term.Contains("Add/Edit Label"), !atQuestion);
                if (!atQuestion)
                    term.PushKey(kbEsc);
            },
        });
        EXPECT_EQ(Design().ProtoDialog()->First(), line);
        EXPECT_FALSE(Design().DesignModified());
    }
}

TEST_F(LabelTest, ALabelOnAButtonIsSelectedAndAsWideAsItsTextWithoutTildes) {
    Pick(button);
    TProtoLabel* l = AddLabel("~N~ame:");
    ASSERT_NE(l, nullptr);
    // "Name:" has 5 characters without the tildes, plus 1 gives 6, hence columns 50 to 56. The
    // place does not follow the link, which is at (20,19).
    EXPECT_EQ(l->GetBounds(), TRect(50, 5, 56, 6)) << "5 + 1 columns";
    EXPECT_EQ(l->Link, button);
    EXPECT_EQ(l->Text, "~N~ame:");
    EXPECT_TRUE(l->GetState(sfSelected)) << "the new label is the selected view";
    EXPECT_TRUE(l->GetState(sfActive));
    // While designing, the label must be selectable so that it can be picked and edited, and it
    // must receive broadcasts because the requests for code and copies arrive that way.
    EXPECT_TRUE(l->Options & ofSelectable);
    EXPECT_TRUE(l->EventMask & evBroadcast);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(l->Props.ClassName.Get(), "TLabel");
    // The label's statement refers to the variable control, which the button's statement has just
    // set. Written after another control's block, it would be tied to the wrong view.
    EXPECT_EQ(Code(button),
              "control = new TButton(TRect(20,19,28,21), \"~G~o\", cmCancel, bfNormal);\r\n"
              "dlg->insert(control);\r\n"
              "\r\n"
              "  dlg->insert(\r\n"
              "     new TLabel(TRect(50,5,56,6), \"~N~ame:\", control));\r\n"
              "\r\n");
}

TEST_F(LabelTest, AnEmptyTextGivesALabelOneColumnWide) {
    Pick(line);
    TProtoLabel* l = AddLabel("", "TMyLabel");
    ASSERT_NE(l, nullptr);
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments. The
    // width is 0 characters plus 1.
    EXPECT_EQ(l->Size, (TPoint{1, 1}));
    EXPECT_EQ(l->Text, "");
    std::string code = Code(line);
    EXPECT_NE(code.find("     new TMyLabel(TRect(50,5,51,6), \"\", control));\r\n\r\n"),
              std::string::npos)
        << code;
}

TEST_F(LabelTest, AQuoteInTheTextIsEscapedOnlyInTheCode) {
    Pick(button);
    TProtoLabel* l = AddLabel("\"A\"");
    ASSERT_NE(l, nullptr);
    // The quotes count as text: 3 characters plus 1 give the columns 50 to 54 below. The
    // backslashes exist in the written code alone and do not widen the label.
    EXPECT_EQ(l->Text, "\"A\"");
    std::string code = Code(button);
    EXPECT_NE(code.find("     new TLabel(TRect(50,5,54,6), \"\\\"A\\\"\", control));\r\n"),
              std::string::npos)
        << code;
}

TEST_F(LabelTest, ALabelOfALabelLabelsTheSameControlNewestWrittenFirst) {
    Pick(line);
    TProtoLabel* first = AddLabel("~F~irst");
    ASSERT_NE(first, nullptr);
    // Moved away so that the two labels have different bounds in the golden file.
    first->MoveTo(30, 7);
    ASSERT_TRUE(first->GetState(sfSelected));
    TProtoLabel* second = AddLabel("~S~econd");
    ASSERT_NE(second, nullptr);
    // The first label was selected when the second was added, and the new one took over that
    // label's link instead of pointing at the label.
    EXPECT_EQ(second->Link, line);
    EXPECT_EQ(Code(line), ReadGolden("input_line_two_labels.src"));
    EXPECT_EQ(Code(first), "") << "a label's own turn writes nothing";
    // Placed behind its link in the order, a label still follows its link.
    second->PutInFrontOf(button);
    first->PutInFrontOf(second);
    ASSERT_EQ(line->NextView(), first);
    std::string code = Code(line);
    EXPECT_LT(code.find("~F~irst"), code.find("~S~econd")) << "frontmost first";
    EXPECT_LT(code.find("TInputLine"), code.find("~F~irst"));
}

TEST_F(LabelTest, DeletingTheLinkDeletesItsLabelsAndALabelAloneSelectsItsLink) {
    Pick(line);
    TProtoLabel* a = AddLabel("A");
    TProtoLabel* b = AddLabel("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->GetState(sfSelected));
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    EXPECT_EQ(Design().ProtoDialog()->First(), a);
    EXPECT_TRUE(line->GetState(sfSelected)) << "the label's link";
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    EXPECT_EQ(Design().ProtoDialog()->First(), button) << "the line went with its label";
}

TEST_F(LabelTest, EditChangesTheTextAndWidthAndCancelStillCounts) {
    Pick(button);
    TProtoLabel* l = AddLabel("Old");
    ASSERT_NE(l, nullptr);
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { term.PushKey(kbF7); },
        [&] {
            EXPECT_TRUE(term.Contains("Add/Edit Label"));
            term.PushKey(kbEsc);
        },
    });
    // Opening the dialog for an edit counts as a change even if it is left with Esc.
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(l->Text, "Old");
    // The keys can be sent in one step because they wait in the queue until the dialog opened by
    // F7 reads them.
    app.RunSteps({[&] {
        term.PushKey(kbF7);
        Field("~N~ew text");
        term.PushKey(kbEnter);
    }});
    EXPECT_EQ(l->Text, "~N~ew text");
    // "New text" has 8 characters, plus 1 gives 9.
    EXPECT_EQ(l->Size, (TPoint{9, 1}));
    EXPECT_EQ(l->Link, button) << "the link stays";
    EXPECT_TRUE(l->GetState(sfSelected));
}

TEST_F(LabelTest, LitWhileSelectedWhenDesigningAndWhileItsLinkIsFocusedInATrial) {
    Pick(line);
    TProtoLabel* l = AddLabel("~W~ord");
    ASSERT_NE(l, nullptr);
    l->MoveTo(30, 10);
    TProtoDialog* d = Design().ProtoDialog();
    uint8_t normal = d->MapColor(7), lit = d->MapColor(8);
    ASSERT_NE(normal, lit);
    const int x = 32, y = 11;  // the "o" of the text on the screen
    app.RunSteps({[&] {}});
    EXPECT_EQ(term.Attr(x, y), lit) << "selected";
    Pick(line);
    EXPECT_EQ(term.Attr(x, y), normal) << "its link selected";
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            EXPECT_EQ(l->Options & ofSelectable, 0);
            // The trial starts on the control after the selected line.
            EXPECT_TRUE(button->GetState(sfFocused));
            EXPECT_EQ(term.Attr(x, y), normal);
            term.PushKey(kbAltW);  // the label's shortcut focuses its link
        },
        [&] {
            EXPECT_TRUE(line->GetState(sfFocused));
            EXPECT_EQ(term.Attr(x, y), lit) << "its link has the focus";
            term.PushKey(kbTab);
        },
        [&] {
            EXPECT_TRUE(button->GetState(sfFocused)) << "Tab skips the label";
            EXPECT_EQ(term.Attr(x, y), normal);
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_TRUE(l->Options & ofSelectable);
    EXPECT_EQ(term.Attr(x, y), normal) << "not selected, whatever has the focus";
    Pick(l);
    EXPECT_EQ(term.Attr(x, y), lit);
}

TEST_F(LabelTest, TheCopyIsAPlainLabelOnTheLinksCopyOnceUntilReset) {
    Pick(line);
    TProtoLabel* l = AddLabel("~C~opy", "TMine");
    ASSERT_NE(l, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    EXPECT_EQ(Message(d, evBroadcast, cmMakeCopy, l), nullptr) << "no copy of its own";
    std::unique_ptr<TView> lineCopy(static_cast<TView*>(Message(d, evBroadcast, cmMakeCopy, line)));
    ASSERT_NE(lineCopy, nullptr);
    TCopyPair pair{line, lineCopy.get()};
    std::unique_ptr<TView> copy(
        static_cast<TView*>(Message(d, evBroadcast, cmCopyAttached, &pair)));
    ASSERT_NE(copy, nullptr) << "a line without a history leaves its labels their turn";
    const TView& copied = *copy;
    ASSERT_EQ(typeid(copied), typeid(TLabel));
    auto* label = static_cast<TLabel*>(copy.get());
    EXPECT_EQ(label->Text, "~C~opy");
    EXPECT_EQ(label->Link, lineCopy.get());
    EXPECT_EQ(label->GetBounds(), l->GetBounds());
    EXPECT_EQ(Message(d, evBroadcast, cmCopyAttached, &pair), nullptr);
    Message(d, evBroadcast, cmResetCopied, nullptr);
    std::unique_ptr<TView> again(
        static_cast<TView*>(Message(d, evBroadcast, cmCopyAttached, &pair)));
    EXPECT_NE(again, nullptr);
    TCopyPair other{button, lineCopy.get()};
    Message(d, evBroadcast, cmResetCopied, nullptr);
    EXPECT_EQ(Message(d, evBroadcast, cmCopyAttached, &other), nullptr) << "not its link";
}

// The controls of the design that are drawn as selected, front first.
std::vector<TView*> SelectedControls() {
    std::vector<TView*> selected;
    for (TView* v : DesignControls())
        if (v->GetState(sfSelected))
            selected.push_back(v);
    return selected;
}

// Editing hides the list box, which hands the selection to its scroll bar;
// deselecting the box hides the bar and hands it on once more, to the label.
// Each F7 must still edit the list box, the only control drawn as selected.
TEST_F(LabelTest, F7EditsAListBoxWithAScrollBarAgainAfterALabelWasAdded) {
    Pick(line);
    ASSERT_NE(AddLabel("Nam~e~"), nullptr);
    app.RunSteps({[&] {
        app.Post(cmAddListBox);
        TypeListBoxEntry(term, {"", "", "", true, ""});
    }});
    auto* box = Front<TProtoListBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->ScrollBar(), nullptr);
    Pick(box);
    for (int edit = 1; edit <= 2; ++edit) {
        SCOPED_TRACE(edit);
        app.RunSteps({
            [&] { term.PushKey(kbF7); },
            [&] {
                EXPECT_TRUE(term.Contains("Add/Edit Listbox")) << term.Screen();
                EXPECT_FALSE(term.Contains("Add/Edit Label")) << term.Screen();
                term.PushKey(kbEnter);
            },
        });
        EXPECT_EQ(Design().ProtoDialog()->Current, box);
        EXPECT_EQ(SelectedControls(), std::vector<TView*>{box});
    }
}

// New destroys the controls front first. With the line placed in front of
// its label, the label outlives the line and must not reach it any more.
TEST_F(LabelTest, NewWithTheLineInFrontOfItsLabelClearsTheDesign) {
    Pick(line);
    TProtoLabel* l = AddLabel("~N~ame");
    ASSERT_NE(l, nullptr);
    app.RunSteps({
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },  // the notice
        [&] { ClickDesign(l->Origin.X, l->Origin.Y); },
        [&] { ClickDesign(line->Origin.X, line->Origin.Y); },
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },
    });
    ASSERT_FALSE(Design().OrderMode());
    ASSERT_EQ(line->NextView(), l) << "the line right in front of its label";
    app.RunSteps({
        [&] { app.Post(cmNew); },
        [&] {
            ASSERT_TRUE(term.Contains("Save changes?")) << term.Screen();
            term.PushText("n");
        },
    });
    EXPECT_TRUE(DesignControls().empty());
    EXPECT_FALSE(Design().DesignModified());
}

}  // namespace
