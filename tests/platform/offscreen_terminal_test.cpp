// The off-screen terminal: what a program draws without a terminal.
#include "tv/offscreen_terminal.h"

#include <gtest/gtest.h>

#include "tv/drivers.h"
#include "tv/event.h"

namespace {

TEST(OffscreenTerminal, KeepsWhatWasFlushedAndHasNoInputNorTime) {
    TOffscreenTerminal term;
    term.Install();
    // The index is row times width plus column: row 2, column 3. The high byte is the colour, the
    // low byte the character.
    ScreenBuffer[2 * ScreenWidth + 3] = TScreenCell(0x1E00 | 'K');
    SetCursor(4, 2);
    ShowCursor();
    EXPECT_EQ(term.Cell(3, 2), 0x0720) << "nothing shows before the flush";
    FlushScreen();
    EXPECT_EQ(term.Cell(3, 2), 0x1E00 | 'K');
    EXPECT_EQ(term.Cursor(), (TPoint{4, 2}));
    EXPECT_TRUE(term.CursorVisible());
    // Columns run from 0 to 79, so 80 is the first one outside; it reads as 0, not as the blank
    // 0x0720.
    EXPECT_EQ(term.Cell(80, 0), 0) << "outside the terminal";

    TEvent e;
    GetKeyEvent(e);
    EXPECT_EQ(e.What, evNothing);
    GetMouseEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(term.Ticks(), 0u);
}

}  // namespace
