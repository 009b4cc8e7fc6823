// Windows: moving, resizing and zooming by mouse and keyboard, closing,
// selecting by number, and the grow modes that resize subviews.
#include <gtest/gtest.h>

#include "script_app.h"
#include "tv/window.h"

namespace {

class Windows : public ::testing::Test {
protected:
    TScriptApp app;
    TWindow* w = nullptr;
    void SetUp() override {
        // Desktop from screen row 1 to 24 (80x23); the window at desktop
        // (10,5)-(30,11) = screen (10,6)-(30,12).
        w = new TWindow(TRect(10, 5, 30, 11), "Win", 1);
        app.DeskTop->Insert(w);
    }
    // Runs the scripted events through the application's loop.
    void Pump() {
        app.DeliverScript();
        EXPECT_FALSE(app.RanDry);
    }
};

TEST_F(Windows, DragByTheTopLineMovesTheWindowAndRedraws) {
    app.Drag({15, 6}, {25, 10});
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(20, 9, 40, 15));
    EXPECT_EQ(TScriptApp::CharAt(20, 10), '\xC9');  // new top-left corner
    EXPECT_EQ(TScriptApp::CharAt(10, 6), '\xB0');   // uncovered: desktop again
    EXPECT_EQ(TScriptApp::AttrAt(10, 6), 0x71);
    // Where the shadow fell before: plain desktop again; the new shadow.
    EXPECT_EQ(TScriptApp::AttrAt(30, 7), 0x71);
    EXPECT_EQ(TScriptApp::AttrAt(40, 11), TView::ShadowAttr);
    EXPECT_FALSE(w->GetState(sfDragging));
}

TEST_F(Windows, DraggingKeepsTheTopLineInsideTheDeskTop) {
    // Upward past the desktop's top line: the window stops at it.
    app.Drag({15, 6}, {5, 0});
    Pump();
    EXPECT_EQ(w->Origin, (TPoint{0, 0}));  // dmLimitLoY
    // Moved far to the left and right, one column stays on the desktop.
    app.Command(cmResize);
    for (int i = 0; i < 30; ++i) app.Key(kbLeft);
    app.Key(kbEnter);
    Pump();
    EXPECT_EQ(w->Origin.X, -19);
    app.Command(cmResize);
    for (int i = 0; i < 120; ++i) app.Key(kbRight);
    for (int i = 0; i < 40; ++i) app.Key(kbDown);
    app.Key(kbEnter);
    Pump();
    EXPECT_EQ(w->Origin, (TPoint{79, 22}));
    EXPECT_EQ(TScriptApp::CharAt(79, 23), '\xC9');
}

TEST_F(Windows, ResizeCornerGrowsWithinTheSizeLimits) {
    app.Drag({29, 11}, {39, 14});
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 40, 14));
    EXPECT_EQ(TScriptApp::CharAt(39, 14), '\xD9');
    // Shrinking stops at the smallest window size.
    app.Drag({39, 14}, {12, 7});
    Pump();
    EXPECT_EQ(w->Size, minWinSize);
}

TEST_F(Windows, ResizeByKeyboardMovesWithArrowsAndGrowsWithShift) {
    struct Case {
        const char* name;
        uint16_t key;
        uint8_t shift;
        TRect expect;
    } cases[] = {
        {"right moves", kbRight, 0, TRect(11, 5, 31, 11)},
        {"down moves", kbDown, 0, TRect(10, 6, 30, 12)},
        {"shift+right grows", kbRight, kbLeftShift, TRect(10, 5, 31, 11)},
        {"shift+down grows", kbDown, kbRightShift, TRect(10, 5, 30, 12)},
        {"shift+left shrinks", kbLeft, kbLeftShift, TRect(10, 5, 29, 11)},
        {"shift+up stops at the smallest size", kbUp, kbLeftShift, TRect(10, 5, 30, 11)},
        {"home to the left edge", kbHome, 0, TRect(0, 5, 20, 11)},
        {"pgdn to the bottom", kbPgDn, 0, TRect(10, 17, 30, 23)},
    };
    for (const Case& c : cases) {
        w->Locate(TRect(10, 5, 30, 11));
        app.Command(cmResize);
        app.Key(c.key, c.shift);
        app.Key(kbEnter);
        Pump();
        EXPECT_EQ(w->GetBounds(), c.expect) << c.name;
    }
    // Esc puts the window back where it was.
    w->Locate(TRect(10, 5, 30, 11));
    app.Command(cmResize);
    app.Key(kbRight);
    app.Key(kbRight, kbLeftShift);
    app.Key(kbEsc);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 30, 11));
    // The frame of a window being dragged shows single lines.
    EXPECT_EQ(TScriptApp::CharAt(10, 6), '\xC9');
}

TEST_F(Windows, ZoomByCommandIconAndDoubleClick) {
    app.Command(cmZoom);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(w->ZoomRect, TRect(10, 5, 30, 11));
    EXPECT_EQ(TScriptApp::CharAt(80 - TFrame::zoomIconFromRight + 1, 1), '\x12');
    // Clicking the zoom icon of the zoomed window restores it.
    app.Click(80 - TFrame::zoomIconFromRight + 1, 1);
    Pump();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 30, 11));
    EXPECT_EQ(TScriptApp::CharAt(10, 6), '\xC9');
    EXPECT_EQ(TScriptApp::CharAt(0, 1), '\xB0');
    // A double click on the title line zooms too.
    app.MouseDown(15, 6);
    app.MouseUp(15, 6);
    app.MouseDown(15, 6, true);
    app.MouseUp(15, 6);
    Pump();
    EXPECT_TRUE(w->IsZoomed());
    // A window without wfZoom ignores the command.
    w->Zoom();
    w->Flags = wfMove;
    app.Command(cmZoom);
    Pump();
    EXPECT_FALSE(w->IsZoomed());
}

TEST_F(Windows, CloseIconDestroysAWindowThatIsNotModal) {
    auto* other = new TWindow(TRect(40, 2, 60, 8), "Other", 2);
    app.DeskTop->Insert(other);
    int before = app.DeskTop->Count();
    app.Click(40 + TFrame::closeIconX + 1, 3);
    Pump();
    EXPECT_EQ(app.DeskTop->Count(), before - 1);
    EXPECT_EQ(app.DeskTop->IndexOf(w), 1);  // the remaining window is selected
    EXPECT_EQ(app.DeskTop->Current, w);
    EXPECT_EQ(TScriptApp::CharAt(40, 3), '\xB0');
}

TEST_F(Windows, AltNumberSelectsTheWindowWithThatNumber) {
    auto* two = new TWindow(TRect(40, 2, 60, 8), "Two", 2);
    app.DeskTop->Insert(two);
    EXPECT_EQ(app.DeskTop->Current, two);
    app.Key(kbAlt1);
    Pump();
    EXPECT_EQ(app.DeskTop->Current, w);
    EXPECT_EQ(app.DeskTop->First(), w);  // brought to the front
    app.Key(kbAlt2);
    Pump();
    EXPECT_EQ(app.DeskTop->Current, two);
    app.Key(kbAlt5);  // no such window: nothing changes
    Pump();
    EXPECT_EQ(app.DeskTop->Current, two);
}

TEST_F(Windows, NextAndPrevCycleTheDeskTopsWindows) {
    auto* two = new TWindow(TRect(40, 2, 60, 8), "Two", 2);
    auto* three = new TWindow(TRect(45, 4, 65, 10), "Three", 3);
    app.DeskTop->Insert(two);
    app.DeskTop->Insert(three);
    // Front to back: three, two, w. cmNext brings the backmost to the front.
    app.Command(cmNext);
    Pump();
    EXPECT_EQ(app.DeskTop->Current, w);
    EXPECT_EQ(app.DeskTop->First(), w);
    // cmPrev sends the front window behind the others.
    app.Command(cmPrev);
    Pump();
    EXPECT_EQ(app.DeskTop->Current, three);
    EXPECT_EQ(app.DeskTop->IndexOf(w), 3);
    EXPECT_EQ(app.DeskTop->Last, app.DeskTop->Background);
}

TEST_F(Windows, PassiveWindowIsSelectedByAClickAndComesToTheFront) {
    auto* two = new TWindow(TRect(15, 7, 40, 15), "Two", 2);
    app.DeskTop->Insert(two);
    EXPECT_TRUE(two->GetState(sfActive));
    EXPECT_FALSE(w->GetState(sfActive));
    app.Click(11, 7);  // inside w, outside two
    Pump();
    EXPECT_EQ(app.DeskTop->First(), w);
    EXPECT_TRUE(w->GetState(sfActive));
    // w's resize corner now shows where two's interior was.
    EXPECT_EQ(TScriptApp::CharAt(29, 11), '\xD9');
    EXPECT_EQ(TScriptApp::AttrAt(29, 11), 0x1A);
}

TEST(GrowModes, CalcBoundsFollowsTheOwnersNewSize) {
    struct Case {
        uint8_t mode;
        TRect expect;
    } cases[] = {
        {0, TRect(10, 5, 20, 10)},
        {gfGrowHiX, TRect(10, 5, 40, 10)},
        {gfGrowHiX | gfGrowHiY, TRect(10, 5, 40, 25)},
        {gfGrowLoX | gfGrowHiX, TRect(30, 5, 40, 10)},
        {gfGrowAll, TRect(30, 20, 40, 25)},
        {gfGrowAll | gfGrowRel, TRect(15, 8, 30, 15)},  // owner 40x20 -> 60x30
    };
    for (const Case& c : cases) {
        TGroup owner(TRect(0, 0, 40, 20));
        auto* v = new TView(TRect(10, 5, 20, 10));
        v->GrowMode = c.mode;
        owner.Insert(v);
        owner.ChangeBounds(TRect(0, 0, 60, 35));
        if (c.mode & gfGrowRel) {
            // Relative placement is checked against a 60x30 owner.
            owner.ChangeBounds(TRect(0, 0, 40, 20));
            v->SetBounds(TRect(10, 5, 20, 10));
            owner.ChangeBounds(TRect(0, 0, 60, 30));
        }
        EXPECT_EQ(v->GetBounds(), c.expect) << int(c.mode);
    }
}

TEST_F(Windows, ResizingAWindowResizesItsFrameAndSubviews) {
    auto* inner = new TView(TRect(1, 1, 19, 5));
    inner->GrowMode = gfGrowHiX | gfGrowHiY;
    w->Insert(inner);
    w->GrowTo(30, 10);
    EXPECT_EQ(w->Frame->Size, (TPoint{30, 10}));
    EXPECT_EQ(inner->GetBounds(), TRect(1, 1, 29, 9));
    EXPECT_EQ(TScriptApp::CharAt(39, 15), '\xD9');
}

}  // namespace
