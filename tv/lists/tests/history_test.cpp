// The history lists and THistory: order, repeats, the size bound, the arrow's
// look, opening the window by mouse and by Down, choosing an entry, and the
// moments the link's text is recorded.
#include "tv/history.h"
#include "list_fixture.h"
#include "tv/history_list.h"
#include "tv/input_line.h"

namespace {

std::vector<std::string> Entries(uint16_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < HistoryCount(id); ++i) out.push_back(HistoryStr(id, i));
    return out;
}

class HistoryLists : public ::testing::Test {
protected:
    HistoryLists() { ClearHistory(); }
    ~HistoryLists() override {
        ClearHistory();
        HistorySize = 1024;
    }
};

TEST_F(HistoryLists, NewestFirstRepeatsMoveToTheFrontEmptyIsNotStored) {
    HistoryAdd(1, "alpha");
    HistoryAdd(1, "beta");
    HistoryAdd(2, "other");
    HistoryAdd(1, "");
    HistoryAdd(1, "gamma");
    EXPECT_EQ(Entries(1), (std::vector<std::string>{"gamma", "beta", "alpha"}));
    HistoryAdd(1, "alpha");
    EXPECT_EQ(Entries(1), (std::vector<std::string>{"alpha", "gamma", "beta"}));
    EXPECT_EQ(Entries(2), (std::vector<std::string>{"other"}));
    // The same text under another identifier is another entry.
    HistoryAdd(2, "alpha");
    EXPECT_EQ(HistoryCount(1), 3);
    EXPECT_EQ(HistoryCount(2), 2);
    EXPECT_EQ(HistoryStr(1, 3), "");
    EXPECT_EQ(HistoryStr(1, -1), "");
    EXPECT_EQ(HistoryCount(77), 0);
}

TEST_F(HistoryLists, TheBudgetDropsTheOldestEntriesOfAllLists) {
    HistorySize = 40;  // each entry of 7 characters takes 10 bytes
    HistoryAdd(1, "entry-1");
    HistoryAdd(2, "entry-2");
    HistoryAdd(1, "entry-3");
    HistoryAdd(2, "entry-4");
    EXPECT_EQ(HistoryCount(1) + HistoryCount(2), 4);
    HistoryAdd(1, "entry-5");
    EXPECT_EQ(Entries(1), (std::vector<std::string>{"entry-5", "entry-3"}));
    EXPECT_EQ(Entries(2), (std::vector<std::string>{"entry-4", "entry-2"}));
    HistoryAdd(3, std::string(300, 'z'));  // alone over the budget: kept, cut to 255
    EXPECT_EQ(HistoryCount(1) + HistoryCount(2), 0);
    EXPECT_EQ(HistoryStr(3, 0), std::string(255, 'z'));
}

class HistoryViewTest : public ListFixture {
protected:
    HistoryViewTest() {
        link = new TInputLine(TRect(3, 2, 20, 3), 8);
        dialog->Insert(link);
        arrow = new THistory(TRect(20, 2, 23, 3), link, 5);
        dialog->Insert(arrow);
        other = new TInputLine(TRect(3, 12, 20, 13), 20);
        dialog->Insert(other);
        link->Select();
        app.Redraw();
    }
    void ClickArrow() {
        TPoint p = At(arrow, 1, 0);
        app.Click(p.X, p.Y);
    }
    TInputLine* link;
    THistory* arrow;
    TInputLine* other;
};

TEST_F(HistoryViewTest, ArrowDrawsInTheHistoryColours) {
    EXPECT_EQ(Cells(arrow, 0), std::string("\xDE\x19\xDD"));
    EXPECT_EQ(AttrOf(arrow, 0, 0), DialogColor(23));
    EXPECT_EQ(AttrOf(arrow, 1, 0), DialogColor(22));
    EXPECT_EQ(AttrOf(arrow, 2, 0), DialogColor(23));
}

TEST_F(HistoryViewTest, ChoosingAnEntryFillsTheLinkAndSelectsIt) {
    HistoryAdd(5, "one");
    HistoryAdd(5, "two");
    HistoryAdd(6, "elsewhere");
    link->Data = "three";
    ClickArrow();
    app.Key(kbEnter);  // the window opens on the entry before the current text
    Pump();
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(link->Data, "two");
    EXPECT_EQ(link->SelStart, 0);
    EXPECT_EQ(link->SelEnd, 3);
    EXPECT_EQ(dialog->Current, link);
    // Opening recorded the text that was in the link.
    EXPECT_EQ(Entries(5), (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(HistoryViewTest, DownInTheLinkOpensTheListAndKeysMoveInIt) {
    HistoryAdd(5, "first");
    HistoryAdd(5, "second-long-entry");  // longer than the link's MaxLen of 8
    link->Data = "";
    link->Select();
    app.Key(kbDown);
    app.Key(kbHome);
    app.Key(kbEnter);
    Pump();
    EXPECT_EQ(link->Data, "second-l");
    // Down while another view has the focus is not the history's.
    other->Select();
    app.Key(kbDown);
    Pump();
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(dialog->Current, other);
}

TEST_F(HistoryViewTest, TheWindowListsTheEntriesInTheHistoryColours) {
    HistoryAdd(5, "red");
    HistoryAdd(5, "green");
    link->Data = "";
    ClickArrow();
    app.Key(kbEsc);
    Pump();
    EXPECT_EQ(link->Data, "");  // Esc chooses nothing
    // Draw the window as it stands over the dialog and read its rows.
    TRect r = link->GetBounds();
    auto* w = new THistoryWindow(TRect(r.A.X - 1, r.A.Y - 1, r.B.X + 1, r.B.Y + 6), 5);
    dialog->Insert(w);
    app.Redraw();
    THistoryViewer* v = w->Viewer;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Range, 2);
    EXPECT_EQ(Cells(v, 0, 0, 6), " green");
    EXPECT_EQ(Cells(v, 1, 0, 4), " red");
    EXPECT_EQ(AttrOf(v, 2, 1), DialogColor(20));  // focused entry, item 1
    EXPECT_EQ(AttrOf(v, 2, 0), DialogColor(19));
    EXPECT_EQ(AttrOf(w, 0, 0), DialogColor(19));  // frame
    delete w;
}

TEST_F(HistoryViewTest, DoubleClickChooses) {
    HistoryAdd(5, "aaa");
    HistoryAdd(5, "bbb");
    link->Data = "";
    ClickArrow();
    // The window's top frame line is one above the link, so the viewer's
    // first row covers the link.
    TPoint first = At(link, 1, 0);
    app.MouseDown(first.X, first.Y);
    app.MouseUp(first.X, first.Y);
    app.MouseDown(first.X, first.Y, true);
    app.MouseUp(first.X, first.Y);
    Pump();
    EXPECT_EQ(link->Data, "bbb");
}

TEST_F(HistoryViewTest, TextIsRecordedWhenTheLinkLosesTheFocusAndOnRecordHistory) {
    link->Data = "typed";
    other->Select();
    EXPECT_EQ(Entries(5), (std::vector<std::string>{"typed"}));
    link->Data = "later";
    Message(dialog, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_EQ(Entries(5), (std::vector<std::string>{"later", "typed"}));
    // Another line losing the focus records nothing here.
    link->Select();
    link->Data = "later";
    other->Data = "not mine";
    other->Select();
    link->Select();
    EXPECT_EQ(HistoryCount(5), 2);
}

TEST_F(HistoryViewTest, NoWindowOpensWhereTheOwnerHasNoRoomForOne) {
    HistoryAdd(5, "entry");
    // On the dialog's last inner row the window would have no inside.
    link->MoveTo(3, dialog->Size.Y - 2);
    arrow->MoveTo(20, dialog->Size.Y - 2);
    ClickArrow();
    Pump();
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(link->Data, "");
    // One row higher there is room for one entry.
    link->MoveTo(3, dialog->Size.Y - 4);
    arrow->MoveTo(20, dialog->Size.Y - 4);
    ClickArrow();
    app.Key(kbEnter);
    Pump();
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(link->Data, "entry");
}

}  // namespace
