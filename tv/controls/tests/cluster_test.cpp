// TCluster, TCheckBoxes, TRadioButtons: layout in columns, keys, shortcuts,
// mouse, the virtual hooks and data transfer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control_fixture.h"
#include "tv/check_boxes.h"
#include "tv/radio_buttons.h"

namespace {

// Five items in three rows: items 0-2 in the first column, 3-4 in the second,
// which starts 6 cells after the widest text of the first.
const TRect fiveBounds(2, 2, 25, 5);
#define FIVE_ITEMS \
    { "~A~lpha", "~B~eta", "~G~amma", "~D~elta", "~E~psilon" }

class Clusters : public ControlTest {
protected:
    template <class T>
    T* Five() {
        auto* c = Add(new T(fiveBounds, FIVE_ITEMS));
        Other = Add(new TRecorder(TRect(30, 2, 40, 3)));
        return c;
    }
    std::vector<std::string> Rows(const TView* v) {
        std::vector<std::string> rows;
        for (int y = 0; y < v->Size.Y; ++y) rows.push_back(Text(v, y));
        return rows;
    }
    TRecorder* Other = nullptr;
};

TEST_F(Clusters, ItemsAreLaidOutInColumnsByHeight) {
    auto* c = Five<TCheckBoxes>();
    c->Value = 0x0005;  // items 0 and 2
    c->DrawView();
    EXPECT_EQ(Rows(c),
              (std::vector<std::string>{" [X] Alpha  [ ] Delta  ", " [ ] Beta   [ ] Epsilon",
                                        " [X] Gamma             "}));
    struct Case {
        int item, column, row;
    } layout[] = {{0, 0, 0}, {2, 0, 2}, {3, 11, 0}, {4, 11, 1}};
    for (const Case& l : layout) {
        EXPECT_EQ(c->Column(l.item), l.column) << l.item;
        EXPECT_EQ(c->Row(l.item), l.row) << l.item;
    }
    struct Hit {
        int x, y, item;
    } hits[] = {{0, 0, 0},   {10, 2, 2},  {11, 0, 3}, {22, 1, 4},
                {12, 2, -1}, {23, 0, -1}, {0, 3, -1}};
    for (const Hit& h : hits)
        EXPECT_EQ(c->FindSel({int16_t(h.x), int16_t(h.y)}), h.item) << h.x << "," << h.y;

    auto* r = Add(new TRadioButtons(TRect(2, 8, 14, 10), {"~O~ne", "~T~wo"}));
    r->Value = 1;
    r->DrawView();
    EXPECT_EQ(Rows(r), (std::vector<std::string>{" ( ) One    ", " (\x07) Two    "}));
}

TEST_F(Clusters, SelectedItemColoursAndCursorWhileFocused) {
    auto* c = Five<TCheckBoxes>();
    Other->Select();
    EXPECT_EQ(Attr(c, 6, 0), DialogColor(16));
    EXPECT_EQ(Attr(c, 5, 0), DialogColor(18));  // "A"
    c->Select();
    App.Key(kbDown);
    Pump();
    EXPECT_EQ(c->Sel, 1);
    EXPECT_EQ(Attr(c, 6, 1), DialogColor(17));  // the item under the cursor
    EXPECT_EQ(Attr(c, 5, 1), DialogColor(18));  // its shortcut
    EXPECT_EQ(Attr(c, 6, 0), DialogColor(16));  // the others
    EXPECT_EQ(c->Cursor, (TPoint{2, 1}));
    c->Sel = 4;
    c->DrawView();
    EXPECT_EQ(c->Cursor, (TPoint{13, 1}));
    c->SetState(sfDisabled, true);
    EXPECT_EQ(Attr(c, 6, 1), DialogColor(31));
}

TEST_F(Clusters, ArrowKeysMoveTheSelectionAndWrap) {
    struct Case {
        const char* name;
        int from;
        uint16_t key;
        int to;
    } cases[] = {
        {"down", 0, kbDown, 1},
        {"down wraps", 4, kbDown, 0},
        {"up wraps", 0, kbUp, 4},
        {"up", 3, kbUp, 2},
        {"right", 1, kbRight, 4},
        {"right past the last column", 4, kbRight, 2},
        {"left", 3, kbLeft, 0},
        {"left before the first column", 2, kbLeft, 4},
        {"left from the first item", 0, kbLeft, 4},
        {"Ctrl-X is down", 0, kbCtrlX, 1},
        {"Ctrl-E is up", 1, kbCtrlE, 0},
        {"Ctrl-D is right", 0, kbCtrlD, 3},
        {"Ctrl-S is left", 3, kbCtrlS, 0},
    };
    auto* c = Five<TCheckBoxes>();
    auto* r = Add(new TRadioButtons(fiveBounds, FIVE_ITEMS));
    for (TCluster* cl : {static_cast<TCluster*>(c), static_cast<TCluster*>(r)}) {
        cl->Select();
        for (const Case& k : cases) {
            cl->Sel = int16_t(k.from);
            cl->Value = 0;
            App.Key(k.key);
            Pump();
            EXPECT_EQ(cl->Sel, k.to) << k.name;
        }
    }
    // Moving presses a radio button, not a check box.
    EXPECT_EQ(c->Value, 0);
    EXPECT_EQ(r->Value, 0);  // the last case ended on item 0
    r->Sel = 0;
    App.Key(kbDown);
    Pump();
    EXPECT_EQ(r->Value, 1);
    // Without the focus the arrows are not taken.
    Other->Select();
    App.Key(kbDown);
    Pump();
    EXPECT_EQ(r->Sel, 1);
}

TEST_F(Clusters, SpaceAndShortcutsPressItems) {
    auto* c = Five<TCheckBoxes>();
    c->Select();
    App.Key(kbSpace);
    Pump();
    EXPECT_EQ(c->Value, 0x0001);
    App.Key(kbSpace);
    Pump();
    EXPECT_EQ(c->Value, 0x0000);
    struct Case {
        const char* name;
        bool fromOther;  // another view has the focus
        uint16_t key;
        int sel;
        uint16_t value;
    } cases[] = {
        {"Alt+letter from another view", true, kbAltE, 4, 0x0010},
        {"the plain letter in post-process", true, 'g', 2, 0x0004},
        {"the plain letter while focused", false, 'B', 1, 0x0002},
        {"a letter of no item", true, 'z', 0, 0x0000},
        {"Space on an unfocused cluster", true, kbSpace, 0, 0x0000},
    };
    for (const Case& k : cases) {
        c->Value = 0;
        c->Sel = 0;
        if (k.fromOther)
            Other->Select();
        else
            c->Select();
        App.Key(k.key);
        Pump();
        EXPECT_EQ(c->Sel, k.sel) << k.name;
        EXPECT_EQ(c->Value, k.value) << k.name;
        // A shortcut also gives the cluster the focus.
        if (k.value != 0) {
            EXPECT_TRUE(c->GetState(sfFocused)) << k.name;
        }
    }
    // A letter typed into a view that takes it presses no item.
    auto* typing = Add(new TTyping(TRect(30, 8, 40, 9)));
    typing->Select();
    c->Value = 0;
    App.Key('g');
    Pump();
    EXPECT_EQ(c->Value, 0);
    EXPECT_EQ(typing->Typed, "g");
    auto* r = Add(new TRadioButtons(TRect(2, 8, 14, 10), {"~O~ne", "~T~wo"}));
    Other->Select();
    App.Key(kbAltT);
    Pump();
    EXPECT_EQ(r->Value, 1);
    EXPECT_EQ(r->Sel, 1);
}

TEST_F(Clusters, MousePressesTheItemReleasedOn) {
    auto* c = Five<TCheckBoxes>();
    Other->Select();
    Click(c, 16, 0);  // "Delta"
    Pump();
    EXPECT_EQ(c->Sel, 3);
    EXPECT_EQ(c->Value, 0x0008);
    EXPECT_TRUE(c->GetState(sfFocused));  // the first click both focuses and presses
    // Pressed on one item, released on another: nothing is pressed.
    TPoint from = At(c, 2, 0), to = At(c, 2, 1);
    App.MouseDown(from.X, from.Y);
    App.MouseMove(to.X, to.Y);
    App.MouseUp(to.X, to.Y);
    Pump();
    EXPECT_EQ(c->Sel, 0);
    EXPECT_EQ(c->Value, 0x0008);
    // Pressed on the empty cell after the last item: nothing changes.
    Click(c, 12, 2);
    Pump();
    EXPECT_EQ(c->Sel, 0);
    EXPECT_EQ(c->Value, 0x0008);

    auto* r = Add(new TRadioButtons(TRect(2, 8, 14, 10), {"~O~ne", "~T~wo"}));
    Click(r, 1, 1);
    Pump();
    EXPECT_EQ(r->Value, 1);
}

TEST_F(Clusters, DataIsTheSixteenBitValue) {
    auto* c = Add(new TCheckBoxes(TRect(2, 2, 20, 4), {"a", "b"}));
    auto* r = Add(new TRadioButtons(TRect(2, 5, 20, 7), {"x", "y"}));
    EXPECT_EQ(c->DataSize(), 2u);
    EXPECT_EQ(r->DataSize(), 2u);
    uint16_t in = 0x8002;
    c->SetData(&in);
    EXPECT_EQ(c->Value, 0x8002);
    uint16_t out = 0;
    c->GetData(&out);
    EXPECT_EQ(out, 0x8002);
    // Radio buttons move the cursor to the pressed item; a value past the
    // items presses none and leaves the cursor.
    uint16_t one = 1, far = 7;
    r->SetData(&one);
    EXPECT_EQ(r->Sel, 1);
    r->SetData(&far);
    EXPECT_EQ(r->Value, 7);
    EXPECT_EQ(r->Sel, 1);
    EXPECT_EQ(Rows(r), (std::vector<std::string>{std::string(" ( ) x") + std::string(12, ' '),
                                                 std::string(" ( ) y") + std::string(12, ' ')}));
    // The dialog's record holds the clusters in insertion order.
    uint16_t record[2] = {0x0003, 0x0000};
    Dialog->SetData(record);
    EXPECT_EQ(c->Value, 3);
    EXPECT_EQ(r->Value, 0);
    r->Value = 1;
    uint16_t back[2] = {};
    Dialog->GetData(back);
    EXPECT_EQ(back[0], 3);
    EXPECT_EQ(back[1], 1);
}

// Records the calls of the three hooks.
class THookedCluster : public TCluster {
public:
    using TCluster::TCluster;
    void Draw() override { DrawBox(" < > ", " *"); }
    bool Mark(int item) override {
        Log.push_back("mark" + std::to_string(item));
        return item == 1;
    }
    void Press(int item) override { Log.push_back("press" + std::to_string(item)); }
    void MovedTo(int item) override { Log.push_back("moved" + std::to_string(item)); }
    std::vector<std::string> Log;
};

TEST_F(Clusters, MarkPressAndMovedToAreTheHooks) {
    auto* h = Add(new THookedCluster(TRect(2, 2, 12, 4), {"one", "two"}));
    h->Select();
    EXPECT_EQ(Text(h, 1), " <*> two  ");
    h->Log.clear();
    App.Key(kbDown);
    App.Key(kbSpace);
    Pump();
    std::vector<std::string> hooks;
    for (const std::string& s : h->Log)
        if (s.rfind("mark", 0) != 0)
            hooks.push_back(s);
    EXPECT_EQ(hooks, (std::vector<std::string>{"moved1", "press1"}));
}

TEST_F(Clusters, OddShapesAndContentsAreSafe) {
    // More than 16 check boxes: the items past the 16th have no bit.
    auto* many =
        Add(new TCheckBoxes(TRect(0, 0, 40, 17), {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                  "a", "b", "c", "d", "e", "f", "g"}));
    many->Press(16);
    many->Press(15);
    EXPECT_EQ(many->Value, 0x8000);
    EXPECT_FALSE(many->Mark(16));
    delete many;
    // Height 0 counts as one row: no division by zero when drawing, finding
    // or moving.
    auto* flat = Add(new TCheckBoxes(TRect(2, 2, 20, 2), {"a", "b"}));
    EXPECT_EQ(flat->Column(1), 7);
    EXPECT_EQ(flat->FindSel({0, 0}), -1);
    flat->Select();
    App.Key(kbRight);
    Pump();
    EXPECT_EQ(flat->Sel, 1);
    // No items at all: keys and clicks do nothing.
    auto* empty = Add(new TRadioButtons(TRect(2, 4, 20, 6), {}));
    empty->Select();
    App.Key(kbDown);
    App.Key(kbSpace);
    Click(empty, 1, 0);
    Pump();
    EXPECT_EQ(empty->Sel, 0);
    EXPECT_EQ(empty->Value, 0);
    EXPECT_EQ(Text(empty, 0), std::string(18, ' '));
    // An item without text has no shortcut: a letter passes it by.
    auto* blank = Add(new TCheckBoxes(TRect(2, 7, 20, 9), {"", "~b~ee"}));
    blank->Select();
    App.Key(kbAltB);
    Pump();
    EXPECT_EQ(blank->Sel, 1);
    EXPECT_EQ(blank->Value, 0x0002);
}

TEST(ClusterItems, ListOfItemsIsConsumedInOrder) {
    TCheckBoxes c(TRect(0, 0, 10, 3),
                  new TSItem("one", new TSItem("", new TSItem("three", nullptr))));
    ASSERT_EQ(c.ItemCount(), 3);
    EXPECT_EQ(c.ItemText(0), "one");
    EXPECT_EQ(c.ItemText(1), "");  // an empty text is none
    EXPECT_EQ(c.ItemText(2), "three");
    EXPECT_EQ(c.ItemText(3), "");
    TRadioButtons unsorted(TRect(0, 0, 10, 2), {"b", "a"});
    EXPECT_EQ(unsorted.ItemText(0), "b");
    TCheckBoxes built(TRect(0, 0, 10, 2), MakeSItems({"z", "y", "x"}));
    ASSERT_EQ(built.ItemCount(), 3);
    EXPECT_EQ(built.ItemText(0), "z");
    EXPECT_EQ(built.ItemText(2), "x");
    TCheckBoxes none(TRect(0, 0, 10, 2), MakeSItems({}));
    EXPECT_EQ(none.ItemCount(), 0);
}

TEST(ClusterItems, EachItemKeepsEveryByteOfItsText) {
    // An embedded NUL ends the text as the cluster draws it, but the stored
    // item is the whole text, as long as it was given.
    const std::string withNul("a\0b", 3);
    TCheckBoxes chained(TRect(0, 0, 10, 2), MakeSItems({withNul}));
    TRadioButtons listed(TRect(0, 0, 10, 2), {std::string_view(withNul)});
    for (const TCluster* c :
         {static_cast<const TCluster*>(&chained), static_cast<const TCluster*>(&listed)}) {
        ASSERT_EQ(c->ItemCount(), 1);
        const auto* item = static_cast<const char*>(c->Strings.At(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::string(item, withNul.size() + 1), withNul + '\0');
        EXPECT_EQ(c->ItemText(0), "a");
    }
}

}  // namespace
