// A design holding a button, an input line with its history and a label on
// the line, made through the menus and dialogs: its stream against the golden
// bytes, read back and written again to the same bytes, refused when cut at
// any byte or when its references between controls are damaged; saved with
// F2, loaded with F3, saved again to the same bytes and written as source
// against the golden file; a damaged design file leaves the design as it was.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_contents.h"
#include "kestrel/plain_copy.h"
#include "kestrel/proto_button.h"
#include "kestrel/proto_history.h"
#include "kestrel/proto_input_line.h"
#include "kestrel/proto_label.h"
#include "kind_test.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace {

// Builds one design through the dialogs and compares its stream, its files, its plain copy and its
// source with golden data. MakeDesign leaves the label, the history, the line, the button and the
// background in this order from the front. The stream names a control by its place in that order,
// counted from 1, with 0 for none, so the line is 3 and the history 2. That is why the order of
// the Adds matters as much as the positions. DesignFileTest adds a directory to work in and goes
// through the file prompts, while the other tests handle the bytes in memory.
class DesignStreamTest : public TKindTest {
protected:
    // The design of every_kind.hex, as a user makes it.
    void MakeDesign() {
        app.RunSteps({
            [&] {
                // Keys go to the fields in the dialog's order, and nullopt passes over a field
                // without typing, so its default stays.
                app.Post(cmAddButton);
                Field("~O~K");
                Field("10");
                Field(std::nullopt);
                Field(std::nullopt);
                Field("cmOK");  // its number comes from the list on leaving
                Field(std::nullopt);
                Boxes(0x2, 4);
                term.PushKey(kbEnter);
            },
            [&] {
                app.Post(cmAddInputLine);
                // The fields are the string width 30, the field width 20, the history ID 5 and the
                // field name. The ID other than 0 is what brings the history along with the line.
                Field("30");
                Field("20");
                Field("5");
                Field("Name");
                term.PushKey(kbEnter);
            },
        });
        // The history lies in front of its line, and the line in front of the button added
        // earlier, so the other two controls can be reached from the front view.
        auto* history = Front<TProtoHistory>();
        ASSERT_NE(history, nullptr);
        TProtoInputLine* line = history->Line();
        ASSERT_NE(line, nullptr);
        auto* button = dynamic_cast<TProtoButton*>(line->NextView());
        ASSERT_NE(button, nullptr);
        // The golden bytes hold these positions. The line is 20 wide and starts at 10, so a
        // history at 30 stands directly at its end.
        line->MoveTo(10, 3);
        history->MoveTo(30, 3);
        button->MoveTo(10, 6);
        // A label is added for the selected control, so the line is clicked first, at a point
        // inside its new place, and its state is checked before the command is posted.
        app.RunSteps({
            [&] { ClickDesign(11, 3); },
            [&] {
                ASSERT_TRUE(line->GetState(sfSelected));
                app.Post(cmAddLabel);
            },
            [&] { term.PushKey(kbEnter); },  // attached to the selected view
            [&] {
                Field("~N~ame:");
                term.PushKey(kbEnter);
            },
        });
        auto* label = Front<TProtoLabel>();
        ASSERT_NE(label, nullptr);
        label->MoveTo(2, 3);
        app.RunSteps({[&] {}});  // drawn as it stands
    }
    // Answers the open file-name prompt or file dialog titled title.
    void Answer(const std::string& title, const std::string& name) {
        EXPECT_TRUE(term.Contains(title)) << term.Screen();
        // Ctrl-Y empties the line first, so a name already offered there does not mix with the one
        // typed.
        term.PushKey(kbCtrlY);
        term.PushText(name);
        term.PushKey(kbEnter);
    }
    // A design file is these four bytes followed by the stream. The golden hex file holds the
    // stream alone, so offsets into a file are 4 higher than offsets into the stream.
    static std::vector<uint8_t> Signed(std::vector<uint8_t> stream) {
        stream.insert(stream.begin(), {0xCD, 0xAB, 0x34, 0x12});
        return stream;
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::string s = ReadAll(path);
        return std::vector<uint8_t>(s.begin(), s.end());
    }
};

// The same in a directory of its own.
class DesignFileTest : public DesignStreamTest {
protected:
    DesignFileTest() {
        // mkdtemp writes the name it chose over the X characters, so the template must be a
        // writable array and not a literal.
        char tmpl[] = "/tmp/kestrel-kinds-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~DesignFileTest() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(DesignFileTest, SavedLoadedSavedAgainAndWrittenAsSource) {
    MakeDesign();
    const std::string first = dir + "/first", second = dir + "/second";
    app.RunSteps({
        [&] { term.PushKey(kbF2); },
        [&] { Answer("Save as", first); },
    });
    std::vector<uint8_t> golden = Signed(GoldenBytes("every_kind.hex"));
    EXPECT_EQ(Hex(Bytes(first + ".DLG")), Hex(golden));
    EXPECT_FALSE(Design().DesignModified());
    // The design is emptied before loading, so the label found afterwards can only have come from
    // the file.
    app.RunSteps({
        [&] { app.Post(cmNew); },
        [&] { term.PushKey(kbF3); },
        [&] { Answer("Open a file", first + ".DLG"); },
    });
    auto* label = Front<TProtoLabel>();
    ASSERT_NE(label, nullptr) << "loaded";
    app.RunSteps({
        [&] { app.Post(cmSaveAs); },
        [&] { Answer("Save as", second); },
    });
    EXPECT_EQ(Hex(Bytes(second + ".DLG")), Hex(golden)) << "saved again, the same bytes";
    app.RunSteps({
        [&] { app.Post(cmWriteSource); },
        [&] { Answer("Save source code as", first); },
    });
    // The name was typed without an extension; the program adds .SRC here, as it added .DLG for
    // the designs.
    EXPECT_EQ(ReadAll(first + ".SRC"),
              ReadAll(std::string(KESTREL_SOURCE_GOLDEN) + "/every_kind.src"));
}

TEST_F(DesignFileTest, ADamagedLinkFailsTheLoadAndTheDesignStays) {
    std::vector<uint8_t> bad = Signed(GoldenBytes("every_kind.hex"));
    // This is byte 62 of the file, the 4 leading bytes included. The check for 3 below stops the
    // test if the layout has moved and another byte would be changed.
    const size_t labelLink = 4 + 2 + 22 + 2 + 2 + 22 + 8;  // as in every_kind.hex
    ASSERT_EQ(bad[labelLink], 3);
    bad[labelLink] = 2;  // the label on the history
    const std::string path = dir + "/bad.DLG";
    WriteAll(path, std::string(bad.begin(), bad.end()));
    app.RunSteps({
        [&] {
            // Puts a button into the design, so there is something that a failed load could lose.
            app.Post(cmAddButton);
            term.PushKey(kbEnter);
        },
    });
    TView* before = Design().ProtoDialog()->First();
    Design().SetDesignModified(false);
    app.RunSteps({
        [&] { term.PushKey(kbF3); },
        [&] { Answer("Open a file", path); },
        [&] {
            EXPECT_TRUE(term.Contains("Error reading file")) << term.Screen();
            term.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(Design().ProtoDialog()->First(), before) << "the design on screen stays";
    EXPECT_EQ(Design().DesignFileName(), "");
}

TEST_F(DesignStreamTest, TheStreamMatchesTheGoldenBytesAndReadsBackToThem) {
    MakeDesign();
    std::vector<uint8_t> golden = GoldenBytes("every_kind.hex");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Hex(DesignStream()), Hex(golden));

    TProtoDialog* loaded = ReadDesign(golden);
    ASSERT_NE(loaded, nullptr);
    // From here on the design is the loaded dialog, so Front and the second DesignStream look at
    // what was read, not at what MakeDesign built. The dialog is handed over and not deleted here.
    Design().ReplaceDialog(loaded, app.DeskTop);
    auto* label = Front<TProtoLabel>();
    ASSERT_NE(label, nullptr);
    auto* history = dynamic_cast<TProtoHistory*>(label->NextView());
    ASSERT_NE(history, nullptr);
    auto* line = dynamic_cast<TProtoInputLine*>(history->NextView());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(label->Link, line);
    EXPECT_EQ(history->Link, line);
    // The line and its history refer to each other, so both directions are checked after reading.
    EXPECT_EQ(line->History, history);
    EXPECT_EQ(line->MaxLen, 30);
    // A plain label or history cannot be selected in Turbo Vision. In a design both must be, or
    // the user could not pick them.
    EXPECT_TRUE(label->Options & ofSelectable);
    EXPECT_TRUE(history->Options & ofSelectable);
    EXPECT_TRUE(label->GetState(sfSelected));
    app.RunSteps({[&] {}});
    EXPECT_EQ(Hex(DesignStream()), Hex(golden)) << "saved again, the same bytes";
}

TEST_F(DesignStreamTest, ThePlainCopyLinksTheLabelAndTheHistoryToTheLinesCopy) {
    MakeDesign();
    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    ASSERT_NE(plain, nullptr);
    TButton* button = nullptr;
    TInputLine* line = nullptr;
    THistory* history = nullptr;
    TLabel* label = nullptr;
    int views = 0;
    for (TView* v = plain->First(); v != nullptr; v = v->NextView()) {
        ++views;
        // typeid names the exact class, so a design-time class left in the copy would match none
        // of the branches and its pointer would stay null.
        const TView& view = *v;
        if (typeid(view) == typeid(TButton))
            button = static_cast<TButton*>(v);
        else if (typeid(view) == typeid(TInputLine))
            line = static_cast<TInputLine*>(v);
        else if (typeid(view) == typeid(THistory))
            history = static_cast<THistory*>(v);
        else if (typeid(view) == typeid(TLabel))
            label = static_cast<TLabel*>(v);
    }
    ASSERT_NE(button, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(history, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(views, 5) << "the four controls and the frame";
    EXPECT_EQ(button->Command, cmOK);
    EXPECT_EQ(button->Title, "~O~K");
    EXPECT_EQ(line->MaxLen, 30);
    EXPECT_EQ(line->GetBounds(), TRect(10, 3, 30, 4));
    EXPECT_EQ(history->Link, line);
    EXPECT_EQ(history->HistoryId, 5);
    EXPECT_EQ(history->GetBounds(), TRect(30, 3, 33, 4));
    EXPECT_EQ(label->Link, line);
    EXPECT_EQ(label->Text, "~N~ame:");
}

TEST_F(DesignStreamTest, EveryCutFailsCleanly) {
    std::vector<uint8_t> golden = GoldenBytes("every_kind.hex");
    ASSERT_FALSE(golden.empty());
    // Stops one byte short of the full length, since the whole stream is sound and would be read.
    // A cut of 0 tries the empty stream.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        std::vector<uint8_t> part(golden.begin(), golden.begin() + long(cut));
        TProtoDialog* d = ReadDesign(part);
        EXPECT_EQ(d, nullptr) << cut;
        delete d;
    }
}

TEST_F(DesignStreamTest, ReferencesNoControlMayHoldAreDamage) {
    std::vector<uint8_t> golden = GoldenBytes("every_kind.hex");
    ASSERT_FALSE(golden.empty());
    // Offsets of the references and numbers in every_kind.hex.
    const size_t labelLink = 2 + 22 + 2 + 2 + 22 + 8;
    const size_t historyLink = labelLink + 2 + 50 + 2 + 22;
    const size_t lineStart = historyLink + 4;
    const size_t lineProps = lineStart + 2 + 22 + 10 + 1;
    const size_t lineHistory = lineProps + 91;
    // These checks tie the offsets to the golden file: the label and the history both name view 3,
    // the line, and the line names view 2, its history.
    ASSERT_EQ(golden[labelLink], 3);
    ASSERT_EQ(golden[historyLink], 3);
    ASSERT_EQ(golden[lineHistory], 2);
    struct Damage {
        const char* name;
        size_t offset;
        uint8_t byte;
        // False unless a row says otherwise. A label may belong to the button as well, so that row
        // must still be read, which shows that not just any changed byte is refused.
        bool sound = false;
    } damages[] = {
        {"a label on the button instead", labelLink, 4, true},
        {"a label on nothing", labelLink, 0},
        {"a label on a history", labelLink, 2},
        {"a label on a label", labelLink, 1},
        {"a label on the background", labelLink, 5},
        {"a label past the subviews", labelLink, 7},
        {"a history on nothing", historyLink, 0},
        {"a history on a button", historyLink, 4},
        {"a line without its history but with an ID", lineHistory, 0},
        {"a line with ID 0 whose history names it", lineProps + 8, 0},
        {"a line whose history is a label", lineHistory, 1},
        {"a string width of 0", lineProps, 0},
        {"a field width of 256", lineProps + 5, 1},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bad = golden;
        bad[d.offset] = d.byte;
        // The field width is stored low byte first and was 20. Setting only its second byte to 1
        // would give 276, so the first byte is cleared to reach 256, the first value beyond the
        // limit.
        if (d.offset == lineProps + 5)
            bad[lineProps + 4] = 0;
        TProtoDialog* read = ReadDesign(bad);
        EXPECT_EQ(read != nullptr, d.sound);
        delete read;
    }
}

}  // namespace
