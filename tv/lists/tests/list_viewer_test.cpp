// TListViewer and TListBox: layout in columns, focus keys, the mouse,
// double clicks, the tie with the scroll bar, and the data record.
#include <vector>

#include "list_fixture.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/scroll_bar.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

TStringCollection* Words(int count) {
    auto* c = new TStringCollection(count, 5);
    for (int i = 0; i < count; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "w%02d", i);
        c->Insert(NewStr(buf));
    }
    return c;
}

// Records cmListItemSelected broadcasts.
class TSelectionLog : public TView {
public:
    TSelectionLog() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Command == cmListItemSelected)
            selected.push_back(e.InfoPtr);
    }
    std::vector<void*> selected;
};

class ListBoxTest : public ListFixture {
protected:
    void Make(int cols, int rows, int width, int items) {
        log = new TSelectionLog;
        dialog->Insert(log);
        bar = new TScrollBar(TRect(2 + width, 2, 3 + width, 2 + rows));
        dialog->Insert(bar);
        box = new TListBox(TRect(2, 2, 2 + width, 2 + rows), cols, bar);
        dialog->Insert(box);
        list = Words(items);
        box->NewList(list);
        app.Redraw();
    }
    TSelectionLog* log = nullptr;
    TScrollBar* bar = nullptr;
    TListBox* box = nullptr;
    TStringCollection* list = nullptr;
};

TEST_F(ListBoxTest, DrawsColumnsDividerAndFocusColours) {
    Make(2, 3, 20, 8);  // columns of 11 cells: text from 1, divider at 10
    EXPECT_EQ(Cells(box, 0), std::string(" w00      \xB3 w03     "));
    EXPECT_EQ(Cells(box, 2), std::string(" w02      \xB3 w05     "));
    EXPECT_EQ(AttrOf(box, 3, 0), DialogColor(27));  // focused and selected
    EXPECT_EQ(AttrOf(box, 3, 1), DialogColor(26));
    EXPECT_EQ(AttrOf(box, 10, 0), DialogColor(29));
    EXPECT_EQ(box->Cursor, (TPoint{1, 0}));
    // An empty list says so.
    box->NewList(nullptr);
    app.Redraw();
    EXPECT_EQ(Cells(box, 0, 0, 8), " <empty>");
    box->NewList(Words(0));
    EXPECT_EQ(box->Range, 0);
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll) {
    Make(1, 4, 12, 20);
    struct Case {
        int from;
        uint16_t key;
        int focused, top;
    } cases[] = {
        {0, kbDown, 1, 0},       {0, kbUp, 0, 0},        {3, kbDown, 4, 1},
        {0, kbPgDn, 4, 1},       {10, kbPgUp, 6, 6},     {19, kbDown, 19, 16},
        {5, kbCtrlPgDn, 19, 16}, {15, kbCtrlPgUp, 0, 0}, {0, kbCtrlX, 1, 0},  // Ctrl-X is Down
    };
    for (const Case& c : cases) {
        box->FocusItem(c.from);
        Key(c.key);
        EXPECT_EQ(box->Focused, c.focused) << c.from << " " << std::hex << c.key;
        EXPECT_EQ(box->TopItem, c.top) << c.from << " " << std::hex << c.key;
        EXPECT_EQ(bar->Value, box->Focused);
    }
    // Home and End go to the first and last visible rows.
    box->FocusItem(10);
    Key(kbHome);
    EXPECT_EQ(box->Focused, box->TopItem);
    Key(kbEnd);
    EXPECT_EQ(box->Focused, box->TopItem + 3);
}

TEST_F(ListBoxTest, LeftAndRightMoveBetweenColumns) {
    Make(3, 4, 30, 30);
    Key(kbRight);
    EXPECT_EQ(box->Focused, 4);
    Key(kbRight);
    Key(kbRight);  // past the third column: the page moves one column
    EXPECT_EQ(box->Focused, 12);
    EXPECT_EQ(box->TopItem, 4);
    Key(kbLeft);
    EXPECT_EQ(box->Focused, 8);
}

TEST_F(ListBoxTest, ScrollBarAndListFollowEachOther) {
    Make(1, 4, 12, 20);
    bar->SetValue(12);
    EXPECT_EQ(box->Focused, 12);
    EXPECT_EQ(box->TopItem, 9);
    box->FocusItem(2);
    EXPECT_EQ(bar->Value, 2);
    EXPECT_EQ(bar->Max, 19);
    EXPECT_EQ(bar->PgStep, 3);
    // A press on the bar selects the list.
    auto* other = new TListBox(TRect(30, 2, 40, 6), 1, nullptr);
    dialog->Insert(other);
    EXPECT_EQ(dialog->Current, other);
    TPoint p = At(bar, 0, 3);
    app.Click(p.X, p.Y);
    Pump();
    EXPECT_EQ(dialog->Current, box);
    EXPECT_EQ(box->Focused, 3);
}

TEST_F(ListBoxTest, TheWheelMovesAsThreePressesOnTheBarsArrows) {
    Make(1, 5, 10, 20);
    auto* other = new TInputLine(TRect(30, 2, 40, 3), 10);
    dialog->Insert(other);  // selected: the list is not
    app.Redraw();
    TPoint onList = At(box, 3, 2), onBar = At(bar, 0, 2);
    struct Case {
        TPoint at;
        int notches;
        int focused;
        int top;
    } cases[] = {
        {onList, 1, 3, 0},  {onList, 1, 6, 2},   {onBar, 2, 12, 8},
        {onList, -1, 9, 8}, {onList, 9, 19, 15}, {onBar, -9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y << " " << c.notches);
        app.Wheel(c.at.X, c.at.Y, c.notches);
        Pump();
        EXPECT_EQ(box->Focused, c.focused);
        EXPECT_EQ(bar->Value, c.focused);
        EXPECT_EQ(box->TopItem, c.top);
        EXPECT_EQ(dialog->Current, other);  // the wheel never moves the focus
    }
    EXPECT_TRUE(log->selected.empty());
}

TEST_F(ListBoxTest, TheWheelMovesAListWithoutABarAlike) {
    box = new TListBox(TRect(2, 2, 12, 7), 1, nullptr);
    dialog->Insert(box);
    list = Words(10);
    box->NewList(list);
    app.Redraw();
    app.Wheel(At(box, 0, 0).X, At(box, 0, 0).Y, 2);
    Pump();
    EXPECT_EQ(box->Focused, 6);
    EXPECT_EQ(box->TopItem, 2);
    EXPECT_EQ(Cells(box, 4, 1, 3), "w06");
}

TEST_F(ListBoxTest, MouseFocusesDragsAndDoubleClickSelects) {
    Make(2, 3, 20, 8);
    TPoint second = At(box, 12, 1);  // column 2, row 1: item 4
    app.Click(second.X, second.Y);
    Pump();
    EXPECT_EQ(box->Focused, 4);
    EXPECT_TRUE(log->selected.empty());
    // A drag from item 0 down to item 2 leaves the focus where it ends.
    TPoint a = At(box, 2, 0), b = At(box, 2, 2);
    app.Drag(a, b);
    Pump();
    EXPECT_EQ(box->Focused, 2);
    app.MouseDown(second.X, second.Y, true);
    app.MouseUp(second.X, second.Y);
    Pump();
    EXPECT_EQ(box->Focused, 4);
    ASSERT_EQ(log->selected.size(), 1u);
    EXPECT_EQ(log->selected[0], box);
    // Space selects too.
    Key(kbSpace);
    EXPECT_EQ(log->selected.size(), 2u);
}

TEST_F(ListBoxTest, HoldingTheMouseBelowScrollsSlowly) {
    Make(1, 4, 12, 20);
    TPoint inside = At(box, 2, 3), below = At(box, 2, 5);
    app.MouseDown(inside.X, inside.Y);
    for (int i = 0; i < 8; ++i) app.MouseAuto(below.X, below.Y);
    app.MouseUp(below.X, below.Y);
    Pump();
    EXPECT_EQ(box->Focused, 5);
    EXPECT_EQ(box->TopItem, 2);
}

TEST_F(ListBoxTest, DataRecordIsTheListAndTheSelection) {
    Make(1, 4, 12, 10);
    box->FocusItem(6);
    ASSERT_EQ(box->DataSize(), sizeof(TListBoxRec));
    TListBoxRec rec{};
    box->GetData(&rec);
    EXPECT_EQ(rec.Items, list);
    EXPECT_EQ(rec.Selection, 6);
    TStringCollection* other = Words(3);
    TListBoxRec in{other, 2};
    box->SetData(&in);  // the old list is released by NewList
    EXPECT_EQ(box->List, other);
    EXPECT_EQ(box->Focused, 2);
    EXPECT_EQ(box->GetText(1, 255), "w01");
    EXPECT_EQ(box->GetText(1, 2), "w0");
    EXPECT_EQ(box->GetText(7, 255), "");
    // A selection past the list's end stays within the list.
    TListBoxRec past{Words(3), 40};
    box->SetData(&past);
    EXPECT_EQ(box->Focused, 2);
}

TEST_F(ListBoxTest, ScrollBarsAreShownOnlyWhileActive) {
    Make(1, 4, 12, 10);
    EXPECT_TRUE(bar->GetState(sfVisible));
    box->SetState(sfActive, false);
    EXPECT_FALSE(bar->GetState(sfVisible));
    box->SetState(sfActive, true);
    EXPECT_TRUE(bar->GetState(sfVisible));
}

TEST_F(ListBoxTest, HorizontalBarShiftsTheTexts) {
    auto* hbar = new TScrollBar(TRect(2, 10, 14, 11));
    dialog->Insert(hbar);
    auto* viewer = new TListBox(TRect(2, 8, 14, 10), 1, nullptr);
    viewer->HScrollBar = hbar;
    dialog->Insert(viewer);
    auto* words = new TStringCollection(2, 2);
    words->Insert(NewStr("abcdefghijklmnopq"));
    viewer->NewList(words);
    hbar->SetParams(0, 0, 10, 5, 1);
    app.Redraw();
    EXPECT_EQ(Cells(viewer, 0), " abcdefghijk");
    hbar->SetValue(3);  // the viewer redraws on the broadcast
    app.Redraw();
    EXPECT_EQ(Cells(viewer, 0), " defghijklmn");
    EXPECT_EQ(viewer->Focused, 0);
    viewer->NewList(nullptr);
}

}  // namespace

namespace {

// Counts the texts asked for while drawing.
class TCountingViewer : public TListViewer {
public:
    TCountingViewer(const TRect& bounds, int numCols)
        : TListViewer(bounds, numCols, nullptr, nullptr) {
        SetRange(1000000);
    }
    std::string GetText(int, int) override {
        ++asked;
        return "x";
    }
    long asked = 0;
};

}  // namespace

// A viewer read from a damaged file can be far larger than the screen or hold
// more columns than cells: drawing asks only for the items it can show.
TEST_F(ListBoxTest, DrawingAsksOnlyForTheItemsThatCanBeSeen) {
    struct Case {
        const char* name;
        TRect bounds;
        int numCols;
        long shown;  // cells of the view inside the dialog (frame included)
    } cases[] = {
        {"more columns than cells", TRect(2, 2, 22, 5), 30000, 20L * 3},
        {"far taller than the dialog", TRect(2, 2, 12, 30002), 1, 18},
        {"both", TRect(2, 2, 32002, 30002), 30000, 58L * 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = new TCountingViewer(c.bounds, c.numCols);
        dialog->Insert(v);
        v->asked = 0;
        v->DrawView();
        EXPECT_GT(v->asked, 0);
        EXPECT_LE(v->asked, c.shown);
        dialog->Delete(v);
        delete v;
    }
}

namespace {

// Every subview of g but the current one is neither selected nor focused;
// the current one is selected, and focused while g is.
void ExpectOneCurrent(const TGroup& g, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NE(g.Current, nullptr);
    EXPECT_TRUE(g.Current->GetState(sfVisible)) << "a hidden view is current";
    for (TView* v = g.First(); v != nullptr; v = v->NextView()) {
        bool current = v == g.Current;
        EXPECT_EQ(v->GetState(sfSelected), current) << "subview " << g.IndexOf(v);
        EXPECT_EQ(v->GetState(sfFocused), current && g.GetState(sfFocused))
            << "subview " << g.IndexOf(v);
    }
}

}  // namespace

// A list box hides its scroll bar when it is deselected. With a selectable bar
// in front of it, hiding the current box makes the group choose the bar, and
// deselecting the box from that choice hides the bar, which makes the group
// choose again from inside the first choice: the group still ends with one
// current view, the only one selected.
TEST_F(ListBoxTest, AViewThatChangesTheCurrentOneFromItsStateLeavesOneCurrent) {
    auto* line = new TInputLine(TRect(2, 10, 20, 11), 20);
    dialog->Insert(line);
    bar = new TScrollBar(TRect(22, 2, 23, 8));
    bar->Options |= ofSelectable;
    box = new TListBox(TRect(2, 2, 22, 8), 1, bar);
    dialog->Insert(box);
    dialog->Insert(bar);  // in front of its box, as a designer places it
    box->NewList(Words(10));
    box->Select();
    ExpectOneCurrent(*dialog, "the box selected");
    EXPECT_EQ(dialog->Current, box);

    box->Hide();
    ExpectOneCurrent(*dialog, "the box hidden");
    EXPECT_FALSE(bar->GetState(sfVisible));

    box->Show();
    ExpectOneCurrent(*dialog, "the box shown again");
    box->Select();
    ExpectOneCurrent(*dialog, "the box selected again");
    EXPECT_EQ(dialog->Current, box);
    EXPECT_TRUE(bar->GetState(sfVisible));
}

// Taking out the current scroll bar: hiding it selects its box, which shows
// the bar again and makes it current once more from inside the first
// choice. The bar must still leave the group, and not as its current view.
TEST_F(ListBoxTest, DeletingAViewThatIsShownAgainWhileItGoesLeavesItNotCurrent) {
    bar = new TScrollBar(TRect(22, 2, 23, 8));
    bar->Options |= ofSelectable;
    box = new TListBox(TRect(2, 2, 22, 8), 1, bar);
    dialog->Insert(box);
    dialog->Insert(bar);
    box->NewList(Words(10));
    bar->Select();
    ASSERT_EQ(dialog->Current, bar);
    dialog->Delete(bar);
    EXPECT_EQ(bar->Owner, nullptr);
    EXPECT_EQ(dialog->Current, box);
    ExpectOneCurrent(*dialog, "the bar taken out");
    box->VScrollBar = nullptr;
    delete bar;
}
