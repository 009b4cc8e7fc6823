// The front buffer and diff: what the writer sends brings a terminal to the
// frame, and only the changed cells are sent.
#include "tv/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "terminal_model.h"

namespace {

// Cells lie row by row, with the character in the low byte and the attribute in the high one. Each
// starts as 0x0720, a blank in light grey on black, which is also how TerminalModel starts.
struct Frame {
    int cols, rows;
    std::vector<TScreenCell> cells;
    Frame(int c, int r) : cols(c), rows(r), cells(size_t(c) * size_t(r), 0x0720) {}
    TScreenCell& At(int x, int y) { return cells[size_t(y) * size_t(cols) + size_t(x)]; }
};

// Char 0 shows as a space: compare what is seen.
TScreenCell Seen(TScreenCell c) {
    // Only the low byte is replaced: 0x1E00 becomes 0x1E20. The model stores the code of the space
    // it received, so random frames holding character 0 would otherwise not match.
    return (c & 0xFF) == 0 ? TScreenCell((c & 0xFF00) | ' ') : c;
}

// w and h give the part to compare, which can be smaller than the frame; At still steps by the
// frame's own width. ASSERT_EQ leaves only this function, so a caller that must stop has to wrap
// the call in ASSERT_NO_FATAL_FAILURE.
void ExpectShows(const TerminalModel& term, Frame& f, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(term.Cell(x, y), Seen(f.At(x, y))) << "cell " << x << "," << y;
}

TEST(ScreenWriter, NothingChangedSendsNothing) {
    TScreenWriter w;
    Frame f(80, 25);
    EXPECT_FALSE(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}).empty());
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), "");
}

TEST(ScreenWriter, OneChangedCellIsOneMoveOneColourOneCharacter) {
    TScreenWriter w;
    Frame f(80, 25);
    w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
    f.At(10, 3) = 0x1E41;
    // Positions on the wire count from 1 with the row first, so cell (10, 3) is 4;11. Attribute
    // 0x1E is yellow on blue, sent as 93 and 44.
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), "\x1b[4;11H\x1b[93;44mA");
    f.At(11, 3) = 0x1EC9;  // same colour, next cell: no move, no colour
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), "\u2554");
    f.At(12, 3) = 0x1F42;  // only the foreground changes
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), "\x1b[97mB");
    f.At(13, 3) = 0x4743;  // both change
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), "\x1b[37;41mC");
}

TEST(ScreenWriter, CursorShownHiddenAndMoved) {
    TScreenWriter w;
    Frame f(80, 25);
    TerminalModel term(80, 25);
    std::string why;
    ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {4, 2}, true, {80, 25}), &why)) << why;
    EXPECT_TRUE(term.CursorVisible());
    EXPECT_EQ(term.Cursor(), (TPoint{4, 2}));
    std::string moved = w.Update(f.cells.data(), 80, 25, {6, 2}, true, {80, 25});
    // The cursor is already visible and no cell differs, so the move is all that is left to send.
    EXPECT_EQ(moved, "\x1b[3;7H");
    ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {6, 2}, false, {80, 25}), &why));
    EXPECT_FALSE(term.CursorVisible());
}

TEST(ScreenWriter, RandomFramesReachTheTerminal) {
    // A fixed seed makes a failing frame number repeatable.
    std::mt19937 rng(7);
    TScreenWriter w;
    TerminalModel term(80, 50);
    Frame f(80, 50);
    std::string why;
    for (int frame = 0; frame < 200; ++frame) {
        int changes = int(rng() % 300);
        for (int i = 0; i < changes; ++i)
            f.At(int(rng() % 80), int(rng() % 50)) = TScreenCell(rng() & 0xFFFF);
        TPoint cursor{int16_t(rng() % 80), int16_t(rng() % 50)};
        bool visible = rng() % 2;
        std::string out = w.Update(f.cells.data(), 80, 50, cursor, visible, {80, 50});
        ASSERT_TRUE(term.Apply(out, &why)) << "frame " << frame << ": " << why;
        ASSERT_NO_FATAL_FAILURE(ExpectShows(term, f, 80, 50)) << "frame " << frame;
        EXPECT_EQ(term.CursorVisible(), visible);
        // A hidden cursor may rest wherever the last write left it, so its place is compared only
        // while it shows.
        if (visible) {
            EXPECT_EQ(term.Cursor(), cursor);
        }
    }
}

TEST(ScreenWriter, OnlyChangedCellsAreWritten) {
    TScreenWriter w;
    TerminalModel term(80, 25);
    Frame f(80, 25);
    std::string why;
    ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), &why));
    EXPECT_EQ(term.Written(), 80 * 25);  // the first frame is a full repaint
    term.ResetWritten();
    // Cells far apart: each one written alone.
    const TPoint changed[] = {{0, 0}, {40, 0}, {79, 0}, {5, 12}, {79, 24}};
    for (TPoint p : changed) f.At(p.X, p.Y) = 0x4F2A;
    ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), &why));
    EXPECT_EQ(term.Written(), 5);
    ExpectShows(term, f, 80, 25);
    // Two changes with a short unchanged gap are bridged rather than
    // skipped with a cursor move; the gap is rewritten as it was.
    term.ResetWritten();
    // Columns 11 and 12 lie between the two changes, so columns 10 to 13 are written: 4 cells.
    f.At(10, 5) = 0x1F41;
    f.At(13, 5) = 0x1F42;
    std::string out = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
    ASSERT_TRUE(term.Apply(out, &why));
    EXPECT_EQ(term.Written(), 4);
    ExpectShows(term, f, 80, 25);
}

TEST(ScreenWriter, ClippedToASmallerTerminal) {
    TScreenWriter w;
    TerminalModel term(40, 10);
    Frame f(80, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) f.At(x, y) = TScreenCell(0x0700 | ('a' + (x + y) % 26));
    std::string why;
    // The model fails on a move or a character outside its 40x10 cells, so Apply succeeding
    // already shows that the output was clipped.
    ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {60, 20}, true, {40, 10}), &why))
        << why;
    ExpectShows(term, f, 40, 10);
    EXPECT_FALSE(term.CursorVisible());  // the cursor is outside what fits
    f.At(50, 20) = 0x0721;               // outside: nothing to send
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {60, 20}, true, {40, 10}), "");
}

TEST(ScreenWriter, InvalidateAndResizeRepaintEverything) {
    TScreenWriter w;
    Frame f(80, 25);
    w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
    // The frame stays the same, so without this call the next Update would send nothing.
    w.Invalidate();
    std::string all = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
    EXPECT_NE(all.find("\x1b[2J"), std::string::npos);
    TerminalModel bigger(100, 30);
    std::string why;
    // Only the terminal size differs from the call before. The new model has seen none of the
    // earlier bytes, so these alone must draw the 2000 cells of the frame.
    std::string resized = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {100, 30});
    ASSERT_TRUE(bigger.Apply(resized, &why)) << why;
    EXPECT_EQ(bigger.Written(), 80 * 25);
}

}  // namespace
