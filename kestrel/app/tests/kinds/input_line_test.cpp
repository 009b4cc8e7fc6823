// TProtoInputLine and its TProtoHistory: the property dialog as tabled, the
// widths the next line proposes, the history made, moved and removed by Add
// and Edit, the two objects destroyed in either order and deleted together,
// the history's colours, Try within StringWidth and with a working history
// list, the generated block with its history statement and dataRec line,
// and the copies for resource files.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "kestrel/combo_box.h"
#include "kestrel/design_control.h"
#include "kestrel/design_interaction.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/proto_history.h"
#include "kestrel/proto_input_line.h"
#include "kind_test.h"
#include "tv/history.h"

namespace {

// Members stand in the dialog's tab order, and designated initializers must keep that order too.
// An unset member leaves what the dialog shows: Add({.historyId = "5"}) still gets the proposed
// widths and field name.
struct LineEntry {
    std::optional<std::string> stringWidth{}, fieldWidth{}, historyId{}, fieldName{}, helpContext{},
        helpValue{}, className{};
};

// Drives the property dialog by keys and clicks, so each test goes through the same path as a
// user. Many tests rely on where a new line lands: at (50,7) in the design, 12 columns wide unless
// told otherwise, so it covers columns 50 to 61, and its history covers 46 to 48.
class InputLineTest : public TKindTest {
protected:
    // Fills the open "Add/Edit Inputline" and confirms with Enter.
    void Fill(const LineEntry& e) {
        // Each call works on the field that has the focus and then moves to the next, so these
        // calls must follow the tab order of the dialog. A field added to the dialog needs its
        // call at the matching place.
        Field(e.stringWidth);
        Field(e.fieldWidth);
        Field(e.historyId);
        Field(e.fieldName);
        Field(e.helpContext);
        Field(e.helpValue);
        // The last field: a Tab would move on to the Cancel button.
        if (e.className) {
            // Clears the field first, so that the text replaces the class name shown instead of
            // being added to it.
            term.PushKey(kbCtrlY);
            term.PushText(*e.className);
        }
        term.PushKey(kbEnter);
    }
    // Returns the frontmost input line of the design, or null if there is none. If the Add did not
    // go through, that may be a line added earlier.
    TProtoInputLine* Add(const LineEntry& e) {
        app.RunSteps({[&] {
            app.Post(cmAddInputLine);
            Fill(e);
        }});
        // The search goes by type because First() is the history, not the line, when a history ID
        // was given.
        for (TView* v = Design().ProtoDialog()->First(); v != nullptr; v = v->NextView())
            if (auto* l = dynamic_cast<TProtoInputLine*>(v))
                return l;
        return nullptr;
    }
    // Selects l with a click and edits it with e.
    void Edit(TProtoInputLine* l, const LineEntry& e) {
        // F7 edits the selected view, so the click comes in a step of its own before it. The
        // line's first column must not be covered by another view, or the click selects that one.
        app.RunSteps({
            [&] { ClickDesign(l->Origin.X, l->Origin.Y); },
            [&] {
                // With another view selected, F7 and the keys of Fill would go to the wrong place.
                EXPECT_TRUE(l->GetState(sfSelected));
                term.PushKey(kbF7);
                Fill(e);
            },
        });
    }
    // What the dialog shows in its first three fields on Add, then cancelled.
    std::vector<std::string> Proposed() {
        // Gets string width, field width, history ID and field name, in that order. Each is read
        // as a fixed number of columns, so short values keep their trailing blanks: 10 is returned
        // as "10 " and Field1 as "Field1  ". Each call also uses up one field name.
        std::vector<std::string> shown;
        app.RunSteps({
            [&] { app.Post(cmAddInputLine); },
            [&] {
                // The dialog lies at desktop (18,1), screen (18,2).
                shown.push_back(RowAt(term, 2 + 2, 18 + 26, 3));
                // A field's text starts one column inside its bounds: the field at column 25, row
                // 4 of the dialog shows its text at screen column 18 + 26, row 2 + 4. The name
                // field starts at column 3, hence 18 + 4 below.
                shown.push_back(RowAt(term, 2 + 4, 18 + 26, 3));
                shown.push_back(RowAt(term, 2 + 6, 18 + 26, 3));
                shown.push_back(RowAt(term, 2 + 9, 18 + 4, 8));
                term.PushKey(kbEsc);
            },
        });
        return shown;
    }
};

TEST_F(InputLineTest, ThePropertyDialogAsTabled) {
    std::unique_ptr<TDialog> d(BuildPropertyDialog(TProtoInputLine::DialogTable()));
    EXPECT_EQ(d->Title, "Add/Edit Inputline");
    EXPECT_EQ(d->GetBounds(), TRect(18, 1, 61, 21));
    // The rows are in insertion order. The number that ends a label's row is the index of the
    // field it belongs to, counted from 0: "C~l~ass Name" names row 13. A row put in between
    // shifts these numbers and the indexes used below.
    ExpectLayout(*d, {
                         {typeid(TNumInputLine), TRect(25, 2, 30, 3), "", 1, 255, 0},
                         {typeid(TLabel), TRect(11, 2, 24, 3), "~S~tring width", 0},
                         {typeid(TNumInputLine), TRect(25, 4, 30, 5), "", 1, 255, 0},
                         {typeid(TLabel), TRect(11, 4, 23, 5), "~F~ield width", 2},
                         {typeid(TNumInputLine), TRect(25, 6, 32, 7), "", 0, 65535, 31},
                         {typeid(TLabel), TRect(11, 6, 22, 7), "~H~istory ID", 4},
                         {typeid(TInputLine), TRect(3, 9, 29, 10), "", 24, 0, 14},
                         {typeid(TLabel), TRect(9, 8, 20, 9), "Field ~n~ame", 6},
                         {typeid(TInputLine), TRect(3, 12, 29, 13), "", 24, 0, 15},
                         {typeid(TLabel), TRect(9, 11, 22, 12), "~H~elp context", 8},
                         {typeid(TNumInputLine), TRect(30, 12, 37, 13), "", 0, 65535, 15},
                         {typeid(TLabel), TRect(30, 11, 36, 12), "~V~alue", 10},
                         {typeid(TComboBox), TRect(37, 12, 40, 13), "", 0, 0, 0},
                         {typeid(TInputLine), TRect(3, 15, 29, 16), "", 24, 0, 17},
                         {typeid(TLabel), TRect(9, 14, 22, 15), "C~l~ass Name", 13},
                         {typeid(TButton), TRect(4, 17, 14, 19), "Cancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(31, 17, 39, 19), "O~k~", cmOK, bfDefault},
                     });
    std::vector<TView*> views = InsertionOrder(*d);
    // Fill relies on this: its first text goes to the string width without any Tab before it.
    EXPECT_EQ(d->Current, views[0]);
    auto* combo = static_cast<TComboBox*>(views[12]);
    // Row 12 is the combo box. It is tied to the help context text in row 8 and to the number in
    // row 10.
    EXPECT_EQ(combo->Link, views[8]);
    EXPECT_EQ(combo->ValueLink, views[10]);
    EXPECT_EQ(combo->Names, Design().HelpCtxNames());
}

TEST_F(InputLineTest, TheWidthsOfTheLastConfirmedLineAreProposed) {
    // The order of the calls decides the names: this look takes Field1, the Add below Field2, the
    // next look Field3. Edits take none, so the last look shows Field4.
    EXPECT_EQ(Proposed(), (std::vector<std::string>{"10 ", "12 ", "0  ", "Field1  "}));
    // The cancelled Add took a field name all the same.
    TProtoInputLine* l = Add({.stringWidth = "30", .fieldWidth = "20"});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Props.FieldName.Get(), "Field2");
    EXPECT_EQ(Proposed(), (std::vector<std::string>{"30 ", "20 ", "0  ", "Field3  "}));
    // A cancelled Edit changes nothing either.
    app.RunSteps({
        [&] { ClickDesign(50, 7); },
        [&] {
            term.PushKey(kbF7);
            Field("40");
            Field("41");
            term.PushKey(kbEsc);
        },
    });
    // The 40 and 41 typed above were dropped with Esc, so the widths from the confirmed Add still
    // stand.
    EXPECT_EQ(Design().LastStringWidth(), 30);
    EXPECT_EQ(Design().LastFieldWidth(), 20);
    // A confirmed Edit sets the proposed widths just as an Add does.
    Edit(l, {.stringWidth = "7", .fieldWidth = "8"});
    EXPECT_EQ(Proposed(), (std::vector<std::string>{"7  ", "8  ", "0  ", "Field4  "}));
}

TEST_F(InputLineTest, AddWithoutAHistory) {
    TProtoInputLine* l = Add({.stringWidth = "30", .fieldWidth = "20"});
    ASSERT_NE(l, nullptr);
    // The right edge is the start column plus the field width, 50 + 20 = 70. The string width of
    // 30 only sets MaxLen.
    EXPECT_EQ(l->GetBounds(), TRect(50, 7, 70, 8));
    EXPECT_EQ(l->MaxLen, 30);
    EXPECT_EQ(l->History, nullptr);
    EXPECT_EQ(Design().ProtoDialog()->First(), l);
    EXPECT_FALSE(l->GetState(sfSelected)) << "nothing is selected";
    EXPECT_TRUE(l->GetState(sfActive));
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(l->Props.ClassName.Get(), "TInputLine");
    EXPECT_EQ(l->Props.HelpContext.Get(), "hcNoContext");
}

TEST_F(InputLineTest, TheHistoryIsPlacedLeftAtAddAndPushedRightAtEdit) {
    TProtoInputLine* l = Add({.historyId = "5"});
    ASSERT_NE(l, nullptr);
    TProtoHistory* h = l->History;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Design().ProtoDialog()->First(), h) << "in front of its line";
    // The history is three columns wide and starts four columns left of the line, at 50 - 4 = 46,
    // which leaves column 49 free between the two.
    EXPECT_EQ(h->GetBounds(), TRect(46, 7, 49, 8));
    EXPECT_EQ(h->Link, l);
    EXPECT_EQ(h->HistoryId, 5);
    EXPECT_EQ(h->GrowMode, 0);
    EXPECT_TRUE(h->Options & ofSelectable);
    EXPECT_TRUE(h->EventMask & evBroadcast);
    EXPECT_FALSE(h->GetState(sfSelected));
    EXPECT_FALSE(l->GetState(sfSelected));

    Edit(l, {.historyId = "6"});
    // Edit keeps the same history object and only changes its place and ID, so pointers to it stay
    // valid.
    EXPECT_EQ(l->History, h);
    // The line starts at 50 and is 12 wide, so the first column right of it is 62.
    EXPECT_EQ(h->GetBounds(), TRect(62, 7, 65, 8)) << "the first column right of the line";
    EXPECT_EQ(h->HistoryId, 6);
    EXPECT_TRUE(l->GetState(sfSelected));
}

TEST_F(InputLineTest, AHistoryMovedRightStaysAndOneMovedLeftIsPushed) {
    // After an Edit the history's column is the larger of its own and the line's end, here 62, and
    // its row is kept. So 70 stays 70, while 60 and 2 both become 62.
    struct Case {
        const char* name;
        TPoint movedTo;
        TPoint after;
    } cases[] = {
        {"right of the line", {70, 12}, {70, 12}},
        {"at the first column right", {62, 3}, {62, 3}},
        {"over the line's end", {60, 9}, {62, 9}},
        {"far left", {2, 2}, {62, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProtoInputLine* l = Add({.historyId = "5"});
        ASSERT_NE(l, nullptr);
        TProtoHistory* h = l->History;
        ASSERT_NE(h, nullptr);
        h->MoveTo(c.movedTo.X, c.movedTo.Y);
        // Nothing is typed, but confirming the dialog is enough to place the history anew.
        Edit(l, {});
        EXPECT_EQ(l->History, h);
        EXPECT_EQ(h->Origin, c.after);
        // Both go before the next case, so that Add finds the new line and no old view covers the
        // place of the click.
        delete h;
        delete l;
    }
}

TEST_F(InputLineTest, HistoryIdToZeroRemovesTheHistoryAndBackMakesANewOne) {
    TProtoInputLine* l = Add({.historyId = "5"});
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->History, nullptr);
    // Moved away from the default place to show that the new history follows the line's present
    // position: 10 + 12 = 22.
    l->MoveTo(10, 3);
    Edit(l, {.historyId = "0"});
    EXPECT_EQ(l->History, nullptr);
    EXPECT_EQ(Design().ProtoDialog()->First(), l) << "the history is gone";
    // Only the background lies behind the line, so the history was taken out of the dialog and not
    // just unlinked.
    EXPECT_EQ(l->NextView(), Design().ProtoDialog()->Background);
    Edit(l, {.historyId = "5"});
    ASSERT_NE(l->History, nullptr);
    // A history made by Edit goes to the right of the line, unlike one made by Add, which goes to
    // the left.
    EXPECT_EQ(l->History->GetBounds(), TRect(22, 3, 25, 4));
    EXPECT_EQ(l->History->Link, l);
    EXPECT_EQ(Design().ProtoDialog()->First(), l->History);
}

TEST_F(InputLineTest, EditEmptiesTheTextAndCancelStillCounts) {
    TProtoInputLine* l = Add({});
    ASSERT_NE(l, nullptr);
    l->Data = "typed in a trial";
    app.RunSteps({
        [&] { ClickDesign(51, 7); },
        [&] {
            // Cleared after the click and just before F7, so that the flag checked below can only
            // come from the cancelled Edit.
            Design().SetDesignModified(false);
            term.PushKey(kbF7);
        },
        [&] { term.PushKey(kbEsc); },
    });
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(l->Data, "typed in a trial");
    Edit(l, {});
    // Confirming empties the text even though no field was changed.
    EXPECT_EQ(l->Data, "");
}

TEST_F(InputLineTest, DeletingTheLineTakesItsHistoryAndTheHistoryAloneLeavesIdZero) {
    TProtoInputLine* l = Add({.historyId = "5"});
    ASSERT_NE(l, nullptr);
    app.RunSteps({
        [&] { ClickDesign(47, 7); },
        [&] {
            EXPECT_TRUE(l->History->GetState(sfSelected)) << "the history can be selected";
            app.Post(cmDeleteSelected);
        },
    });
    // Deleting only the history must reset both the pointer and the ID. The ID is what the user
    // sees at the next Edit, and the generated code must not name a history that is gone.
    EXPECT_EQ(l->History, nullptr);
    EXPECT_EQ(int(l->Props.HistoryId), 0);
    EXPECT_EQ(Design().ProtoDialog()->First(), l);
    EXPECT_TRUE(l->GetState(sfSelected)) << "the line it belonged to";
    std::string code = Code(l);
    EXPECT_EQ(code.find("THistory"), std::string::npos) << code;

    // This Edit makes a new history at column 62, so the click at column 51 below hits the line.
    Edit(l, {.historyId = "9"});
    ASSERT_NE(l->History, nullptr);
    app.RunSteps({
        [&] { ClickDesign(51, 7); },
        [&] { app.Post(cmDeleteSelected); },
    });
    // With the background in front no control is left, so l must not be used from here on.
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background)
        << "the line went with its history";
}

TEST_F(InputLineTest, WhileDesigningDownMovesTheLineAndOpensNoList) {
    TProtoInputLine* l = Add({.historyId = "5"});
    ASSERT_NE(l, nullptr);
    app.RunSteps({
        [&] { ClickDesign(51, 7); },
        [&] { term.PushKey(kbDown); },
        [&] {
            EXPECT_FALSE(term.Contains("\xC9\xCD[\xFE]")) << "no history window\n" << term.Screen();
        },
    });
    // Only the row changes, from 7 to 8. In a running dialog the same key would open the history's
    // list.
    EXPECT_EQ(l->Origin, (TPoint{50, 8}));
    EXPECT_EQ(l->History->Origin, (TPoint{46, 7})) << "the history is moved on its own";
}

TEST_F(InputLineTest, TheTwoMayBeDestroyedInEitherOrder) {
    for (bool lineFirst : {true, false}) {
        SCOPED_TRACE(lineFirst ? "line first" : "history first");
        TProtoInputLine* l = Add({.historyId = "5"});
        ASSERT_NE(l, nullptr);
        TProtoHistory* h = l->History;
        ASSERT_NE(h, nullptr);
        if (lineFirst) {
            // Deleting the line directly leaves the history alive, unlike the delete command,
            // which takes both. The line clears the history's Link on its way out, so that the
            // history does not reach for a destroyed line later.
            delete l;
            EXPECT_EQ(h->Link, nullptr);
            delete h;
        } else {
            delete h;
            EXPECT_TRUE(l->History == nullptr) << "the history unlinks itself from the line";
            EXPECT_EQ(int(l->Props.HistoryId), 0);
            delete l;
        }
    }
}

TEST_F(InputLineTest, ASelectedHistoryTakesTheSelectedLineColour) {
    TProtoInputLine* l = Add({.historyId = "5"});
    ASSERT_NE(l, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    // If the two colours were equal, the checks below could not tell a selected history from
    // another.
    ASSERT_NE(d->MapColor(20), d->MapColor(22));
    // Design row 7 is screen row 8, since the desktop starts on row 1. Column 47 is the middle of
    // the history's three columns; only this one changes colour on selection.
    EXPECT_EQ(term.Attr(47, 8), d->MapColor(22)) << "the arrow";
    EXPECT_EQ(term.Attr(46, 8), d->MapColor(23)) << "its sides";
    app.RunSteps({[&] { ClickDesign(47, 7); }});
    EXPECT_EQ(term.Attr(47, 8), d->MapColor(20));
    EXPECT_EQ(term.Attr(46, 8), d->MapColor(23));
    app.RunSteps({[&] { ClickDesign(51, 7); }});
    EXPECT_EQ(term.Attr(47, 8), d->MapColor(22)) << "redrawn when deselected";
}

TEST_F(InputLineTest, InATrialTheLineTakesStringWidthCharactersAndItsHistoryWorks) {
    TProtoInputLine* l = Add({.stringWidth = "10", .fieldWidth = "5", .historyId = "3"});
    ASSERT_NE(l, nullptr);
    l->MoveTo(20, 4);
    l->History->MoveTo(25, 4);
    // The same after the design went through a design file.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first trial" : "second trial");
        TProtoInputLine* line = nullptr;
        // Looked up anew in each round, because the first round ends by replacing the whole dialog
        // and l belongs to the old one.
        for (TView* v = Design().ProtoDialog()->First(); v != nullptr; v = v->NextView())
            if (auto* p = dynamic_cast<TProtoInputLine*>(v))
                line = p;
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->History, nullptr);
        EXPECT_EQ(line->MaxLen, 10);
        app.RunSteps({
            [&] { term.PushKey(kbF9); },
            [&] {
                ASSERT_TRUE(Design().TryMode());
                EXPECT_EQ(Design().ProtoDialog()->Current, line);
                // Empties the line, so that the limit is counted from the first character typed:
                // of the 14 letters the first 10 stay.
                term.PushKey(kbCtrlY);
                term.PushText("abcdefghijklmn");
            },
            [&] {
                EXPECT_EQ(line->Data, "abcdefghij") << "at most StringWidth";
                // Shown within its 5 columns: the last characters typed.
                TPoint at = line->Owner->MakeGlobal(line->Origin);
                // The first and last of the 5 columns are kept free of text, so 3 characters show.
                // With the cursor behind the tenth letter these are the eighth to the tenth,
                // "hij".
                EXPECT_EQ(RowAt(term, at.Y, at.X + 1, 3), "hij") << term.Screen();
                // The line starts at design column 20 and the history at 25, so its arrow is at
                // 26, six columns from the line's start.
                term.Click(at.X + 6, at.Y);  // the arrow of the history
            },
            [&] {
                // The list, as wide as the line and its two frame columns, shows the
                // text just recorded.
                EXPECT_TRUE(term.Contains("\xBA abcd")) << term.Screen();
                term.PushKey(kbEsc);
            },
            [&] { term.PushKey(kbF9); },
        });
        EXPECT_FALSE(Design().TryMode());
        if (round == 0) {
            // Writes the design out and reads it back, so the second trial runs on restored
            // objects. It fails if the link between line and history or the string width is lost
            // on the way.
            TProtoDialog* again = ReadDesign(DesignStream());
            ASSERT_NE(again, nullptr);
            Design().ReplaceDialog(again, app.DeskTop);
        }
    }
}

TEST_F(InputLineTest, TheBlockWithItsHistoryAndDataRecLine) {
    TProtoInputLine* l = Add({.stringWidth = "10", .fieldWidth = "12", .historyId = "11"});
    ASSERT_NE(l, nullptr);
    l->MoveTo(5, 3);
    l->History->MoveTo(17, 3);
    EXPECT_EQ(Code(l), ReadGolden("input_line_history.src"));
    // The array is one longer than the string width, 10 + 1 = 11, for the length byte in front of
    // the characters.
    EXPECT_EQ(DataRecLines, (std::vector<std::string>{"char Field1[11];  //Inputline"}));
}

TEST_F(InputLineTest, TheCastUsesTheClassNameAndTheHelpContextIsWritten) {
    // 255 and 65535 are the highest values the two number fields take, so this also covers the
    // upper ends of both ranges.
    TProtoInputLine* l = Add({.stringWidth = "255",
                              .fieldWidth = "8",
                              .historyId = "65535",
                              .fieldName = "Name",
                              .helpContext = "hcName",
                              .className = "TMyLine"});
    ASSERT_NE(l, nullptr);
    // The history statement must come after the line's, because it passes control, which still
    // points to the line just made. The class name appears in both the constructor and the cast.
    EXPECT_EQ(Code(l),
              "control = new TMyLine(TRect(50,7,58,8), 255);\r\n"
              "control->helpCtx = hcName;\r\n"
              "dlg->insert(control);\r\n"
              "\r\n"
              "  dlg->insert(\r\n"
              "     new THistory(TRect(46,7,49,8), (TMyLine*)control, 65535));\r\n");
    EXPECT_EQ(DataRecLines, (std::vector<std::string>{"char Name[256];  //Inputline"}));
}

TEST_F(InputLineTest, TheCopiesAreAPlainLineAndItsHistoryOnceUntilReset) {
    TProtoInputLine* l = Add({.stringWidth = "20", .historyId = "4", .helpValue = "9"});
    ASSERT_NE(l, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    // The broadcast returns the view made for l, and the caller owns it.
    std::unique_ptr<TView> copy(static_cast<TView*>(Message(d, evBroadcast, cmMakeCopy, l)));
    ASSERT_NE(copy, nullptr);
    const TView& copied = *copy;
    // typeid compares the exact class, so a copy that was still a TProtoInputLine would fail here,
    // where a dynamic_cast would let it pass.
    ASSERT_EQ(typeid(copied), typeid(TInputLine));
    auto* lineCopy = static_cast<TInputLine*>(copy.get());
    EXPECT_EQ(lineCopy->MaxLen, 20);
    EXPECT_EQ(lineCopy->HelpCtx, 9);
    EXPECT_EQ(lineCopy->GetBounds(), l->GetBounds());
    EXPECT_EQ(Message(d, evBroadcast, cmMakeCopy, l->History), nullptr)
        << "the history has no copy of its own";

    // Names the original together with its copy, so that the attached history can be linked to the
    // copied line and not to the one in the design.
    TCopyPair pair{l, copy.get()};
    std::unique_ptr<TView> h(static_cast<TView*>(Message(d, evBroadcast, cmCopyAttached, &pair)));
    ASSERT_NE(h, nullptr);
    const TView& history = *h;
    ASSERT_EQ(typeid(history), typeid(THistory));
    EXPECT_EQ(static_cast<THistory*>(h.get())->Link, lineCopy);
    EXPECT_EQ(static_cast<THistory*>(h.get())->HistoryId, 4);
    EXPECT_EQ(h->GetBounds(), l->History->GetBounds());
    EXPECT_EQ(Message(d, evBroadcast, cmCopyAttached, &pair), nullptr) << "handed out once";
    // Clears the mark that the history was handed out. Without it a second copy of the same design
    // would lack its histories.
    Message(d, evBroadcast, cmResetCopied, nullptr);
    std::unique_ptr<TView> again(
        static_cast<TView*>(Message(d, evBroadcast, cmCopyAttached, &pair)));
    EXPECT_NE(again, nullptr);

    Edit(l, {.historyId = "0"});
    // Reset first, so that the null below can only come from the missing history and not from a
    // mark left by the request before.
    Message(d, evBroadcast, cmResetCopied, nullptr);
    EXPECT_EQ(Message(d, evBroadcast, cmCopyAttached, &pair), nullptr)
        << "a line without a history does not answer";
}

}  // namespace
