// TScrollBar: orientation, parameters, drawing, mouse parts, thumb dragging,
// auto-repeat, keys and the broadcasts.
#include <vector>

#include "list_fixture.h"
#include "tv/scroll_bar.h"

namespace {

// Counts the scroll-bar broadcasts that reach the dialog's subviews.
class TBroadcastLog : public TView {
public:
    TBroadcastLog() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Command == cmScrollBarChanged)
            ++changed;
        if (e.What == evBroadcast && e.Command == cmScrollBarClicked)
            ++clicked;
    }
    int changed = 0, clicked = 0;
};

class ScrollBarTest : public ListFixture {
protected:
    ScrollBarTest() {
        log = new TBroadcastLog;
        dialog->Insert(log);
        vbar = new TScrollBar(TRect(50, 2, 51, 12));  // 10 rows
        hbar = new TScrollBar(TRect(5, 15, 25, 16));  // 20 columns
        dialog->Insert(vbar);
        dialog->Insert(hbar);
        vbar->SetParams(0, 0, 80, 8, 1);
    }
    TBroadcastLog* log;
    TScrollBar* vbar;
    TScrollBar* hbar;
};

TEST_F(ScrollBarTest, OrientationFollowsTheWidth) {
    EXPECT_EQ(vbar->Chars[0], '\x1E');
    EXPECT_EQ(vbar->Chars[1], '\x1F');
    EXPECT_EQ(hbar->Chars[0], '\x11');
    EXPECT_EQ(hbar->Chars[1], '\x10');
    EXPECT_EQ(vbar->GetSize(), 10);
    EXPECT_EQ(hbar->GetSize(), 20);
}

TEST_F(ScrollBarTest, SetParamsKeepsValueWithinLimitsAndBroadcastsOnlyChanges) {
    struct Case {
        int value, min, max, wantValue, wantMax;
    } cases[] = {
        {40, 0, 80, 40, 80},
        {-5, 0, 80, 0, 80},
        {500, 0, 80, 80, 80},
        {3, 10, 2, 10, 10},
    };
    for (const Case& c : cases) {
        vbar->SetParams(c.value, c.min, c.max, 5, 1);
        EXPECT_EQ(vbar->Value, c.wantValue) << c.value;
        EXPECT_EQ(vbar->Max, c.wantMax) << c.value;
    }
    int before = log->changed;
    vbar->SetValue(vbar->Value);  // no change: no broadcast
    EXPECT_EQ(log->changed, before);
    vbar->SetRange(0, 100);
    vbar->SetValue(7);
    EXPECT_EQ(log->changed, before + 1);
    vbar->SetStep(9, 2);
    EXPECT_EQ(vbar->PgStep, 9);
    EXPECT_EQ(vbar->ArStep, 2);
}

TEST_F(ScrollBarTest, DrawsArrowsPageAndIndicatorInTheDialogColours) {
    vbar->SetValue(40);  // half way: position 1 + round(40 * 7 / 80) = 5 (rounded up)
    app.Redraw();
    std::string column;
    for (int y = 0; y < 10; ++y) column += Cells(vbar, y, 0, 1);
    EXPECT_EQ(column, std::string("\x1E\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\x1F"));
    EXPECT_EQ(AttrOf(vbar, 0, 0), DialogColor(5));
    EXPECT_EQ(AttrOf(vbar, 0, 1), DialogColor(4));
    EXPECT_EQ(AttrOf(vbar, 0, 5), DialogColor(5));
    // With Min = Max the page area has no indicator.
    EXPECT_EQ(Cells(hbar, 0), std::string("\x11") + std::string(18, '\xB2') + "\x10");
}

TEST_F(ScrollBarTest, MouseOnArrowsAndPagesStepsAndRepeats) {
    struct Case {
        int y;  // row in the bar
        int autos;
        int want;
    } cases[] = {
        {9, 0, 41},  // down arrow
        {0, 0, 39},  // up arrow
        {8, 0, 48},  // page below the indicator
        {1, 0, 32},  // page above it
        {9, 3, 44},  // held on the arrow: one step per auto-repeat
    };
    for (const Case& c : cases) {
        vbar->SetValue(40);
        int clicked = log->clicked;
        TPoint p = At(vbar, 0, c.y);
        app.MouseDown(p.X, p.Y);
        for (int i = 0; i < c.autos; ++i) app.MouseAuto(p.X, p.Y);
        app.MouseUp(p.X, p.Y);
        Pump();
        EXPECT_EQ(vbar->Value, c.want) << c.y << " " << c.autos;
        EXPECT_EQ(log->clicked, clicked + 1);
    }
    // An auto-repeat off the part that was pressed does not step.
    vbar->SetValue(40);
    TPoint arrow = At(vbar, 0, 9), away = At(vbar, 0, 3);
    app.MouseDown(arrow.X, arrow.Y);
    app.MouseAuto(away.X, away.Y);
    app.MouseUp(away.X, away.Y);
    Pump();
    EXPECT_EQ(vbar->Value, 41);
}

TEST_F(ScrollBarTest, DraggingTheIndicatorSetsTheValueOnRelease) {
    vbar->SetValue(0);
    TPoint from = At(vbar, 0, 1);
    TPoint to = At(vbar, 0, 8);  // the last page cell
    int changed = log->changed;
    app.MouseDown(from.X, from.Y);
    app.MouseMove(to.X, to.Y - 3);
    app.MouseMove(to.X, to.Y);
    app.MouseUp(to.X, to.Y);
    Pump();
    EXPECT_EQ(vbar->Value, 80);
    EXPECT_EQ(log->changed, changed + 1);
    // Let go far away from the bar: the value stays.
    from = At(vbar, 0, vbar->GetPos());
    app.MouseDown(from.X, from.Y);
    app.MouseMove(from.X + 10, from.Y - 4);
    app.MouseUp(from.X + 10, from.Y - 4);
    Pump();
    EXPECT_EQ(vbar->Value, 80);
}

TEST_F(ScrollBarTest, KeysOfBothOrientations) {
    hbar->SetParams(10, 0, 50, 5, 1);
    struct Case {
        TScrollBar* bar;
        uint16_t key;
        int want;
    } cases[] = {
        {vbar, kbDown, 41},      {vbar, kbUp, 39},      {vbar, kbPgDn, 48},  {vbar, kbPgUp, 32},
        {vbar, kbCtrlPgDn, 80},  {vbar, kbCtrlPgUp, 0}, {hbar, kbRight, 11}, {hbar, kbLeft, 9},
        {hbar, kbCtrlRight, 15}, {hbar, kbCtrlLeft, 5}, {hbar, kbEnd, 50},   {hbar, kbHome, 0},
    };
    for (const Case& c : cases) {
        vbar->SetValue(40);
        hbar->SetValue(10);
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = c.key;
        c.bar->HandleEvent(e);
        EXPECT_EQ(e.What, evNothing);
        EXPECT_EQ(c.bar->Value, c.want) << std::hex << c.key;
    }
    TEvent other;
    other.What = evKeyDown;
    other.KeyCode = kbLeft;  // not a key of a vertical bar
    vbar->HandleEvent(other);
    EXPECT_EQ(other.What, evKeyDown);
}

}  // namespace
