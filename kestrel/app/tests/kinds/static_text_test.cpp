// TProtoStaticText: Add and Cancel, Add and OK through its property dialog,
// Edit, the width rule, the look, the generated statement against golden
// files, the 289-byte stream form against golden bytes, and low memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "design_app.h"
#include "dialog_layout.h"
#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/design_state.h"
#include "kestrel/num_input_line.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/source_file.h"
#include "kf/test_files.h"
#include "tv/button.h"
#include "tv/file_streams.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/stream_rec.h"

namespace {

// Tests the designer's static text from its property dialog to its generated code and its stream
// form. The fixture installs a fake terminal, runs the application on it and types entries into
// the dialog; the resulting control is then checked as an object, on the screen and against golden
// files read from the test data directory. Adding and editing have to run inside a RunSteps step,
// because they only queue input. The stream tests register the type first, and conflicting
// registrations are tried in a separate process because the registry is shared by the whole
// program.
std::string ReadFile(const std::string& name) {
    return kf::test::ReadFile(std::string(KESTREL_CONTROLS_TEST_DATA) + "/" + name);
}

// Returns void because the ASSERT macros need it. Registering twice here also means that tests can
// call this in any order.
void RegisterOnce() {
    const TControlKind* kind = KindForAddCommand(cmAddStaticText);
    ASSERT_NE(kind, nullptr);
    kind->Register();
    kind->Register();  // a second call does nothing
    const TStreamRec* rec = FindStreamRec(otProtoStaticText);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(*rec->Type, typeid(TProtoStaticText));
}

// The text is typed in every case, so an empty one clears the field, while the other three keep
// the dialog's value when empty.
struct Entry {
    std::string text;
    std::string width;   // empty: keep the field's value
    std::string height;  // empty: keep
    std::string className;
};

class StaticTextTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so a low-memory test would otherwise make the
    // tests after it fail too.
    ~StaticTextTest() override { unsetenv("KESTREL_LOW_MEMORY"); }

    // Types the entries into the open property dialog and confirms with
    // Enter (the default button).
    void Fill(const Entry& e) {
        // The text field has the focus when the dialog opens, and in an edit it still holds the
        // old text, which has to be cleared first.
        term.PushKey(kbCtrlY);
        term.PushText(e.text);
        term.PushKey(kbTab);
        // Only the typing is skipped for an empty entry, not the Tab, so the following entries
        // still land in their own fields. Typing into a field just entered replaces its value: a
        // height of 1 becomes 2, not 12.
        if (!e.width.empty())
            term.PushText(e.width);
        term.PushKey(kbTab);
        if (!e.height.empty())
            term.PushText(e.height);
        term.PushKey(kbTab);
        if (!e.className.empty())
            term.PushText(e.className);
        term.PushKey(kbEnter);
    }
    // Queues the command and the keys and returns at once; the control exists only after the step
    // that calls this has been run.
    void Add(const Entry& e) {
        app.Post(cmAddStaticText);
        Fill(e);
    }
    // The frontmost control of the design, or nil when it has none.
    TProtoStaticText* Front() const {
        // With no control in the design, First() gives the background, and the cast turns that
        // into null.
        return dynamic_cast<TProtoStaticText*>(Design().ProtoDialog()->First());
    }
    // Closes the sink before taking the captured text, so the statement is complete.
    static std::string Code(TProtoStaticText* t) {
        TSourceFile sink;
        sink.CaptureInMemory();
        t->WriteCode(sink);
        sink.Close();
        return sink.Captured;
    }

    FakeTerminal term{80, 25};
    // Members are initialised in the order they are declared, so the terminal is installed before
    // the application is constructed. The flag exists only to run Install at that point.
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

TEST(StaticTextDialog, ControlsInInsertionOrderAsTabled) {
    std::unique_ptr<TDialog> d(NewStaticTextDialog());
    EXPECT_EQ(d->Title, "Add/Edit Static Text");
    EXPECT_EQ(d->GetBounds(), TRect(19, 1, 59, 19));
    ExpectLayout(*d, {
                         {typeid(TInputLine), TRect(5, 3, 35, 4), "", 255, 0, 0},
                         {typeid(TLabel), TRect(17, 2, 22, 3), "~T~ext", 0},
                         {typeid(TNumInputLine), TRect(5, 6, 35, 7), "", 0, 80, 20},
                         {typeid(TLabel), TRect(13, 5, 25, 6), "Field ~w~idth", 2},
                         {typeid(TNumInputLine), TRect(5, 9, 35, 10), "", 1, 50, 20},
                         {typeid(TLabel), TRect(13, 8, 26, 9), "Field ~h~eight", 4},
                         {typeid(TInputLine), TRect(5, 12, 35, 13), "", 24, 0, 17},
                         {typeid(TLabel), TRect(12, 11, 25, 12), "C~l~ass Name", 6},
                         {typeid(TButton), TRect(5, 14, 15, 16), "~C~ancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(24, 14, 34, 16), "O~k~", cmOK, bfDefault},
                     });
    EXPECT_EQ(d->Current, InsertionOrder(*d)[0]) << "the text has the focus";
    // The fields fill the record in insertion order.
    size_t data = 0;
    // The dialog's data is copied field after field into one record, so the sizes must add up to
    // it exactly. A field of another size would shift those behind it.
    for (TView* v : InsertionOrder(*d)) data += v->DataSize();
    EXPECT_EQ(data, sizeof(TStaticTextProps));
}

TEST_F(StaticTextTest, ThePropertyDialogAsLaidOut) {
    app.RunSteps({
        [&] { app.Post(cmAddStaticText); },
        [&] {
            // The dialog lies at desktop (19,1), screen (19,2).
            EXPECT_EQ(term.Find("Add/Edit Static Text").Y, 2) << term.Screen();
            // Each position is the dialog's corner, screen (19,2), plus the control's place within
            // the dialog, plus one column because the text is drawn one cell in. "Text" is thus at
            // 19 + 17 + 1 = 37 on row 4.
            struct Where {
                const char* text;
                int x, y;
            } where[] = {
                {"Text", 19 + 17 + 1, 2 + 2},         {"Field width", 19 + 13 + 1, 2 + 5},
                {"Field height", 19 + 13 + 1, 2 + 8}, {"Class Name", 19 + 12 + 1, 2 + 11},
                {"TStaticText", 19 + 5 + 1, 2 + 12},
            };
            for (const Where& w : where)
                EXPECT_EQ(RowAt(term, w.y, w.x, int(std::strlen(w.text))), w.text) << w.text;
            // The buttons' row, each inside its bounds.
            TPoint cancel = term.Find("Cancel"), ok = term.Find("Ok");
            EXPECT_EQ(cancel.Y, 2 + 14);
            EXPECT_EQ(ok.Y, 2 + 14);
            // The caption must lie wholly inside its button: Cancel spans columns 24 to 33 of the
            // screen, and its six letters may not run past them.
            EXPECT_TRUE(cancel.X > 19 + 5 && cancel.X + 6 <= 19 + 15) << cancel.X;
            EXPECT_TRUE(ok.X > 19 + 24 && ok.X + 2 <= 19 + 34) << ok.X;
            // The defaults are 0 for the width, which means as wide as the text, and 1 for the
            // height. The blank after each digit shows that nothing else is in the field.
            EXPECT_EQ(RowAt(term, 2 + 6, 19 + 5 + 1, 2), "0 ");
            EXPECT_EQ(RowAt(term, 2 + 9, 19 + 5 + 1, 2), "1 ");
            term.PushKey(kbEsc);
        },
    });
}

TEST_F(StaticTextTest, AddThenCancelLeavesTheDesignUnchanged) {
    // Tries both ways out: Esc by key, and 0 as the mark for a mouse click on the Cancel button.
    for (uint16_t cancelKey : {kbEsc, uint16_t(0)}) {
        app.RunSteps({
            [&] { app.Post(cmAddStaticText); },
            [&] {
                if (cancelKey != 0) {
                    term.PushKey(cancelKey);
                } else {
                    TPoint c = term.Find("Cancel");
                    term.Click(c.X, c.Y);
                }
            },
        });
        // The background is a subview as well, so an empty design has it as its first one, not
        // null.
        EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_FALSE(term.Contains("Add/Edit"));
    }
}

// The width of 4 leaves out the two tildes, but the view draws them as they are: "~Name~" is cut
// to "~Nam", and the fifth cell already shows the dialog's background.
TEST_F(StaticTextTest, AddPlacesTheTextAtItsStartAndMarksTheDesignModified) {
    app.RunSteps({[&] { Add({"~Name~", "", "", ""}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(t->Origin, (TPoint{50, 5}));
    EXPECT_EQ(t->Size, (TPoint{4, 1})) << "the width leaves the tildes out";
    EXPECT_EQ(t->Text, "~Name~");
    EXPECT_TRUE(t->GetState(sfActive));
    EXPECT_TRUE(t->Options & ofSelectable);
    EXPECT_TRUE(t->EventMask & evBroadcast);
    // The designer switches these two bits on so that the control can be selected and reached by
    // broadcasts. The saved copies hold the control's own settings, without them.
    EXPECT_EQ(t->SavedOptions & ofSelectable, 0);
    EXPECT_EQ(t->SavedEventMask & evBroadcast, 0);
    EXPECT_EQ(t->Props.ClassName.Get(), "TStaticText");
    // The dialog under design lies at the desktop's origin, screen row 1.
    EXPECT_EQ(RowAt(term, 6, 50, 5), "~Nam\xB0");
    EXPECT_EQ(Code(t), ReadFile("static_text_tilde.src"));
}

// Each size follows from the entry. With no width given it is the number of characters as typed,
// so a backslash counts as one: the quoted text has 14 and the escapes have 22. An empty text
// still has a height of 1.
TEST_F(StaticTextTest, GeneratedStatementsMatchTheGoldenFiles) {
    struct Case {
        const char* name;
        Entry entry;
        TPoint size;
        const char* golden;
    } cases[] = {
        {"empty text", {"", "", "", ""}, {0, 1}, "static_text_empty.src"},
        {"wrapped within width and height",
         {"The quick brown fox jumps", "10", "3", ""},
         {10, 3},
         "static_text_wrapped.src"},
        {"quotes, backslash, own class",
         {"Say \"hi\" \\ bye", "", "", "TMyText"},
         {14, 1},
         "static_text_quotes.src"},
        {"escapes a compiler would refuse beside one it takes",
         {"\\x \\400 \\u12 \\x41 ok\\n", "", "", ""},
         {22, 1},
         "static_text_escapes.src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.RunSteps({[&] { Add(c.entry); }});
        TProtoStaticText* t = Front();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Size, c.size);
        EXPECT_EQ(Code(t), ReadFile(c.golden));
        if (c.entry.text.empty()) {
            EXPECT_EQ(t->Text, "");
        }
        // Each case starts without the control of the one before.
        delete t;
    }
}

// The view covers rows 5 to 7 of the dialog, screen rows 6 to 8. Words are not split, short rows
// are filled with blanks, and row 9 below shows the background again.
TEST_F(StaticTextTest, ATextLongerThanItsWidthWrapsWithinItsHeight) {
    app.RunSteps({[&] { Add({"The quick brown fox jumps", "10", "3", ""}); }});
    EXPECT_EQ(RowAt(term, 6, 50, 10), "The quick ");
    EXPECT_EQ(RowAt(term, 7, 50, 10), "brown fox ");
    EXPECT_EQ(RowAt(term, 8, 50, 10), "jumps     ");
    EXPECT_EQ(RowAt(term, 9, 50, 10), std::string(10, '\xB0'));
}

// The first two cases are refused on Enter and the last one on Tab, so a bad number is caught on
// leaving the field as well as on OK. After the message the same dialog must still be open.
TEST_F(StaticTextTest, OutOfRangeSizesStayInsideTheDialog) {
    struct Case {
        std::vector<uint16_t> keys;  // after the text "x"
        const char* message;
    } cases[] = {
        {{kbTab, '8', '1', kbEnter}, "Value not within range 0 to 80"},
        {{kbTab, kbTab, '0', kbEnter}, "Value not within range 1 to 50"},
        {{kbTab, kbTab, '5', '1', kbTab}, "Value not within range 1 to 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        app.RunSteps({
            [&] {
                app.Post(cmAddStaticText);
                term.PushText("x");
                for (uint16_t k : c.keys) {
                    // Plain characters are below 0x100, and key codes such as kbTab and kbEnter
                    // are above it, so one list can hold both.
                    if (k < 0x100)
                        term.PushText(std::string(1, char(k)));
                    else
                        term.PushKey(k);
                }
            },
            [&] {
                EXPECT_TRUE(term.Contains(c.message)) << term.Screen();
                term.PushKey(kbEnter);
            },
            [&] {
                EXPECT_TRUE(term.Contains("Add/Edit Static Text"));
                EXPECT_FALSE(term.Contains(c.message));
                term.PushKey(kbEsc);
            },
        });
        EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
        EXPECT_FALSE(Design().DesignModified());
    }
}

// Opening the editor already counts as a change, even if it is cancelled.
TEST_F(StaticTextTest, EditCancelledKeepsTheControlButMarksTheDesign) {
    app.RunSteps({[&] { Add({"Hello", "", "", ""}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { term.Click(50, 6); },  // selects it
        [&] {
            EXPECT_TRUE(t->GetState(sfSelected));
            // Cleared again after the click, so that the mark seen at the end comes from the edit
            // and not from selecting the control.
            Design().SetDesignModified(false);
            term.PushKey(kbF7);
        },
        [&] {
            EXPECT_TRUE(term.Contains("Add/Edit Static Text"));
            EXPECT_TRUE(term.Contains("Hello"));
            term.PushKey(kbEsc);
        },
    });
    EXPECT_EQ(t->Text, "Hello");
    EXPECT_EQ(t->Size, (TPoint{5, 1}));
    EXPECT_TRUE(Design().DesignModified());
}

TEST_F(StaticTextTest, EditConfirmedShowsTheNewTextAtOnce) {
    app.RunSteps({[&] { Add({"Hello", "", "", ""}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    app.RunSteps({
        [&] { term.Click(50, 6); },
        [&] {
            Design().SetDesignModified(false);
            term.PushKey(kbF7);
            // The width is left at its stored 0, so the control grows with its text from 5 to 11
            // columns, while the typed height of 2 replaces the 1.
            Fill({"Goodbye all", "", "2", ""});
        },
    });
    EXPECT_EQ(t->Text, "Goodbye all");
    EXPECT_EQ(t->Size, (TPoint{11, 2}));
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_TRUE(t->GetState(sfSelected));
    EXPECT_EQ(RowAt(term, 6, 50, 11), "Goodbye all");
    EXPECT_EQ(t->Props.FieldHeight, 2);
}

TEST_F(StaticTextTest, TheSelectedTextIsDrawnInTheLabelSelectedColour) {
    app.RunSteps({[&] { Add({"Hi", "", "", ""}); }, [&] { Add({"There", "", "", ""}); }});
    TProtoStaticText* there = Front();
    ASSERT_NE(there, nullptr);
    // Both texts are added at the same place and would cover each other. Moved to row 8, this one
    // is drawn and clicked on screen row 9, and "Hi" stays on row 6.
    there->MoveTo(50, 8);
    uint8_t normal = Design().ProtoDialog()->MapColor(7), lit = Design().ProtoDialog()->MapColor(8);
    // If the two colours were equal, the checks below would prove nothing.
    ASSERT_NE(normal, lit);
    app.RunSteps({
        [&] { term.Click(51, 6); },  // "Hi"
        [&] {
            EXPECT_EQ(term.Attr(50, 6), lit);
            EXPECT_EQ(term.Attr(50, 9), normal);
            term.Click(52, 9);  // "There"
        },
        [&] {
            EXPECT_EQ(term.Attr(50, 6), normal);
            EXPECT_EQ(term.Attr(50, 9), lit);
        },
    });
}

TEST_F(StaticTextTest, LowMemoryShowsTheMessageOnceAndChangesNothing) {
    app.RunSteps({[&] { Add({"Hello", "", "", ""}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    // The box wraps the message "Insufficient memory for this operation."
    const char* message = "Insufficient memory for this";
    // Set only after the first text has been added, since that add must still succeed.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { app.Post(cmAddStaticText); },
        [&] {
            EXPECT_TRUE(term.Contains(message));
            EXPECT_FALSE(term.Contains("Add/Edit"));
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_FALSE(term.Contains(message)) << "shown once";
            EXPECT_FALSE(term.Contains("Add/Edit"));
        },
    });
    EXPECT_EQ(Front(), t);
    // The next view behind the first is the background, so there is still exactly one control.
    EXPECT_EQ(Design().ProtoDialog()->First()->NextView(), Design().ProtoDialog()->Background);
    EXPECT_FALSE(Design().DesignModified());
    // Edit changes nothing, but counts as an edit.
    app.RunSteps({
        [&] { term.Click(50, 6); },
        [&] { term.PushKey(kbF7); },
        [&] {
            EXPECT_TRUE(term.Contains(message));
            term.PushKey(kbEnter);
        },
        [&] { EXPECT_FALSE(term.Contains(message)); },
    });
    EXPECT_EQ(t->Text, "Hello");
    EXPECT_TRUE(Design().DesignModified());
}

// Saves a control while its designer bits are off, as during a trial, and compares the bytes with
// the golden file. The stored form must not depend on the mode in which the design was saved.
TEST_F(StaticTextTest, StreamFormIsThePlainStaticTextThenTheRecord) {
    RegisterOnce();
    app.RunSteps({[&] { Add({"~Name~", "", "", ""}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    // Try mode had cleared ofSelectable when the design was saved.
    Message(Design().ProtoDialog(), evBroadcast, cmTryStart, nullptr);
    EXPECT_EQ(t->Options & ofSelectable, 0);
    TMemoryStream s;
    s.Put(t);
    ASSERT_EQ(s.Status, stOk);
    std::string golden = ReadFile("static_text_tilde.stream");
    // 320 bytes: the type word, the view's part of 22, the text as one length byte and six
    // characters, and the record of 289.
    ASSERT_EQ(golden.size(), 2u + 22u + 7u + 289u);
    EXPECT_EQ(std::string(s.Data().begin(), s.Data().end()), golden);
    // Store leaves the designer's bits set, whatever they were before.
    EXPECT_TRUE(t->Options & ofSelectable);
    EXPECT_TRUE(t->EventMask & evBroadcast);

    TMemoryStream in(golden.data(), golden.size());
    TObject* o = in.Get();
    auto* loaded = dynamic_cast<TProtoStaticText*>(o);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(loaded->Text, "~Name~");
    EXPECT_EQ(loaded->Size, (TPoint{4, 1}));
    EXPECT_TRUE(loaded->Options & ofSelectable);
    EXPECT_TRUE(loaded->EventMask & evBroadcast);
    // A loaded control gets its designer bits again, and the saved copies keep what it had without
    // them, so broadcasts are absent from this mask.
    EXPECT_EQ(loaded->SavedOptions, 0);
    EXPECT_EQ(loaded->SavedEventMask, evMouseDown | evKeyDown | evCommand);
    EXPECT_EQ(std::memcmp(&loaded->Props, &t->Props, sizeof t->Props), 0);
    delete loaded;
}

// The type is registered first, so that the reader fails on the missing bytes and not on an
// unknown type.
TEST_F(StaticTextTest, ACutStreamYieldsNothing) {
    RegisterOnce();
    std::string golden = ReadFile("static_text_tilde.stream");
    // The cuts fall in different parts: 1 splits the type word, 10 the view's part, and 40 is nine
    // bytes into the record, which starts at 31. The last one lacks a single byte.
    for (size_t cut : {size_t(1), size_t(10), size_t(40), golden.size() - 1}) {
        TMemoryStream in(golden.data(), cut);
        TObject* o = in.Get();
        EXPECT_EQ(o, nullptr) << cut;
        EXPECT_NE(in.Status, stOk) << cut;
        delete o;
    }
}

TEST_F(StaticTextTest, TheCopyForResourceFilesIsAPlainStaticText) {
    app.RunSteps({[&] { Add({"Copy me", "12", "2", "TMine"}); }});
    TProtoStaticText* t = Front();
    ASSERT_NE(t, nullptr);
    // The answer belongs to the caller, which deletes it below. It is a plain TStaticText even
    // though the entry names a class of its own, and 12 by 2 at (50,5) gives the bounds ending at
    // (62,7).
    auto* copy = static_cast<TView*>(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy, t));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(TStaticText));
    auto* st = static_cast<TStaticText*>(copy);
    EXPECT_EQ(st->Text, "Copy me");
    EXPECT_EQ(st->GetBounds(), TRect(50, 5, 62, 7));
    EXPECT_EQ(st->HelpCtx, 0);
    delete copy;
    // Asked about another view, nobody answers.
    EXPECT_EQ(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy,
                      Design().ProtoDialog()->Background),
              nullptr);
}

// A class that is not the designer's, for registrations that conflict.
class TImpostor : public TView {
public:
    using TView::TView;
};

// In a fresh copy of the test program whose registry already holds the
// conflicting record: exit code 3 when the registration refused it loudly.
void RegisterAgainst(const TStreamRec& conflicting) {
    // Stays outside the try block, so a failure of this first registration cannot pass for the
    // expected refusal.
    RegisterType(conflicting);
    try {
        KindForAddCommand(cmAddStaticText)->Register();
    } catch (const std::logic_error&) {
        // Ends the process at once with a code that only this path gives. If the conflict is
        // accepted, the exit code is 0 and the test fails.
        std::_Exit(3);
    }
    std::_Exit(0);
}

TEST(StaticTextDeathTest, ConflictingRegistrationsAreRefusedLoudly) {
    // In this style the child process starts the test program afresh, so the registry does not
    // hold what earlier tests registered.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RegisterAgainst(MakeStreamRec<TImpostor>(otProtoStaticText)),
                ::testing::ExitedWithCode(3), "")
        << "another class on 507";
    // The other direction of the conflict: the right class under a second number, where the case
    // above puts a second class under the right number.
    EXPECT_EXIT(RegisterAgainst(MakeStreamRec<TProtoStaticText>(600)), ::testing::ExitedWithCode(3),
                "")
        << "TProtoStaticText on another type";
}

}  // namespace
