// The application on the platform's fake terminal: input through the real
// event manager, the status line's first look at keys, the screen presented
// with the cursor where the focused view puts it, and group data.
#include <gtest/gtest.h>

#include <cstring>

#include "tv/fake_terminal.h"
#include "tv/program.h"
#include "tv/window.h"

namespace {

// Turns F10 into cmQuit, as a status line item would.
class TQuitLine : public TStatusLineBase {
public:
    explicit TQuitLine(const TRect& r) : TStatusLineBase(r) {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown && e.KeyCode == kbF10) {
            e.What = evCommand;
            e.Command = cmQuit;
            e.InfoPtr = nullptr;
            ++Keys;
        }
    }
    int Keys = 0;
};

class TTerminalApp : public TApplication {
public:
    TTerminalApp() { InitViews(); }
    TStatusLineBase* InitStatusLine(TRect r) override {
        r.A.Y = int16_t(r.B.Y - 1);
        return Line = new TQuitLine(r);
    }
    TQuitLine* Line = nullptr;
};

// A view with a cursor and two bytes of data.
class TField : public TView {
public:
    explicit TField(const TRect& r) : TView(r) {
        Options |= ofSelectable;
        SetCursor(2, 0);
        ShowCursor();
    }
    size_t DataSize() override { return 2; }
    void GetData(void* rec) override { std::memcpy(rec, Value, 2); }
    void SetData(const void* rec) override { std::memcpy(Value, rec, 2); }
    char Value[2] = {'-', '-'};
};

class Terminal : public ::testing::Test {
protected:
    Terminal() { term.Install(); }
    ~Terminal() override { InstallHost(nullptr, nullptr, nullptr); }
    FakeTerminal term;
};

TEST_F(Terminal, MouseDragAndQuitThroughTheEventManager) {
    TTerminalApp app;
    auto* w = new TWindow(TRect(10, 5, 30, 11), "Win", 1);
    TProgram::DeskTop->Insert(w);
    term.MouseDown(15, 6);
    term.MouseMove(16, 7);
    term.MouseMove(17, 8);
    term.MouseUp(17, 8);
    term.PushKey(kbF10);
    app.Run();
    EXPECT_EQ(app.Line->Keys, 1);
    EXPECT_EQ(w->Origin, (TPoint{12, 7}));
    app.UpdateScreen();
    EXPECT_EQ(term.Char(12, 8), 0xC9);
    EXPECT_EQ(term.Char(10, 6), 0xB0);
    EXPECT_TRUE(term.Contains(" Win "));
}

TEST_F(Terminal, CursorShowsOnlyWhereTheFocusedViewCanBeSeen) {
    TTerminalApp app;
    auto* w = new TWindow(TRect(10, 5, 40, 15), "Edit", 1);
    auto* f = new TField(TRect(2, 2, 20, 3));
    w->Insert(f);
    TProgram::DeskTop->Insert(w);
    ASSERT_TRUE(f->GetState(sfFocused));
    app.UpdateScreen();
    // Window (10,5) on the desktop at row 1, field at (2,2), cursor at (2,0).
    EXPECT_EQ(term.Cursor(), (TPoint{14, 8}));
    EXPECT_TRUE(term.CursorVisible());
    // Another view in front of that cell hides the cursor.
    auto* cover = new TView(TRect(12, 6, 20, 9));
    TProgram::DeskTop->Insert(cover);
    app.UpdateScreen();
    EXPECT_FALSE(term.CursorVisible());
    delete cover;
    f->HideCursor();
    app.UpdateScreen();
    EXPECT_FALSE(term.CursorVisible());
}

TEST_F(Terminal, GroupDataRunsOverTheSubviewsInInsertionOrder) {
    TGroup g(TRect(0, 0, 20, 5));
    auto* a = new TField(TRect(0, 0, 5, 1));
    auto* b = new TField(TRect(0, 1, 5, 2));
    g.Insert(a);
    g.Insert(new TView(TRect(0, 2, 5, 3)));  // no data
    g.Insert(b);
    EXPECT_EQ(g.DataSize(), 4u);
    g.SetData("abcd");
    EXPECT_EQ(std::string(a->Value, 2), "ab");
    EXPECT_EQ(std::string(b->Value, 2), "cd");
    b->Value[0] = 'X';
    char out[4];
    g.GetData(out);
    EXPECT_EQ(std::string(out, 4), "abXd");
}

TEST_F(Terminal, ScreenModeChangeResizesTheTree) {
    FakeTerminal tall(80, 50);
    tall.Install();
    TTerminalApp app;
    auto* w = new TWindow(TRect(0, 0, 80, 23), "Full", 1);
    TProgram::DeskTop->Insert(w);
    app.SetScreenMode(smCO80 | smFont8x8);
    EXPECT_EQ(ScreenHeight, 50);
    EXPECT_EQ(TProgram::DeskTop->Size, (TPoint{80, 48}));
    EXPECT_EQ(app.Line->Origin.Y, 49);
    EXPECT_EQ(w->Size, (TPoint{80, 48}));  // relative grow of a full window
    app.SetScreenMode(smCO80);
    EXPECT_EQ(ScreenHeight, 25);
    EXPECT_EQ(TProgram::DeskTop->Size, (TPoint{80, 23}));
    InstallHost(nullptr, nullptr, nullptr);
}

}  // namespace
