// Load and Store of the list views: byte layouts, a dialog round trip with
// peer references, and damaged streams.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/list_types.h"
#include "tv/scroll_bar.h"
#include "tv/str.h"
#include "tv/stream_rec.h"
#include "tv/string_collection.h"
#include "tv/view_types.h"

namespace {

// These tests store views in a memory stream, check or alter the bytes, and load them back. PutOne
// turns one object into bytes, which WordAt reads and PutWord patches at offsets counted from
// afterView. MakeDialog supplies the larger case, whose views point at each other, for the round
// trip and truncation tests. The view and list types are registered once, before the first test
// stores anything.
constexpr size_t viewFieldBytes = 22;
constexpr size_t afterView = 2 + viewFieldBytes;  // object type, then the view fields

// Words are stored low byte first, so EF BE reads as 0xBEEF. The caller must leave two bytes at
// the offset, as nothing checks the end.
uint16_t WordAt(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}
// Overwrites in place without changing the length, so the fields behind the patched word keep
// their offsets.
void PutWord(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// The object stays with the caller: several tests pass the address of a local view.
std::vector<uint8_t> PutOne(TObject* obj) {
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Data();
}

class ListStreams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterViews();
        RegisterLists();
        RegisterLists();  // a second call changes nothing
    }
};

TEST_F(ListStreams, ObjectTypesAndFieldLayouts) {
    TInputLine line(TRect(1, 1, 11, 2), 30);
    line.Data = "abc";
    line.CurPos = 2;
    line.SelStart = 1;
    line.SelEnd = 3;
    std::vector<uint8_t> b = PutOne(&line);
    EXPECT_EQ(WordAt(b, 0), otInputLine);
    // In words: MaxLen 30, CurPos 2, a zero, SelStart 1 and SelEnd 3. The text follows as a length
    // byte and its characters.
    const std::vector<uint8_t> lineTail = {30, 0, 2, 0, 0, 0, 1, 0, 3, 0, 3, 'a', 'b', 'c'};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + afterView, b.end()), lineTail);

    TScrollBar bar(TRect(0, 0, 1, 10));
    // The first four numbers differ, so two exchanged fields would show in the bytes. They are
    // stored in argument order, followed by the five drawing characters.
    bar.SetParams(4, 2, 9, 5, 1);
    b = PutOne(&bar);
    EXPECT_EQ(WordAt(b, 0), otScrollBar);
    const std::vector<uint8_t> barTail = {4, 0, 2,    0,    9,    0,    5,   0,
                                          1, 0, 0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + afterView, b.end()), barTail);

    THistory history(TRect(0, 0, 3, 1), nullptr, 0xBEEF);
    b = PutOne(&history);
    EXPECT_EQ(WordAt(b, 0), otHistory);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + afterView, b.end()),
              (std::vector<uint8_t>{0, 0, 0xEF, 0xBE}));  // no link, the identifier

    TListBox box(TRect(0, 0, 10, 4), 2, nullptr);
    b = PutOne(&box);
    EXPECT_EQ(WordAt(b, 0), otListBox);
    // No bars, 2 columns, top 0, focus 0, range 0, then the nil list.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + afterView, b.end()),
              (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A dialog of a line with its history and a list box with its scroll bar.
TDialog* MakeDialog() {
    // The order of insertion fixes the indexes used after loading: the view inserted last is in
    // front and becomes number 1. The history needs its line and the box its bar, so both targets
    // are created first.
    auto* d = new TDialog(TRect(0, 0, 50, 16), "Lists");
    auto* line = new TInputLine(TRect(2, 2, 20, 3), 40);
    d->Insert(line);
    line->Data = "remembered";
    d->Insert(new THistory(TRect(20, 2, 23, 3), line, 7));
    auto* bar = new TScrollBar(TRect(22, 5, 23, 10));
    d->Insert(bar);
    auto* box = new TListBox(TRect(2, 5, 22, 10), 2, bar);
    d->Insert(box);
    // The collection sorts its strings, so index 0 is "eight" and index 11 is "two", whatever the
    // order here.
    auto* words = new TStringCollection(12, 4);
    for (const char* w : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                          "ten", "eleven", "twelve"})
        words->Insert(NewStr(w));
    box->NewList(words);
    // Must follow NewList, which gives the box its range of 12. Focusing the last item also moves
    // the bar and scrolls the box, so the stored values are not just defaults.
    box->FocusItem(11);
    return d;
}

// Gives nullptr when the view there has another class, so one assertion on the pointers also
// checks the order of the views.
template <class T>
T* Nth(TGroup* g, int index) {
    return dynamic_cast<T*>(g->At(index));
}

TEST_F(ListStreams, DialogRoundTripKeepsFieldsListAndReferences) {
    TDialog* d = MakeDialog();
    TMemoryStream out;
    out.Put(d);
    ASSERT_EQ(out.Status, stOk);
    TMemoryStream in(out.Data().data(), out.Data().size());
    auto* loaded = in.GetAs<TDialog>();
    ASSERT_EQ(in.Status, stOk);
    ASSERT_NE(loaded, nullptr);

    // Front to back: list box, scroll bar, history, line (and the frame).
    auto* box = Nth<TListBox>(loaded, 1);
    auto* bar = Nth<TScrollBar>(loaded, 2);
    auto* history = Nth<THistory>(loaded, 3);
    auto* line = Nth<TInputLine>(loaded, 4);
    ASSERT_TRUE(box && bar && history && line);
    // The reference must lead to the bar loaded with this dialog, not to the one in the original,
    // which still exists here.
    EXPECT_EQ(box->VScrollBar, bar);
    EXPECT_EQ(box->HScrollBar, nullptr);
    EXPECT_EQ(box->NumCols, 2);
    EXPECT_EQ(box->Range, 12);
    EXPECT_EQ(box->Focused, 11);
    // With five rows, item 11 is in row 1 of its column. That column starts at 11 - 1 = 10, and
    // the one shown before it at 5.
    EXPECT_EQ(box->TopItem, 5);  // item 11 in the second column of five rows
    ASSERT_NE(box->List, nullptr);
    EXPECT_EQ(box->List->Count(), 12);
    EXPECT_EQ(box->GetText(0, 255), "eight");
    EXPECT_EQ(bar->Value, 11);
    EXPECT_EQ(bar->Max, 11);
    // A page is both columns of five rows, and Max above is the last index, 12 - 1.
    EXPECT_EQ(bar->PgStep, 10);
    EXPECT_EQ(bar->Chars[0], '\x1E');
    EXPECT_EQ(history->Link, line);
    EXPECT_EQ(history->HistoryId, 7);
    EXPECT_EQ(line->Data, "remembered");
    EXPECT_EQ(line->MaxLen, 40);
    EXPECT_EQ(line->DataSize(), 41u);
    // The stored form of the loaded dialog is the same again.
    TMemoryStream again;
    again.Put(loaded);
    // Comparing all the bytes also covers the fields that have no check of their own above.
    EXPECT_EQ(again.Data(), out.Data());
    // Each box owns its list and releases it with itself.
    delete d;
    delete loaded;
}

// Each case spoils a single word of a valid object, at an offset taken from the layouts tested
// above. For the box these are the two bars at 0 and 2, columns at 4, top at 6, focus at 8 and
// range at 10. The values lie just past a limit: focus 3 with range 3, where 2 is the last item,
// or Value 10 with Max 9. 0xFFFF and 0xFFFE are -1 and -2 as signed words.
TEST_F(ListStreams, DamagedFieldsAreRefused) {
    TInputLine line(TRect(1, 1, 11, 2), 5);
    line.Data = "abcde";
    TScrollBar bar(TRect(0, 0, 1, 10));
    bar.SetParams(4, 2, 9, 5, 1);
    TListBox box(TRect(0, 0, 10, 4), 1, nullptr);
    box.SetRange(3);
    box.FocusItem(2);
    struct Case {
        const char* name;
        TObject* obj;
        size_t at;
        uint16_t value;
    } cases[] = {
        {"line MaxLen below its text", &line, afterView, 4},
        {"line MaxLen negative", &line, afterView, 0xFFFF},
        {"bar Max below Min", &bar, afterView + 4, 1},
        {"bar Value above Max", &bar, afterView, 10},
        {"box no columns", &box, afterView + 4, 0},
        {"box focus past range", &box, afterView + 8, 3},
        {"box negative range", &box, afterView + 10, 0xFFFE},
        {"box reference without a group", &box, afterView + 2, 1},
    };
    for (const Case& c : cases) {
        // Stored afresh for every case, so that no earlier damage remains in the bytes.
        std::vector<uint8_t> b = PutOne(c.obj);
        PutWord(b, c.at, c.value);
        TMemoryStream in(b.data(), b.size());
        TObject* got = in.Get();
        EXPECT_NE(in.Status, stOk) << c.name;
        EXPECT_EQ(got, nullptr) << c.name;
    }
}

TEST_F(ListStreams, EveryTruncationOfADialogFailsCleanly) {
    TDialog* d = MakeDialog();
    TMemoryStream out;
    out.Put(d);
    const std::vector<uint8_t>& bytes = out.Data();
    // Runs from the empty stream to one byte short; the full length is left out because it loads.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TMemoryStream in(bytes.data(), n);
        TObject* got = in.Get();
        EXPECT_NE(in.Status, stOk) << n;
        EXPECT_EQ(got, nullptr) << n;
    }
    delete d;
}

// The box reads its items as text: a stored list of another class is damage.
TEST_F(ListStreams, ALoadedListBoxRefusesAListThatIsNotAStringCollection) {
    struct Case {
        const char* name;
        TCollection* list;
        int status;
    } cases[] = {
        {"string collection", new TStringCollection(2, 2), stOk},
        {"no list", nullptr, stOk},
        {"plain collection", new TCollection(2, 2), stGetError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives nullptr for the plain collection and for no list, so only the string
        // collection receives an item.
        if (auto* strings = dynamic_cast<TStringCollection*>(c.list))
            strings->Insert(NewStr("word"));
        TListBox box(TRect(0, 0, 10, 4), 1, nullptr);
        // The box now owns the list and frees it at the end of this pass, so c.list is not used
        // again.
        box.NewList(c.list);
        std::vector<uint8_t> b = PutOne(&box);
        TMemoryStream in(b.data(), b.size());
        std::unique_ptr<TObject> got(in.Get());
        EXPECT_EQ(in.Status, c.status);
        EXPECT_EQ(got != nullptr, c.status == stOk);
    }
}

}  // namespace
