/*
 * Checks the fake terminal the other tests rely on: cells written to ScreenBuffer show up only
 * after FlushScreen, and scripted input comes back through GetKeyEvent.
 */
#include "tv/fake_terminal.h"

#include <gtest/gtest.h>

#include "tv/drivers.h"
#include "tv/keys.h"

namespace {

// Writes straight into the buffer, attribute in the high byte and character in the low one,
// without clipping: the text must fit its row.
void PutText(int x, int y, const char* text, uint8_t attr) {
    for (; *text; ++text, ++x)
        ScreenBuffer[y * ScreenWidth + x] = TScreenCell((attr << 8) | uint8_t(*text));
}

TEST(FakeTerminal, ShowsWhatWasFlushed) {
    FakeTerminal term;
    term.Install();
    PutText(3, 2, "Hello", 0x1E);
    EXPECT_FALSE(term.Contains("Hello"));  // nothing presented yet
    SetCursor(4, 2);
    ShowCursor();
    FlushScreen();
    EXPECT_EQ(term.Find("Hello"), (TPoint{3, 2}));
    EXPECT_EQ(term.Attr(3, 2), 0x1E);
    EXPECT_EQ(term.Attr(2, 2), 0x07);
    EXPECT_EQ(term.Row(2).substr(0, 9), "   Hello ");
    EXPECT_EQ(term.Cursor(), (TPoint{4, 2}));
    EXPECT_TRUE(term.CursorVisible());
}

// Keys, raw bytes and text share one queue, so their order is kept.
TEST(FakeTerminal, ScriptedKeysAndBytesArriveInOrder) {
    FakeTerminal term;
    term.Install();
    term.PushKey(kbAltX);
    term.PushBytes("\x1b[1;2C");
    term.PushText("aB");
    TEvent e;
    uint16_t expected[] = {kbAltX, kbRight, 0x1E61, 0x3042};
    for (uint16_t code : expected) {
        GetKeyEvent(e);
        ASSERT_EQ(e.What, evKeyDown);
        EXPECT_EQ(e.KeyCode, code);
    }
    GetKeyEvent(e);
    EXPECT_EQ(e.What, evNothing);
}

}  // namespace
