// Drawing: draw buffers, palettes through the owner chain, clipping by owners
// and by the views in front, shadows, frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "script_app.h"
#include "tv/app_palettes.h"
#include "tv/dialog.h"
#include "tv/window.h"

namespace {

TEST(DrawBuffer, MoveCStrHighlightsBetweenTildes) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x07, 10);
    int n = b.MoveCStr(1, "~O~pen ~x~", 0x1E70);
    EXPECT_EQ(n, 6);
    const char* text = " Open x";
    const uint8_t attrs[] = {0x07, 0x1E, 0x70, 0x70, 0x70, 0x70, 0x1E};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(char(b[i] & 0xFF), text[i]) << i;
        EXPECT_EQ(uint8_t(b[i] >> 8), attrs[i]) << i;
    }
    EXPECT_EQ(TDrawBuffer::CStrLen("~O~pen ~x~"), 6);
}

TEST(DrawBuffer, MovesKeepTheRestAndStopAtTheEnd) {
    TDrawBuffer b;
    b.MoveChar(0, 'a', 0x17, 5);
    b.MoveStr(1, "XY", 0);  // attribute 0 keeps the attributes
    b.MoveBuf(3, "pq", 0x4F, 2);
    EXPECT_EQ(b[1], TScreenCell(0x1700 | 'X'));
    EXPECT_EQ(b[2], TScreenCell(0x1700 | 'Y'));
    EXPECT_EQ(b[3], TScreenCell(0x4F00 | 'p'));
    EXPECT_EQ(b[0], TScreenCell(0x1700 | 'a'));
    EXPECT_EQ(b.MoveChar(maxViewWidth - 2, 'z', 0x07, 10), 2);
    EXPECT_EQ(b.MoveStr(-1, "no", 0x07), 0);
}

// A view that fills itself with one letter in its palette colour 1.
class TLetter : public TView {
public:
    TLetter(const TRect& r, char c) : TView(r), Letter(c) {}
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, Letter, uint8_t(GetColor(1)), Size.X);
        WriteLine(0, 0, Size.X, Size.Y, b);
    }
    char Letter;
};

class Drawing : public ::testing::Test {
protected:
    TScriptApp app;
};

TEST_F(Drawing, DeskTopShowsItsPatternInTheDeskTopColour) {
    app.Redraw();
    EXPECT_EQ(TScriptApp::CharAt(0, 1), '\xB0');
    EXPECT_EQ(TScriptApp::AttrAt(0, 1), StandardAppPalette(apColor)[0]);
    EXPECT_EQ(TScriptApp::AttrAt(79, 23), 0x71);
}

TEST_F(Drawing, ColoursAreResolvedThroughTheOwnerChain) {
    auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 1);
    auto* d = new TDialog(TRect(30, 2, 60, 12), "D");
    auto* inWindow = new TLetter(TRect(1, 1, 5, 2), 'w');
    auto* inDialog = new TLetter(TRect(1, 1, 5, 2), 'd');
    w->Insert(inWindow);
    d->Insert(inDialog);
    app.DeskTop->Insert(w);
    app.DeskTop->Insert(d);
    struct Case {
        const TView* view;
        uint8_t index;
        uint8_t attr;
    } cases[] = {
        {inWindow, 1, 0x17},        // window 1 -> app 8 (blue frame passive)
        {inWindow, 6, 0x1E},        // window 6 -> app 13 (scroller text)
        {inDialog, 1, 0x70},        // dialog 1 -> app 32
        {inDialog, 10, 0x20},       // dialog 10 -> app 41 (button normal)
        {inDialog, 33, errorAttr},  // beyond the dialog palette
        {inDialog, 0, errorAttr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.view->MapColor(c.index), c.attr) << int(c.index);
    EXPECT_EQ(inDialog->GetColor(0x0A01), 0x2070);
    // The same view in a cyan window takes the cyan colours.
    w->Palette = wpCyanWindow;
    EXPECT_EQ(inWindow->MapColor(1), 0x37);
}

TEST_F(Drawing, NoColorSelectsBlackAndWhite) {
    setenv("NO_COLOR", "1", 1);
    app.InitScreen();
    EXPECT_EQ(TProgram::AppPalette, apBlackWhite);
    setenv("NO_COLOR", "", 1);  // empty does not count
    app.InitScreen();
    EXPECT_EQ(TProgram::AppPalette, apColor);
    unsetenv("NO_COLOR");
    ScreenMode = smMono;
    app.InitScreen();
    EXPECT_EQ(TProgram::AppPalette, apMonochrome);
    ScreenMode = smCO80;
    app.InitScreen();
    EXPECT_EQ(TProgram::AppPalette, apColor);
    for (int p : {apColor, apBlackWhite, apMonochrome})
        EXPECT_EQ(StandardAppPalette(p).size(), 63u);
}

TEST_F(Drawing, SubviewsAreClippedByTheirOwner) {
    auto* w = new TWindow(TRect(10, 5, 30, 10), "", wnNoNumber);
    // Sticks out of the window on the right and at the bottom.
    w->Insert(new TLetter(TRect(15, 3, 40, 9), 'x'));
    app.DeskTop->Insert(w);
    // Window at desktop (10,5) = screen (10,6); the view starts at screen (25,9).
    EXPECT_EQ(TScriptApp::Row(9, 25, 5), "xxxxx");
    EXPECT_EQ(TScriptApp::CharAt(30, 9), '\xB0');  // right of the window: desktop
    EXPECT_EQ(TScriptApp::Row(10, 25, 5), "xxxxx");
    EXPECT_NE(TScriptApp::CharAt(25, 11), 'x');  // below the window
}

TEST_F(Drawing, ViewsInFrontCoverViewsBehindAndRedrawsKeepThemInFront) {
    auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", 1);
    auto* backText = new TLetter(TRect(1, 1, 29, 9), 'b');
    back->Insert(backText);
    auto* front = new TWindow(TRect(10, 3, 40, 12), "Front", 2);
    app.DeskTop->Insert(back);
    app.DeskTop->Insert(front);
    // (15,6) desktop = screen (15,7) lies in both; the front window wins.
    EXPECT_EQ(TScriptApp::CharAt(15, 7), ' ');
    EXPECT_EQ(TScriptApp::CharAt(5, 7), 'b');
    // Redrawing the view behind does not paint over the front window.
    backText->Letter = 'c';
    backText->DrawView();
    EXPECT_EQ(TScriptApp::CharAt(5, 7), 'c');
    EXPECT_EQ(TScriptApp::CharAt(15, 7), ' ');
    // The front window's shadow darkens what is right of it and below.
    EXPECT_EQ(TScriptApp::AttrAt(40, 5), TView::ShadowAttr);
    EXPECT_EQ(TScriptApp::AttrAt(41, 5), TView::ShadowAttr);
    EXPECT_EQ(TScriptApp::AttrAt(42, 5), 0x71);
    EXPECT_EQ(TScriptApp::AttrAt(12, 13), TView::ShadowAttr);
    // Hiding the front window shows what it covered.
    front->Hide();
    EXPECT_EQ(TScriptApp::CharAt(15, 7), 'c');
    EXPECT_EQ(TScriptApp::AttrAt(40, 5), 0x71);
}

TEST_F(Drawing, FrameShowsTitleNumberIconsAndActiveLook) {
    auto* a = new TWindow(TRect(0, 0, 30, 8), "Alpha", 1);
    auto* b = new TWindow(TRect(40, 0, 70, 8), "Beta", 2);
    app.DeskTop->Insert(a);
    app.DeskTop->Insert(b);  // b is selected, a passive
    std::string top = TScriptApp::Row(1, 40, 30);
    EXPECT_EQ(top.substr(0, 6), "\xC9\xCD[\xFE]\xCD");
    EXPECT_NE(top.find(" Beta "), std::string::npos);
    EXPECT_EQ(top.substr(25, 5), "[\x18]\xCD\xBB");
    EXPECT_EQ(top[23], '2');
    EXPECT_EQ(TScriptApp::Row(8, 68, 2), "\xC4\xD9");  // resize corner
    EXPECT_EQ(TScriptApp::AttrAt(40, 1), 0x1F);        // active frame colour
    std::string passive = TScriptApp::Row(1, 0, 30);
    EXPECT_EQ(passive[0], '\xDA');
    EXPECT_EQ(passive.find('\xFE'), std::string::npos);  // no icons when passive
    EXPECT_NE(passive.find(" Alpha "), std::string::npos);
    EXPECT_EQ(TScriptApp::AttrAt(0, 1), 0x17);
    EXPECT_EQ(TScriptApp::Row(8, 0, 1), "\xC0");
}

}  // namespace
