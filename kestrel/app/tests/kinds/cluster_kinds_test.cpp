// TProtoCheckBoxes and TProtoRadioButtons: what their Parts make identical
// runs as one table over both kinds (items in use, rows, the computed width,
// the item chain in code and copy, the member line); their dialogs, defaults
// and Try behaviour each on their own; the stream form with its damage.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "hex_file.h"
#include "kestrel/combo_box.h"
#include "kestrel/control_kinds.h"
#include "kestrel/proto_check_boxes.h"
#include "kestrel/proto_radio_buttons.h"
#include "kind_entries.h"
#include "kind_test_support.h"
#include "tv/check_boxes.h"
#include "tv/file_streams.h"
#include "tv/radio_buttons.h"

namespace {

// Drives both design-time clusters through the menu command, the property dialog, the code writer,
// the plain copy and the stream, and compares the results with fixed expectations. KindUnderTest
// carries what differs between the kinds, and ClusterTest hands it to the TEST_P bodies through
// K(), which run once per kind. Those bodies get their control from Add, which types a
// ClusterEntry into the dialog, and reach its property record through PropsOf. The steps of one
// test share one design and one terminal, so their order counts: a control must be selected before
// F7 can edit it.
struct KindUnderTest {
    const char* name;
    uint16_t addCommand;
    const char* title;
    // Picks the expectations that differ by kind: the mark drawn, the class name, the member
    // comment and how the value is read. A radio value is the index of the pressed item, a
    // check-box value is a sum of bits, one per item.
    bool radio;
};

const KindUnderTest checkBoxes{"check boxes", cmAddCheckBoxes, "Add/Edit Checkboxes", false};
const KindUnderTest radioButtons{"radio buttons", cmAddRadioButtons, "Add/Edit Radiobuttons", true};

class ClusterTest : public KindTest, public ::testing::WithParamInterface<KindUnderTest> {
protected:
    const KindUnderTest& K() const { return GetParam(); }

    void Fill(const ClusterEntry& e) { TypeClusterEntry(term, e, K().radio); }
    // A new control goes in front of the others, so it is recognised by First() having changed. If
    // the front view is still the old one, the expectation fails and null comes back, which
    // callers stop on with ASSERT_NE before they use the pointer.
    TCluster* Add(const ClusterEntry& e) {
        TView* before = Design().ProtoDialog()->First();
        app.RunSteps({[&] {
            app.Post(K().addCommand);
            Fill(e);
        }});
        TView* front = Design().ProtoDialog()->First();
        EXPECT_NE(front, before) << "a cluster was added";
        return front != before ? dynamic_cast<TCluster*>(front) : nullptr;
    }
    // The two classes are tried in turn to reach their separate Props members. The pointer cast
    // gives null for the wrong class and so allows the second try; the reference cast throws
    // std::bad_cast if the cluster is of neither class, so no unrelated object is read as a
    // record.
    TClusterProps& PropsOf(TCluster* c) {
        if (auto* b = dynamic_cast<TProtoCheckBoxes*>(c))
            return b->Props;
        return dynamic_cast<TProtoRadioButtons&>(*c).Props;
    }
    // Gives the texts with their tildes still in them, so hot-key marks take part in the
    // comparisons.
    static std::vector<std::string> Texts(const TCluster& c) {
        std::vector<std::string> t;
        for (int i = 0; i < c.ItemCount(); ++i) t.push_back(std::string(c.ItemText(i)));
        return t;
    }
    static int Count(const std::string& s, const std::string& what) {
        int n = 0;
        // The search goes on one character past the last match, so overlapping matches would count
        // too.
        for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
        return n;
    }
};

TEST_P(ClusterTest, AddPlacesTheClusterAtItsStartWithTheDefaults) {
    TCluster* c = Add({{}, {"~O~ne", "Two"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Origin, (TPoint{50, 5}));
    EXPECT_EQ(Texts(*c), (std::vector<std::string>{"~O~ne", "Two"}));
    // The width is the longest text without its tildes plus 6, and one column gives one row per
    // item: "~O~ne" and "Two" both count 3, so the size is 9 by 2.
    EXPECT_EQ(c->Size, (TPoint{3 + 6, 2}));
    EXPECT_TRUE(c->GetState(sfActive));
    // Requests such as cmMakeCopy reach the control as broadcasts, so a cluster that masked them
    // out would never answer with its copy.
    EXPECT_TRUE(c->EventMask & evBroadcast);
    EXPECT_TRUE(Design().DesignModified());
    const TClusterProps& p = PropsOf(c);
    EXPECT_EQ(p.FieldName.Get(), "Field1");
    EXPECT_EQ(p.HelpContext.Get(), "hcNoContext");
    EXPECT_EQ(p.ClassName.Get(), K().radio ? "TRadioButtons" : "TCheckBoxes");
    EXPECT_EQ(int32_t(p.Columns), 1);
    EXPECT_EQ(int32_t(p.Width), 0);
    // Design row 5 appears on screen row 6, while the columns agree. The default value 0 leaves
    // the first check box empty but presses the first radio button, hence the two different marks.
    EXPECT_EQ(RowAt(term, 6, 50, 9), K().radio ? " (\x07) One " : " [ ] One ") << term.Screen();
}

TEST_P(ClusterTest, AddThenCancelStillTakesAFieldName) {
    app.RunSteps({[&] { app.Post(K().addCommand); }, [&] { term.PushKey(kbEsc); }});
    // The background is the rearmost view, so finding it at the front means that the dialog holds
    // no control.
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
    EXPECT_FALSE(Design().DesignModified());
    TCluster* c = Add({{}, {"A"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    // The cancelled Add used up Field1, and the number is not given out again.
    EXPECT_EQ(PropsOf(c).FieldName.Get(), "Field2");
}

// The edge cases both Parts list, for both kinds.
TEST_P(ClusterTest, ItemsRowsAndWidthsAsTheRulesSay) {
    // Sixteen is the number of item lines in the dialog. The longest text here, such as "Item15",
    // has 6 characters, which gives the expected width of 12.
    std::vector<std::string> sixteen;
    for (int i = 0; i < 16; ++i) sixteen.push_back("Item" + std::to_string(i));
    // The items shown and the items copied are counted apart. The cluster on screen stops at the
    // first empty text, while the copy skips empty texts and goes on: A, B, empty, D shows 2 items
    // but copies 3. With no text at all both have a single blank item.
    struct Case {
        const char* name;
        ClusterEntry entry;
        std::vector<std::string> shown;
        TPoint size;
        int copyItems;
    } cases[] = {
        {"an empty item hides the ones after it",
         {{}, {"A", "B", "", "D"}, "", "", "", ""},
         {"A", "B"},
         {7, 2},
         3},
        {"all empty gives one blank item", {{}, {}, "", "", "", ""}, {" "}, {7, 1}, 1},
        {"all sixteen", {{}, sixteen, "", "", "", ""}, sixteen, {12, 16}, 16},
        {"check-box example: 4 6 5 3 7 in two columns",
         {{}, {"~Abcd", "Abcdef", "Ab~cde", "Abc", "Abcdefg"}, "", "2", "", ""},
         {"~Abcd", "Abcdef", "Ab~cde", "Abc", "Abcdefg"},
         {25, 3},
         5},
        {"radio example: 4 6 3 5 2 in two columns",
         {{}, {"Abcd", "Abcdef", "Abc", "Abcde", "Ab"}, "", "2", "", ""},
         {"Abcd", "Abcdef", "Abc", "Abcde", "Ab"},
         {23, 3},
         5},
        {"three columns asked for two items",
         {{}, {"Ab", "Abc"}, "", "3", "", ""},
         {"Ab", "Abc"},
         {2 + 3 + 18, 1},
         2},
        {"a fixed width wins over long texts",
         {{}, {"A rather long text", "Another long one"}, "", "", "10", ""},
         {"A rather long text", "Another long one"},
         {10, 2},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCluster* v = Add(c.entry);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Texts(*v), c.shown);
        // Items fill the columns downwards, and each column takes its longest text plus 6. Lengths
        // 4 6 5 3 7 in two columns make 3 rows: 4 6 5 gives 6 and 3 7 gives 7, so the width is 6 +
        // 7 + 12 = 25. A column left without items still takes its 6, as in 2 + 3 + 18 for three
        // columns. A fixed width replaces the sum but leaves the rows alone.
        EXPECT_EQ(v->Size, c.size);
        TWrittenCode w = CodeOf(v);
        int n = int(c.shown.size());
        EXPECT_EQ(Count(w.Code, "\r\n  new TSItem(\""), n) << w.Code;
        // The last item ends the chain with 0, then one parenthesis closes each TSItem and one
        // more closes the control's constructor. Two items therefore end in "0)));", and a count
        // that is off by one in either direction is not found.
        EXPECT_NE(w.Code.find("0)" + std::string(size_t(n), ')') + ";\r\n"), std::string::npos)
            << w.Code;
        // The view that answers the broadcast hands back its copy as the result of Message. The
        // copy belongs to the caller, so it is held in a unique_ptr.
        std::unique_ptr<TView> copy(
            static_cast<TView*>(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy, v)));
        ASSERT_NE(copy, nullptr);
        auto* plain = dynamic_cast<TCluster*>(copy.get());
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->ItemCount(), c.copyItems);
        // The cases share one design, so the cluster is taken out before the next one is added.
        delete v;
    }
}

TEST_P(ClusterTest, TheCopyIsThePlainClusterWithEveryNonEmptyItem) {
    TCluster* c = Add({{1}, {"A", "B", "", "D"}, "", "", "", "TMine"});
    ASSERT_NE(c, nullptr);
    std::unique_ptr<TView> copy(
        static_cast<TView*>(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy, c)));
    ASSERT_NE(copy, nullptr);
    // The exact types are compared because a dynamic_cast to the plain class would also accept a
    // class derived from it.
    EXPECT_EQ(typeid(*copy), K().radio ? typeid(TRadioButtons) : typeid(TCheckBoxes));
    auto& plain = static_cast<TCluster&>(*copy);
    EXPECT_EQ(Texts(plain), (std::vector<std::string>{"A", "B", "D"}));
    // The copy keeps the bounds of the design cluster, 7 by 2, although it holds three items: the
    // size was worked out from the two items shown.
    EXPECT_EQ(plain.GetBounds(), TRect(50, 5, 57, 7));
    // Choosing item 1 gives the index 1 for radio buttons and bit 1, which is 2, for check boxes.
    EXPECT_EQ(plain.Value, K().radio ? 1 : 2);
}

TEST_P(ClusterTest, TheValueLineAndTheMemberLine) {
    std::string comment = K().radio ? "RadioButtons" : "Checkbox";
    // Both kinds are brought to the value 5 by different routes: radio buttons by pressing item 5,
    // check boxes by checking items 0 and 2, which is 1 + 4. The second case uses a field name of
    // 24 letters, the longest the dialog line takes, to show that it is written uncut.
    struct Case {
        ClusterEntry entry;
        std::string value;
        std::string member;
    } cases[] = {
        {{K().radio ? std::vector<int>{5} : std::vector<int>{0, 2},
          {"A", "B", "C", "D", "E", "F"},
          "Field4",
          "",
          "",
          ""},
         "value = 5;",
         "ushort Field4;  //" + comment},
        {{{}, {"A"}, "abcdefghijklmnopqrstuvwx", "", "", ""},
         "value = 0;",
         "ushort abcdefghijklmnopqrstuvwx;  //" + comment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        TCluster* v = Add(c.entry);
        ASSERT_NE(v, nullptr);
        TWrittenCode w = CodeOf(v);
        // Searching for the value and the setData call as one string also fixes their order: the
        // value has to be assigned before its address is passed on.
        EXPECT_NE(w.Code.find("\r\n" + c.value + "\r\n((TCluster*)control)->setData(&value);\r\n"),
                  std::string::npos)
            << w.Code;
        EXPECT_EQ(w.DataRecLines, std::vector<std::string>{c.member});
    }
}

// A known name typed into the help-context line takes its number from the
// list when the line is left (the combo box beside it).
TEST_P(ClusterTest, AHelpContextNameWritesItsLineAndGivesTheCopyItsNumber) {
    TCluster* c = Add({{}, {"A"}, "", "", "", "", "hcDragging"});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(int32_t(PropsOf(c).HelpContextValue), 1);
    TWrittenCode w = CodeOf(c);
    // The help context has to be set between setData and the insertion, so the search string
    // covers all three in a row.
    EXPECT_NE(w.Code.find("setData(&value);\r\ncontrol->helpCtx = hcDragging;\r\ndlg->insert("),
              std::string::npos)
        << w.Code;
    std::unique_ptr<TView> copy(
        static_cast<TView*>(Message(Design().ProtoDialog(), evBroadcast, cmMakeCopy, c)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->HelpCtx, 1);
}

// Item texts are written as typed, except that a bare double quote is
// escaped so that the literal compiles.
TEST_P(ClusterTest, ItemTextsAreWrittenAsLiteralsThatCompile) {
    TCluster* c = Add({{}, {"Say \"hi\"", "~A~ \\n b"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    TWrittenCode w = CodeOf(c);
    // Only the quotes gain a backslash. The backslash and n typed into the second text stay as two
    // characters, so the compiler that reads the written code takes them as its own escape. The
    // last item is followed by 0 in place of a further item.
    EXPECT_NE(
        w.Code.find("\r\n  new TSItem(\"Say \\\"hi\\\"\",\r\n  new TSItem(\"~A~ \\n b\",0)));"),
        std::string::npos)
        << w.Code;
}

// The cancelled round comes first, while the three items are still there to be counted; the
// confirmed one then changes them.
TEST_P(ClusterTest, EditReappliesThePropsAndMarksTheDesignEitherWay) {
    TCluster* c = Add({{}, {"One", "Two", "Three"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // Cleared in each round, because adding the cluster has already marked the design and the
        // check after the steps would pass without any Edit.
        Design().SetDesignModified(false);
        app.RunSteps({
            [&] { term.Click(51, 6); },
            [&] {
                // F7 edits the selected control, so the click must have selected the cluster
                // before the key is sent.
                ASSERT_TRUE(c->GetState(sfSelected));
                term.PushKey(kbF7);
            },
            [&] {
                EXPECT_TRUE(term.Contains(K().title)) << term.Screen();
                if (!confirm) {
                    term.PushKey(kbEsc);
                    return;
                }
                // Item 2 emptied, two columns.
                for (int k = 0; k < 3; ++k) term.PushKey(kbTab);
                term.PushKey(kbCtrlY);
                // From item 2 it takes 13 tabs to reach item 15, then 5 more through field name,
                // help context, its value and class name to the columns. The combo box is no tab
                // stop; a new field on this path changes the count.
                for (int k = 0; k < 18; ++k) term.PushKey(kbTab);
                term.PushText("2");
                term.PushKey(kbEnter);
            },
        });
        EXPECT_TRUE(Design().DesignModified());
        if (confirm) {
            EXPECT_EQ(Texts(*c), (std::vector<std::string>{"One", "Two"}));
            // With "Three" gone, two items in two columns fill one row, and the width is 3 + 3 +
            // 12 = 18.
            EXPECT_EQ(c->Size, (TPoint{3 + 3 + 12, 1}));
            EXPECT_TRUE(c->GetState(sfSelected));
        } else {
            EXPECT_EQ(c->ItemCount(), 3);
        }
    }
}

// The live value and the record's Default are separate. A trial works on the first, and only a
// confirmed Edit copies the second over it.
TEST_P(ClusterTest, ATrialChangesTheValueButNotTheDefault) {
    TCluster* c = Add({{}, {"One", "Two", "Three"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            EXPECT_EQ(Design().ProtoDialog()->Current, c) << "the live cluster has the focus";
            // Check boxes: Space checks the first box; radio buttons: Down
            // presses the second item.
            term.PushKey(K().radio ? kbDown : kbSpace);
        },
        [&] {
            // Both keys lead to the same number: Space sets bit 0 of the check boxes, which is 1,
            // and Down moves the radio buttons from index 0 to index 1.
            EXPECT_EQ(c->Value, 1);
            term.PushKey(kbEsc);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_EQ(c->Value, 1) << "kept after the trial";
    EXPECT_EQ(PropsOf(c).Default, 0);
    // The next confirmed Edit sets the value back to the default.
    app.RunSteps({[&] { c->Select(); }, [&] { term.PushKey(kbF7); },
                  [&] {
                      // F7 opens the dialog only for a selected control, which is why the step
                      // before the key selects the cluster. Enter then confirms the record
                      // unchanged.
                      ASSERT_TRUE(term.Contains(K().title));
                      term.PushKey(kbEnter);
                  }});
    EXPECT_EQ(c->Value, 0);
}

TEST_P(ClusterTest, StreamFormIsTheClusterThenTheRecordAsTheGoldenBytes) {
    // The check boxes also use two columns and two checked items, so their golden file covers a
    // value of 5 and a column count other than the default.
    ClusterEntry e = K().radio
                         ? ClusterEntry{{1}, {"~L~eft", "~C~entre", "~R~ight"}, "", "", "", ""}
                         : ClusterEntry{{0, 2}, {"~O~ne", "~T~wo", "Th~r~ee"}, "", "2", "", ""};
    TCluster* c = Add(e);
    ASSERT_NE(c, nullptr);
    TMemoryStream s;
    s.Put(c);
    ASSERT_EQ(s.Status, stOk);
    std::vector<uint8_t> golden =
        ReadHexFile(std::string(KESTREL_CONTROLS_TEST_DATA) + "/" +
                    (K().radio ? "radio_buttons.hex" : "check_boxes.hex"));
    std::vector<uint8_t> bytes(s.Data().begin(), s.Data().end());
    EXPECT_EQ(bytes, golden) << Hex(bytes) << "\nexpected\n" << Hex(golden);

    // Reading starts from the golden bytes and not from those just written, so a mistake made
    // alike in writing and reading cannot cancel itself out.
    TMemoryStream in(golden.data(), golden.size());
    std::unique_ptr<TObject> o(in.Get());
    auto* loaded = dynamic_cast<TCluster*>(o.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(typeid(*loaded), typeid(*c));
    EXPECT_EQ(Texts(*loaded), Texts(*c));
    EXPECT_EQ(loaded->GetBounds(), c->GetBounds());
    EXPECT_EQ(loaded->Value, c->Value);
    EXPECT_TRUE(loaded->EventMask & evBroadcast);
    // Compares the whole record byte by byte, including what lies behind the end of each short
    // string, so those bytes must survive the stream as well.
    EXPECT_EQ(std::memcmp(&PropsOf(loaded), &PropsOf(c), sizeof(TClusterProps)), 0);
}

TEST_P(ClusterTest, ADamagedClusterIsNotRead) {
    TCluster* c = Add({{}, {"A", "B"}, "", "", "", ""});
    ASSERT_NE(c, nullptr);
    TMemoryStream s;
    s.Put(c);
    const std::string good(s.Data().begin(), s.Data().end());
    // The record is the last 489 bytes of the stream: a 2-byte default, 16 items of 25 bytes from
    // 2, the field name at 402, the help-context name at 427, its number at 452, the class name at
    // 456, the columns at 481 and the width at 485. A change to TClusterProps moves these offsets.
    size_t props = good.size() - 489;
    // Works on a fresh copy of the sound stream and overwrites bytes without changing its length,
    // so each case holds one damage only.
    auto damaged = [&](size_t at, std::vector<uint8_t> bytes) {
        std::string d = good;
        for (size_t i = 0; i < bytes.size(); ++i) d[at + i] = char(bytes[i]);
        return d;
    };
    // The numbers are stored low byte first, so 0, 1, 0, 0 is 256, the first width beyond the
    // limit, and four bytes of 0xFF make -1. A text of 25 characters is likewise one more than its
    // field can hold.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the record cut short", good.substr(0, good.size() - 1)},
        {"an item's length beyond 24", damaged(props + 2, {25})},
        {"the field name's length beyond 24", damaged(props + 402, {200})},
        {"no columns", damaged(props + 481, {0, 0, 0, 0})},
        {"six columns", damaged(props + 481, {6, 0, 0, 0})},
        {"a width beyond 255", damaged(props + 485, {0, 1, 0, 0})},
        {"a negative help context", damaged(props + 452, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TMemoryStream in(k.bytes.data(), k.bytes.size());
        TObject* o = in.Get();
        EXPECT_EQ(o, nullptr);
        EXPECT_NE(in.Status, stOk);
        // Null when the test passes; an object that was read by mistake is freed here.
        delete o;
    }
}

INSTANTIATE_TEST_SUITE_P(Clusters, ClusterTest, ::testing::Values(checkBoxes, radioButtons),
                         [](const ::testing::TestParamInfo<KindUnderTest>& kind) {
                             // GoogleTest allows only letters, digits and underscores in such a
                             // name, so it is spelled without a space.
                             return std::string(kind.param.radio ? "RadioButtons" : "CheckBoxes");
                         });

// A default past the last item is kept: no button is pressed, and the code
// sets that value unchanged.
TEST_F(KindTest, ARadioDefaultPastTheLastItemPressesNone) {
    // The dialog's own default cluster always has 16 buttons, so button 5 can be pressed although
    // only three items are typed.
    app.RunSteps({[&] {
        app.Post(cmAddRadioButtons);
        TypeClusterEntry(term, {{5}, {"A", "B", "C"}, "", "", "", ""}, true);
    }});
    auto* r = dynamic_cast<TProtoRadioButtons*>(Design().ProtoDialog()->First());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Props.Default, 5);
    EXPECT_EQ(r->Value, 5);
    for (int row = 6; row < 9; ++row) EXPECT_EQ(RowAt(term, row, 50, 5), " ( ) ") << row;
    TWrittenCode w = CodeOf(r);
    EXPECT_NE(w.Code.find("\r\nvalue = 5;\r\n"), std::string::npos) << w.Code;
}

// More than 16 strings in the cluster part is damage: a stream made by a
// plain cluster of 17 items with a valid record behind it.
TEST_F(KindTest, AClusterOfSeventeenStringsIsNotRead) {
    std::vector<std::string> items(17, "x");
    TCheckBoxes plain(TRect(1, 1, 10, 18), MakeSItems(items));
    TClusterProps p{};
    // A record with no columns would be refused for that reason alone. One column makes the record
    // valid, so the refusal can only come from the 17 strings.
    p.Columns = 1;
    TMemoryStream s;
    // Builds by hand what Put writes for a design-time cluster: the type number, the cluster part,
    // then the raw record. The plain cluster stands in because it can be given 17 items directly.
    s.WriteWord(otProtoCheckBoxes);
    plain.Store(s);
    s.Write(&p, sizeof p);
    TMemoryStream in(s.Data().data(), s.Data().size());
    TObject* o = in.Get();
    EXPECT_EQ(o, nullptr);
    EXPECT_NE(in.Status, stOk);
    delete o;
}

TEST_F(KindTest, ClusterDialogsHoldTheirControlsInInsertionOrderAsTabled) {
    struct Case {
        const TPropDialogTable& table;
        const std::type_info& defaults;
        const char* title;
        uint16_t hcDefault, hcItems;
    } cases[] = {
        {TProtoCheckBoxes::DialogTable(), typeid(TCheckBoxes), "Add/Edit Checkboxes", 33, 32},
        {TProtoRadioButtons::DialogTable(), typeid(TRadioButtons), "Add/Edit Radiobuttons", 34, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The dialog is built straight from its table, with no application step, and belongs to
        // the test.
        std::unique_ptr<TDialog> d(BuildPropertyDialog(c.table));
        EXPECT_EQ(d->Title, c.title);
        EXPECT_EQ(d->GetBounds(), TRect(12, 2, 77, 21));
        std::vector<TViewSpec> shape = {
            {c.defaults, TRect(3, 2, 8, 18), "", 0, 0, c.hcDefault},
            {typeid(TLabel), TRect(1, 1, 9, 2), "~D~efault", 0},
            {typeid(TInputLine), TRect(9, 2, 33, 3), "", 24, 0, c.hcItems},
            {typeid(TLabel), TRect(16, 1, 22, 2), "~T~ext", 2},
        };
        // Item k sits on row k + 2, level with button or box k of the default cluster, which
        // starts on row 2. These lines take the places 4 to 18 in the insertion order.
        for (int k = 1; k < 16; ++k)
            shape.push_back({typeid(TInputLine), TRect(9, k + 2, 33, k + 3), "", 24, 0, c.hcItems});
        // The list goes on at place 19. The number given for a label is the place of the control
        // it belongs to, so a control inserted or moved shifts the numbers of the labels after it,
        // and also the places used further below.
        std::vector<TViewSpec> rest = {
            {typeid(TInputLine), TRect(36, 2, 60, 3), "", 24, 0, 14},
            {typeid(TLabel), TRect(41, 1, 55, 2), "~F~ield name", 19},
            {typeid(TInputLine), TRect(36, 5, 60, 6), "", 24, 0, 15},
            {typeid(TLabel), TRect(40, 4, 53, 5), "~H~elp context", 21},
            {typeid(TNumInputLine), TRect(53, 6, 60, 7), "", 0, 65535, 15},
            {typeid(TLabel), TRect(46, 6, 53, 7), "~V~alue", 23},
            {typeid(TComboBox), TRect(60, 5, 63, 6), "", 0},
            {typeid(TInputLine), TRect(36, 9, 60, 10), "", 24, 0, 17},
            {typeid(TLabel), TRect(41, 8, 55, 9), "C~l~ass Name", 26},
            {typeid(TNumInputLine), TRect(36, 12, 45, 13), "", 1, 5, 0},
            {typeid(TLabel), TRect(36, 11, 44, 12), "~C~olumns", 28},
            {typeid(TNumInputLine), TRect(51, 12, 60, 13), "", 0, 255, 21},
            {typeid(TLabel), TRect(52, 11, 60, 12), "~W~idth", 30},
            {typeid(TButton), TRect(35, 16, 44, 18), "Cancel", cmCancel, bfNormal},
            {typeid(TButton), TRect(51, 16, 60, 18), "O~k~", cmOK, bfDefault},
        };
        for (const TViewSpec& r : rest) shape.push_back(r);
        ExpectLayout(*d, shape);
        EXPECT_EQ(d->Current, InsertionOrder(*d)[0]) << "the default cluster has the focus";
        auto* boxes = static_cast<TCluster*>(InsertionOrder(*d)[0]);
        EXPECT_EQ(boxes->ItemCount(), 16);
        // The sixteen default items have a single space as text, so only their marks are seen
        // beside the item lines.
        EXPECT_EQ(boxes->ItemText(15), " ");
        auto* combo = static_cast<TComboBox*>(InsertionOrder(*d)[25]);
        EXPECT_EQ(combo->Link, InsertionOrder(*d)[21]) << "the help-context name";
        EXPECT_EQ(combo->ValueLink, InsertionOrder(*d)[23]) << "and its value";
        EXPECT_EQ(combo->Names, Design().HelpCtxNames());
    }
}

}  // namespace
