// TProtoButton: its property dialog as tabled, Add and Cancel, the width
// rule, the flags text, commands from the list and typed by hand, the inert
// command at design time and in a trial, Edit after a resize, low memory,
// the generated statement and the stream form against golden files.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "kestrel/combo_box.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/proto_button.h"
#include "kind_test.h"
#include "tv/check_boxes.h"

namespace {

// Drives a button's property dialog with simulated keys, then checks what the answers turn into:
// the inert view in the design, the generated statement, the real TButton made for a resource
// file, and the stored bytes. An entry describes one set of answers; Add posts the command, Fill
// types the entry, and the new button is fetched from the front of the design. A member left unset
// keeps what the dialog proposes, whereas an empty string is typed as an empty text. Code, Copy
// and the golden tests then read the result from the same button, whose Props keep the answers
// while its own Command stays inert.
struct ButtonEntry {
    std::optional<std::string> text{}, width{}, helpContext{}, helpValue{}, command{},
        commandValue{};
    uint16_t flagBoxes = 0;
};

class ButtonTest : public TKindTest {
protected:
    // Fills the open "Add/Edit Button" and confirms with Enter.
    void Fill(const ButtonEntry& e) {
        // The calls follow the order in which the dialog inserted its fields, since each one works
        // on the field that has the focus. The two combo boxes get no call of their own. A field
        // added to the dialog needs its call at the matching place here, or the later answers land
        // in the wrong fields.
        Field(e.text);
        Field(e.width);
        Field(e.helpContext);
        Field(e.helpValue);
        Field(e.command);
        Field(e.commandValue);
        // Bit i of flagBoxes stands for box i, and 4 is the number of boxes in the cluster.
        Boxes(e.flagBoxes, 4);
        term.PushKey(kbEnter);
    }
    TProtoButton* Add(const ButtonEntry& e) {
        // The command and the keys are queued in one step, so the keys are already waiting when
        // the dialog opens.
        app.RunSteps({[&] {
            app.Post(cmAddButton);
            Fill(e);
        }});
        // Callers check the result for null before they use it.
        return Front<TProtoButton>();
    }
    // The copy for a resource file; the caller owns it.
    std::unique_ptr<TButton> Copy(TProtoButton* b) {
        // The button is asked by a broadcast that carries it as the info pointer; the view that
        // handles the message comes back as the result.
        auto* v = static_cast<TView*>(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy, b));
        EXPECT_NE(v, nullptr);
        // typeid asks for exactly TButton: a resource file must not hold the design-time class,
        // and a cast alone would let a derived class pass.
        EXPECT_EQ(typeid(*v), typeid(TButton));
        return std::unique_ptr<TButton>(static_cast<TButton*>(v));
    }
    // The statement line of b's code (its first line).
    std::string Statement(TProtoButton* b) {
        std::string code = Code(b);
        // Further lines set the help context and insert the control, so the cut at the first line
        // break keeps them out of the comparison.
        return code.substr(0, code.find("\r\n"));
    }
};

TEST_F(ButtonTest, ThePropertyDialogAsTabled) {
    std::unique_ptr<TDialog> d(BuildPropertyDialog(TProtoButton::DialogTable()));
    EXPECT_EQ(d->Title, "Add/Edit Button");
    EXPECT_EQ(d->GetBounds(), TRect(17, 1, 60, 22));
    // The last number of a label row is the index of the view it is linked to: "~C~ommand" has 9,
    // the input line in row 9 of this table, counted from 0.
    ExpectLayout(*d, {
                         {typeid(TInputLine), TRect(3, 3, 29, 4), "", 24, 0, 0},
                         {typeid(TLabel), TRect(2, 2, 14, 3), "Button ~T~ext", 0},
                         {typeid(TNumInputLine), TRect(3, 6, 29, 7), "", 0, 26, 19},
                         {typeid(TLabel), TRect(2, 5, 15, 6), "Button ~W~idth", 2},
                         {typeid(TInputLine), TRect(3, 9, 29, 10), "", 24, 0, 15},
                         {typeid(TLabel), TRect(2, 8, 15, 9), "~H~elp context", 4},
                         {typeid(TNumInputLine), TRect(30, 9, 37, 10), "", 0, 65535, 15},
                         {typeid(TLabel), TRect(29, 8, 35, 9), "Value", 6},
                         {typeid(TComboBox), TRect(37, 9, 40, 10), "", 0, 0, 0},
                         {typeid(TInputLine), TRect(3, 12, 29, 13), "", 24, 0, 18},
                         {typeid(TLabel), TRect(2, 11, 10, 12), "~C~ommand", 9},
                         {typeid(TNumInputLine), TRect(30, 12, 37, 13), "", 0, 65535, 18},
                         {typeid(TComboBox), TRect(37, 12, 40, 13), "", 0, 0, 0},
                         {typeid(TLabel), TRect(29, 11, 35, 12), "Value", 11},
                         {typeid(TCheckBoxes), TRect(5, 15, 22, 19), "", 0, 0, 0},
                         {typeid(TLabel), TRect(4, 14, 10, 15), "~F~lags", 14},
                         {typeid(TButton), TRect(26, 15, 36, 17), "Cancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(26, 18, 36, 20), "O~K~", cmOK, bfDefault},
                     });
    // Indices here are the row numbers of the table above, so inserting a row shifts the ones used
    // below. The command's combo box is 12, not 13, because it comes before its "Value" label.
    std::vector<TView*> views = InsertionOrder(*d);
    EXPECT_EQ(d->Current, views[0]) << "the text has the focus";
    auto* help = static_cast<TComboBox*>(views[8]);
    // Each combo box serves two fields: Link is the line for the name, ValueLink the one for its
    // number.
    EXPECT_EQ(help->Link, views[4]);
    EXPECT_EQ(help->ValueLink, views[6]);
    EXPECT_EQ(help->Names, Design().HelpCtxNames());
    auto* command = static_cast<TComboBox*>(views[12]);
    EXPECT_EQ(command->Link, views[9]);
    EXPECT_EQ(command->ValueLink, views[11]);
    EXPECT_EQ(command->Names, Design().CommandNames());
    auto* flags = static_cast<TCheckBoxes*>(views[14]);
    ASSERT_EQ(flags->ItemCount(), 4);
    const char* items[] = {"bf~N~ormal", "bf~D~efault", "bf~L~eftJust", "bf~B~roadcast"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flags->ItemText(i), items[i]);
}

TEST_F(ButtonTest, TheDialogProposesTheDefaults) {
    app.RunSteps({
        [&] { app.Post(cmAddButton); },
        [&] {
            // The dialog lies at desktop (17,1), screen (17,2).
            EXPECT_EQ(RowAt(term, 2 + 6, 17 + 4, 2), "0 ") << term.Screen();
            // Row 2 + 9 is the dialog's row 9, and column 17 + 4 is one past the field's left edge
            // at 3, as an input line leaves its first column blank.
            EXPECT_EQ(RowAt(term, 2 + 9, 17 + 4, 11), "hcNoContext");
            EXPECT_EQ(RowAt(term, 2 + 12, 17 + 4, 8), "cmCancel");
            EXPECT_EQ(RowAt(term, 2 + 12, 17 + 31, 2), "11");
            term.PushKey(kbEsc);
        },
    });
    // After Esc the background is the first view of the design again, so nothing was inserted.
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
    EXPECT_FALSE(Design().DesignModified());
}

TEST_F(ButtonTest, AddPlacesAnInertButtonAtItsStartUnselected) {
    TProtoButton* b = Add({.text = "~O~k", .flagBoxes = 2});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(b->Origin, (TPoint{20, 19}));
    EXPECT_EQ(b->Size, (TPoint{8, 2})) << "the text's length with its tildes, plus 4";
    EXPECT_EQ(b->Command, cmInertButton);
    // Boxes value 2 has bit 1 set, the second box, bfDefault.
    EXPECT_EQ(b->Flags, bfDefault);
    EXPECT_FALSE(b->AmDefault) << "never drawn as the default button";
    EXPECT_EQ(b->Title, "~O~k");
    EXPECT_TRUE(b->GetState(sfActive));
    EXPECT_FALSE(b->GetState(sfSelected));
    // Copy reaches the button by broadcast; without this bit in the mask cmMakeCopy would go
    // unanswered.
    EXPECT_TRUE(b->EventMask & evBroadcast);
    EXPECT_NE(Design().ProtoDialog()->Current, b);
    // Screen rows are one more than design rows, columns are the same: design row 19 is read at
    // row 20, and "Ok" starts at column 20 + 3 = 23.
    EXPECT_EQ(RowAt(term, 20, 20, 8).find("Ok"), 3u) << term.Screen();
}

// Selecting another button hands the default role around among framework
// buttons (cmGrabDefault, cmReleaseDefault); a button under design takes
// no part in that, while designing or in a trial.
TEST_F(ButtonTest, ABfDefaultButtonIsNeverDrawnAsTheDefaultOne) {
    TProtoButton* a = Add({.text = "~O~K", .flagBoxes = 0x2});
    TProtoButton* b = Add({.text = "Other"});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    // If both colours were equal, the attribute checks below would pass whichever way the button
    // is drawn.
    ASSERT_NE(d->MapColor(10), d->MapColor(11)) << "normal and default texts differ";
    // "OK" in the body of columns 20 to 26: 'K' at column 24 of design row 19.
    const int kx = 24, ky = 19 + 1;
    // Both buttons were added at (20,19), so the second covers the first until it is moved away.
    // The clicks then select b, a and b again.
    app.RunSteps({
        [&] { b->MoveTo(40, 10); },
        [&] {
            ASSERT_EQ(term.Char(kx, ky), 'K') << term.Screen();
            ASSERT_EQ(term.Attr(kx, ky), d->MapColor(10));
            ClickDesign(42, 10);
        },
        [&] {
            EXPECT_TRUE(b->GetState(sfSelected));
            ClickDesign(21, 19);
        },
        [&] {
            EXPECT_TRUE(a->GetState(sfSelected));
            ClickDesign(42, 10);
        },
    });
    EXPECT_FALSE(a->AmDefault);
    EXPECT_FALSE(b->AmDefault);
    EXPECT_EQ(term.Attr(kx, ky), d->MapColor(10)) << "drawn as a normal button";
    // The same check in a trial: F9 starts it, two Tabs move the focus, and the second F9 ends it.
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            term.PushKey(kbTab);
        },
        [&] { term.PushKey(kbTab); },
        [&] {
            EXPECT_FALSE(a->AmDefault) << "in a trial";
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_FALSE(a->AmDefault) << "after a trial";
    EXPECT_EQ(term.Attr(kx, ky), d->MapColor(10));
}

// An unset width stays at the proposed 0, which means the text decides: "~C~ancel" has 8
// characters with its tildes, and 8 + 4 = 12. Any other width is taken as it is, even when it is
// too small for the text: 18 characters would give 22, but 5 is used.
TEST_F(ButtonTest, TheWidthComesFromTheFieldOrTheText) {
    struct Case {
        const char* name;
        ButtonEntry entry;
        int16_t width;
    } cases[] = {
        {"tildes count", {.text = "~C~ancel"}, 12},
        {"width 26 whatever the text", {.text = "~C~ancel", .width = "26"}, 26},
        {"empty text", {.text = ""}, 4},
        {"a width of one's own", {.text = "A rather long text", .width = "5"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProtoButton* b = Add(c.entry);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Size.X, c.width);
        EXPECT_EQ(b->Size.Y, 2);
        // The next case adds its button at the same starting place, so this one goes first.
        delete b;
    }
}

TEST_F(ButtonTest, AnEmptyTextGivesAnEmptyButton) {
    TProtoButton* b = Add({.text = ""});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Title, "");
    // Drawn: a body of blanks in front of the shadow, on row 19 of the design.
    EXPECT_EQ(RowAt(term, 20, 20, 3), "   ") << term.Screen();
    EXPECT_NE(term.Char(20, 20), 0xB0);
    // The right edge is 20 + 4 = 24 and the bottom 19 + 2 = 21. The command and flags were left
    // unset, hence cmCancel and bfNormal.
    EXPECT_EQ(Statement(b), "control = new TButton(TRect(20,19,24,21), \"\", cmCancel, bfNormal);");
}

TEST_F(ButtonTest, QuotesInTheTextAreEscapedOnlyInTheCode) {
    TProtoButton* b = Add({.text = "Say \"hi\""});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Title, "Say \"hi\"") << "taken as typed";
    // Eight characters with the quotes, plus 4. The backslashes exist just in the generated code
    // and do not widen the button.
    EXPECT_EQ(b->Size.X, 12);
    EXPECT_EQ(Statement(b),
              "control = new TButton(TRect(20,19,32,21), \"Say \\\"hi\\\"\", cmCancel, bfNormal);");
}

// The bfNormal box adds no bit: 0x1 gives flags 0 like 0x0, and 0x3 gives bfDefault alone. In the
// text bfNormal appears when neither bfDefault nor bfLeftJust is set, so 0x8 reads
// "bfBroadcast+bfNormal". Names are written in the order broadcast, default, left-justified.
TEST_F(ButtonTest, EveryFlagsText) {
    struct Case {
        uint16_t boxes;  // bit 0 bfNormal, 1 bfDefault, 2 bfLeftJust, 3 bfBroadcast
        uint8_t flags;
        const char* text;
    } cases[] = {
        {0x0, 0, "bfNormal"},
        {0x1, 0, "bfNormal"},
        {0x3, bfDefault, "bfDefault"},
        {0x4, bfLeftJust, "bfLeftJust"},
        {0x6, bfDefault | bfLeftJust, "bfDefault+bfLeftJust"},
        {0xE, bfDefault | bfLeftJust | bfBroadcast, "bfBroadcast+bfDefault+bfLeftJust"},
        {0x8, bfBroadcast, "bfBroadcast+bfNormal"},
        {0xA, bfDefault | bfBroadcast, "bfBroadcast+bfDefault"},
        {0xC, bfLeftJust | bfBroadcast, "bfBroadcast+bfLeftJust"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TProtoButton* b = Add({.text = "B", .command = "cmOK", .flagBoxes = c.boxes});
        ASSERT_NE(b, nullptr);
        // The record keeps the boxes as they were checked, so 0x0 and 0x1 remain different here
        // although their flags are equal.
        EXPECT_EQ(int(b->Props.FlagBoxes), c.boxes);
        EXPECT_EQ(b->Flags, c.flags);
        EXPECT_EQ(Statement(b), "control = new TButton(TRect(20,19,25,21), \"B\", cmOK, " +
                                    std::string(c.text) + ");");
        EXPECT_EQ(Copy(b)->Flags, c.flags);
        delete b;
    }
}

TEST_F(ButtonTest, ACommandFromTheListGoesIntoTheCodeAndTheCopy) {
    // The four Field calls pass text, width, help context and help value, which leaves the focus
    // on the command line. Each later step looks at the screen after the keys of the step before
    // have been handled.
    app.RunSteps({
        [&] {
            app.Post(cmAddButton);
            Field("Yes");
            Field(std::nullopt);
            Field(std::nullopt);
            Field(std::nullopt);
            term.PushText("*");  // the command list, on cmCancel
        },
        [&] {
            EXPECT_TRUE(term.Contains("cmDefault")) << term.Screen();
            // cmCancel, cmDefault, cmNo, cmOK, cmYes
            for (int i = 0; i < 4; ++i) term.PushKey(kbDown);
            // This Enter takes the entry from the list; the one in the next step confirms the
            // dialog.
            term.PushKey(kbEnter);
        },
        [&] {
            // The trailing blank shows that nothing of the longer "cmCancel" is left behind.
            EXPECT_EQ(RowAt(term, 2 + 12, 17 + 4, 6), "cmYes ") << term.Screen();
            EXPECT_EQ(RowAt(term, 2 + 12, 17 + 31, 3), "12 ");
            term.PushKey(kbEnter);
        },
    });
    TProtoButton* b = Front<TProtoButton>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Props.CommandName.Get(), "cmYes");
    EXPECT_EQ(int(b->Props.CommandValue), 12);
    // The chosen command lives in the record; the view under design keeps the inert one, and the
    // copy below gets the real 12.
    EXPECT_EQ(b->Command, cmInertButton);
    EXPECT_EQ(Statement(b), "control = new TButton(TRect(20,19,27,21), \"Yes\", cmYes, bfNormal);");
    EXPECT_EQ(Copy(b)->Command, 12);
}

TEST_F(ButtonTest, ACommandTypedByHandKeepsItsOwnValue) {
    TProtoButton* b = Add({.text = "~G~o",
                           .helpContext = "hcGo",
                           .helpValue = "300",
                           .command = "cmGoAhead",
                           .commandValue = "1000",
                           .flagBoxes = 0x2});
    ASSERT_NE(b, nullptr);
    // The code carries the names hcGo and cmGoAhead and not their numbers; the numbers 300 and
    // 1000 show up in the copy.
    EXPECT_EQ(Code(b),
              "control = new TButton(TRect(20,19,28,21), \"~G~o\", cmGoAhead, bfDefault);\r\n"
              "control->helpCtx = hcGo;\r\n"
              "dlg->insert(control);\r\n\r\n");
    std::unique_ptr<TButton> copy = Copy(b);
    EXPECT_EQ(copy->Command, 1000);
    EXPECT_EQ(copy->HelpCtx, 300);
    EXPECT_EQ(copy->Flags, bfDefault);
    EXPECT_TRUE(copy->AmDefault) << "a default copy is a default button";
    EXPECT_EQ(copy->Title, "~G~o");
    EXPECT_EQ(copy->GetBounds(), TRect(20, 19, 28, 21));
    // Asked about another view, the button does not answer.
    EXPECT_EQ(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy,
                      Design().ProtoDialog()->Background),
              nullptr);
}

TEST_F(ButtonTest, PressingItDoesNothingWhileDesigningOrTrying) {
    TProtoButton* b = Add({.text = "~Q~uit", .command = "cmQuit", .commandValue = "1"});
    ASSERT_NE(b, nullptr);
    // Adding the button marked the design as modified. Clearing the mark lets the last check prove
    // that selecting, trying and pressing leave the design unchanged.
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { ClickDesign(23, 19); },
        [&] {
            EXPECT_TRUE(b->GetState(sfSelected)) << "a click selects it";
            term.PushKey(kbF9);
        },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            EXPECT_EQ(Design().ProtoDialog()->Current, b);
            // Space presses the focused button. Its record says cmQuit, but the view sends its
            // inert command, so the program and the trial go on.
            term.PushText(" ");  // pressed
        },
        [&] {
            EXPECT_TRUE(Design().TryMode()) << "the trial goes on";
            ClickDesign(23, 19);
        },
        [&] {
            EXPECT_TRUE(Design().TryMode());
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_EQ(Front<TProtoButton>(), b);
    EXPECT_FALSE(Design().DesignModified());
}

// With the width left at 0 the text decides again: "Hello" gives 5 + 4 = 9, not the 14 set by the
// resize. A typed 20 is taken directly.
TEST_F(ButtonTest, EditAfterAResizeTakesTheWidthFromTheRecordAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> width;
        int16_t expected;
    } cases[] = {{"from the text", std::nullopt, 9}, {"from the width", "20", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProtoButton* b = Add({.text = "Hello"});
        ASSERT_NE(b, nullptr);
        // Changes the view's size but not the width in the record, so the two disagree when the
        // dialog opens.
        b->GrowTo(14, 3);
        app.RunSteps({
            [&] { ClickDesign(21, 19); },
            [&] {
                ASSERT_TRUE(b->GetState(sfSelected));
                // Cleared after the click and before F7, so that the mark checked below comes from
                // the edit.
                Design().SetDesignModified(false);
                term.PushKey(kbF7);
                Field(std::nullopt);
                Field(c.width);
                term.PushKey(kbEnter);
            },
        });
        EXPECT_EQ(b->Size, (TPoint{c.expected, 3})) << "the height stays";
        EXPECT_TRUE(Design().DesignModified());
        EXPECT_TRUE(b->GetState(sfSelected));
        delete b;
    }
}

TEST_F(ButtonTest, AnEditCancelledCountsButLowMemoryDoesNot) {
    TProtoButton* b = Add({.text = "Hello"});
    ASSERT_NE(b, nullptr);
    const char* message = "Insufficient memory for this";
    app.RunSteps({
        [&] { ClickDesign(21, 19); },
        [&] {
            // Cleared so that the mark found after Esc can come from nothing but the cancelled
            // edit.
            Design().SetDesignModified(false);
            term.PushKey(kbF7);
        },
        [&] {
            EXPECT_TRUE(term.Contains("Add/Edit Button"));
            term.PushKey(kbEsc);
        },
    });
    EXPECT_TRUE(Design().DesignModified()) << "a cancelled edit counts";
    // From here on the program reports too little memory instead of opening the property dialog,
    // for Edit as well as for Add.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { term.PushKey(kbF7); },
        [&] {
            // The button is still selected from the first run of steps, so F7 has something to
            // edit.
            EXPECT_TRUE(term.Contains(message)) << term.Screen();
            EXPECT_FALSE(term.Contains("Add/Edit"));
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_FALSE(term.Contains(message)) << "shown once";
            app.Post(cmAddButton);
        },
        [&] {
            EXPECT_TRUE(term.Contains(message));
            term.PushKey(kbEnter);
        },
    });
    EXPECT_FALSE(Design().DesignModified()) << "the button's one exception";
    EXPECT_EQ(b->Title, "Hello");
    // Had Add inserted a button, that one would now be in front.
    EXPECT_EQ(Front<TProtoButton>(), b) << "Add made nothing";
}

// A button at (3,5), 10x2, "~O~K" with command cmOK, only bfDefault checked
// and help context hcDragging (1), placed and stored as a design file holds
// it.
class ButtonGoldenTest : public ButtonTest {
protected:
    // The width of 10 overrides the 8 that the text would give. The button first appears at
    // (20,19) and is then moved, which makes its bounds (3,5,13,7).
    TProtoButton* AddGolden() {
        TProtoButton* b = Add({.text = "~O~K",
                               .width = "10",
                               .helpContext = "hcDragging",
                               .command = "cmOK",
                               .flagBoxes = 0x2});
        // A failed Add is handed on as null for the caller's ASSERT_NE to report.
        if (b != nullptr)
            b->MoveTo(3, 5);
        return b;
    }
    static std::vector<uint8_t> Stored(TView* v) {
        TMemoryStream s;
        s.Put(v);
        EXPECT_EQ(s.Status, stOk);
        // The bytes are copied out because the stream ends with this function.
        return std::vector<uint8_t>(s.Data().begin(), s.Data().end());
    }
};

TEST_F(ButtonGoldenTest, TheStatementMatchesTheGoldenFile) {
    TProtoButton* b = AddGolden();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Code(b), ReadGolden("button_ok.src"));
    EXPECT_TRUE(DataRecLines.empty()) << "a button has no dataRec member";
}

TEST_F(ButtonGoldenTest, TheStreamFormIsTheButtonThenTheRecord) {
    TProtoButton* b = AddGolden();
    ASSERT_NE(b, nullptr);
    std::vector<uint8_t> golden = GoldenBytes("button_ok.stream.hex");
    // 122 bytes in all, of which the last 89 are the record; the damage test below finds the
    // record by counting back from the end.
    ASSERT_EQ(golden.size(), 2u + 22u + 5u + 4u + 89u);
    // Compared as hex text, so that a mismatch prints readable bytes.
    EXPECT_EQ(Hex(Stored(b)), Hex(golden));

    TMemoryStream in(golden.data(), golden.size());
    TObject* o = in.Get();
    // Gives null both when nothing was read and when the object is of another class.
    auto* loaded = dynamic_cast<TProtoButton*>(o);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(loaded->Title, "~O~K");
    // The inert command must survive loading too, or a button from a saved design would act when
    // pressed.
    EXPECT_EQ(loaded->Command, cmInertButton);
    EXPECT_EQ(loaded->Flags, bfDefault);
    EXPECT_EQ(loaded->GetBounds(), TRect(3, 5, 13, 7));
    // Compares the whole record byte by byte, including whatever lies behind the end of its
    // shorter strings.
    EXPECT_EQ(std::memcmp(&loaded->Props, &b->Props, sizeof b->Props), 0);
    EXPECT_EQ(Stored(loaded), golden) << "stored again, the same bytes";
    delete loaded;
}

TEST_F(ButtonGoldenTest, ACutOrDamagedStreamYieldsNothing) {
    std::vector<uint8_t> golden = GoldenBytes("button_ok.stream.hex");
    ASSERT_FALSE(golden.empty());
    // Tries each length from 0 to one byte short of the whole; the full length is left out because
    // it must load.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        TMemoryStream in(golden.data(), cut);
        TObject* o = in.Get();
        EXPECT_EQ(o, nullptr) << cut;
        // Does nothing for the expected null, and frees the object if one was returned after all.
        delete o;
    }
    // A width beyond 26 and a command value beyond 65535 are no record the
    // dialog could have made.
    const size_t props = golden.size() - 89;
    struct Damage {
        size_t offset;
        uint8_t byte;
    } damages[] = {{props + 25, 27}, {props + 85, 1}, {props + 56, 1}};
    for (const Damage& d : damages) {
        // A fresh copy for each case, so that exactly one byte is wrong at a time.
        std::vector<uint8_t> bad = golden;
        bad[d.offset] = d.byte;
        TMemoryStream in(bad.data(), bad.size());
        TObject* o = in.Get();
        EXPECT_EQ(o, nullptr) << d.offset;
        // The length is still right, so the refusal comes from checking the values and not from
        // running out of data. The stream has to report it as well as return null.
        EXPECT_NE(in.Status, stOk);
        delete o;
    }
}

}  // namespace
