// The front buffer and diff: what the writer sends brings a terminal to the
// frame, and only the changed cells are sent.
#include "tv/screen_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "tv/screen_replay.h"
#include "tv/terminal_model.h"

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
    EXPECT_EQ(moved, "\x1b[7G");  // on the same row: the column alone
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
    // Two changes with a short unchanged gap of their colour are bridged
    // rather than skipped with a cursor move; the gap is rewritten as it was.
    term.ResetWritten();
    f.At(10, 5) = 0x0741;
    f.At(13, 5) = 0x0742;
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

namespace {

std::string Text(const std::string& cp437, uint8_t attr, Frame& f, int x, int y) {
    for (size_t i = 0; i < cp437.size(); ++i)
        f.At(x + int(i), y) = TScreenCell((attr << 8) | uint8_t(cp437[i]));
    return cp437;
}

const TScreenCaps kPlain{}, kRep{true, false, false}, kErase{false, true, false},
    kBoth{true, true, false}, kLines{false, false, true}, kAll{true, true, true};

TEST(ScreenWriter, CursorMovesTakeTheShortestForm) {
    const struct {
        TPoint from;  // a cell written just before: the cursor is after it
        TPoint to;
        const char* move;
    } cases[] = {
        {{9, 3}, {15, 3}, "\x1b[5C"},       // right on the row
        {{9, 3}, {2, 3}, "\x1b[3G"},        // back on the row: the column
        {{9, 3}, {0, 4}, "\r\n"},           // the next row's start
        {{9, 3}, {10, 5}, "\n\n"},          // straight down
        {{9, 3}, {10, 1}, "\x1b[2A"},       // straight up
        {{9, 3}, {5, 4}, "\n\x1b[6G"},      // down one, then the column
        {{9, 3}, {40, 20}, "\x1b[21;41H"},  // far: row;column
        {{79, 3}, {0, 4}, "\r\n"},          // after the last column: the column is not trusted
        {{79, 3}, {3, 3}, "\x1b[4G"},      {{79, 3}, {0, 3}, "\r"},
    };
    for (const auto& c : cases) {
        TScreenWriter w;
        Frame f(80, 25);
        TerminalModel term(80, 25);
        std::string why;
        ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), &why));
        f.At(c.from.X, c.from.Y) = 0x0741;
        ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), &why));
        f.At(c.to.X, c.to.Y) = 0x0742;
        std::string out = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
        EXPECT_EQ(out, std::string(c.move) + "B") << c.to.X << "," << c.to.Y;
        ASSERT_TRUE(term.Apply(out, &why)) << why;
        ExpectShows(term, f, 80, 25);
    }
}

TEST(ScreenWriter, RunsOfEqualCellsAreRepeatedWhereTheTerminalHasRep) {
    const struct {
        const char* cp437;
        TScreenCaps caps;
        const char* sent;
    } cases[] = {
        {"xxxxxx", kRep, "x\x1b[5b"},
        {"xxxxxx", kPlain, "xxxxxx"},
        {"xxxxx", kRep, "xxxxx"},  // REP is no shorter
        {"aa", kRep, "aa"},
        {"abbbbbbbbc", kRep, "ab\x1b[7bc"},
        {"\xB0\xB0\xB0", kRep, "\u2591\x1b[2b"},  // three-byte characters pay sooner
        {"\xB0\xB0", kRep, "\u2591\u2591"},
    };
    for (const auto& c : cases) {
        TScreenWriter w(c.caps);
        Frame f(80, 25);
        TerminalModel term(80, 25);
        std::string why;
        ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), &why));
        Text(c.cp437, 0x07, f, 10, 3);
        std::string out = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
        EXPECT_EQ(out, std::string("\x1b[4;11H") + c.sent) << c.cp437;
        ASSERT_TRUE(term.Apply(out, &why)) << why;
        ExpectShows(term, f, 80, 25);
    }
    // A desktop of shade: one character and one REP a row.
    TScreenWriter w(kRep);
    Frame f(80, 25);
    for (auto& cell : f.cells) cell = 0x71B0;
    std::string want = "\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[0;34;47m\u2591\x1b[79b";
    for (int y = 1; y < 25; ++y) want += "\r\n\u2591\x1b[79b";
    EXPECT_EQ(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25}), want);
}

TEST(ScreenWriter, TrailingBlanksAreErasedWhereTheEraseHasTheirColour) {
    const std::string spaces38(38, ' '), spaces78(78, ' ');
    const struct {
        std::string sent;
        int termWidth;
        TScreenCaps caps;
        bool twoColours;  // blanks of 0x1F, then from column 40 of 0x70
    } cases[] = {
        {"Hi\x1b[K", 80, kErase, false},
        {"Hi\x1b[K", 80, kBoth, false},
        {"Hi" + spaces78, 80, kPlain, false},
        {"Hi \x1b[77b", 80, kRep, false},
        {"Hi" + spaces78, 132, kErase, false},  // the erase would reach past the screen
        {"Hi" + spaces38 + "\x1b[30;47m\x1b[K", 80, kErase, true},
    };
    for (const auto& c : cases) {
        TScreenWriter w(c.caps);
        Frame f(80, 25);
        TerminalModel term(c.termWidth, 25);
        std::string why;
        TPoint size{int16_t(c.termWidth), 25};
        ASSERT_TRUE(term.Apply(w.Update(f.cells.data(), 80, 25, {0, 0}, false, size), &why));
        Text("Hi" + std::string(78, ' '), 0x1F, f, 0, 3);
        if (c.twoColours)
            Text(std::string(40, ' '), 0x70, f, 40, 3);
        std::string out = w.Update(f.cells.data(), 80, 25, {0, 0}, false, size);
        EXPECT_EQ(out, "\x1b[4H\x1b[97;44m" + c.sent) << c.termWidth << " " << c.caps.repeat;
        ASSERT_TRUE(term.Apply(out, &why)) << why;
        EXPECT_EQ(FirstDifference(term, f.cells.data(), 80, 80, 25), "");
    }
}

// Frames of runs (long and short, blanks among them) and cursor moves reach
// the terminal with every set of capabilities, at the usual sizes.
TEST(ScreenWriter, FramesOfRunsReachTheTerminalWithEveryCapability) {
    for (TPoint size : {TPoint{80, 25}, TPoint{80, 24}, TPoint{132, 43}})
        for (TScreenCaps caps : {kPlain, kRep, kErase, kBoth, kLines, kAll}) {
            std::mt19937 rng(11);
            TScreenReplay replay(size, caps);
            Frame f(80, 25);
            const TScreenCell palette[] = {0x71B0, 0x0720, 0x1F20, 0x70C4, 0x2F41, 0x7020};
            for (int frame = 0; frame < 150; ++frame) {
                int runs = int(rng() % 12);
                for (int r = 0; r < runs; ++r) {
                    int y = int(rng() % 25), x = int(rng() % 80);
                    int len = 1 + int(rng() % (rng() % 2 ? 6 : 80));
                    TScreenCell cell = palette[rng() % std::size(palette)];
                    for (int i = x; i < std::min(80, x + len); ++i) f.At(i, y) = cell;
                }
                if (rng() % 3 == 0) {  // a block of rows moves up or down
                    int top = int(rng() % 20), bottom = top + 2 + int(rng() % (23 - top));
                    int by = 1 + int(rng() % 3);
                    bool down = rng() % 2 == 0;
                    for (int k = 0; k + by <= bottom - top; ++k) {
                        int to = down ? bottom - k : top + k, from = down ? to - by : to + by;
                        for (int x = 0; x < 80; ++x) f.At(x, to) = f.At(x, from);
                    }
                }
                TPoint cursor{int16_t(rng() % 80), int16_t(rng() % 25)};
                std::string fault = replay.Present(f.cells.data(), 80, 25, cursor, rng() % 2 == 0);
                ASSERT_EQ(fault, "") << "frame " << frame;
            }
        }
}

// A desktop of distinct rows with the status line below: a block of rows
// moved by one or two is shifted with delete and insert lines, the rows
// outside stay, and the cells beyond a wider screen keep their own colours.
TEST(ScreenWriter, MovedRowsAreShiftedWhereTheTerminalInsertsAndDeletesLines) {
    const struct {
        int top, bottom, by;  // rows top..bottom of the new frame come from by rows above
        int termWidth;
    } cases[] = {
        {3, 20, 1, 80}, {3, 20, -1, 80}, {5, 15, 2, 80}, {3, 20, 1, 132}, {2, 22, -2, 132}};
    for (const auto& c : cases) {
        Frame f(80, 25);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                f.At(x, y) = TScreenCell(0x7100 | uint8_t('A' + (x * 7 + y * 3) % 26));
        TScreenReplay shifting({int16_t(c.termWidth), 25}, kLines),
            plain({int16_t(c.termWidth), 25}, kPlain);
        ASSERT_EQ(shifting.Present(f.cells.data(), 80, 25, {0, 0}, false), "");
        ASSERT_EQ(plain.Present(f.cells.data(), 80, 25, {0, 0}, false), "");
        Frame moved = f;
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = 0; x < 80; ++x) moved.At(x, y) = f.At(x, y - c.by);
        TerminalModel before = shifting.Terminal();
        std::string why;
        TScreenWriter w(kLines);
        TScreenWriter p(kPlain);
        // The bytes alone, from writers that saw the same first frame.
        w.Update(f.cells.data(), 80, 25, {0, 0}, false, {int16_t(c.termWidth), 25});
        p.Update(f.cells.data(), 80, 25, {0, 0}, false, {int16_t(c.termWidth), 25});
        std::string shifted =
            w.Update(moved.cells.data(), 80, 25, {0, 0}, false, {int16_t(c.termWidth), 25});
        std::string written =
            p.Update(moved.cells.data(), 80, 25, {0, 0}, false, {int16_t(c.termWidth), 25});
        std::string count = c.by == 1 || c.by == -1 ? "" : std::to_string(std::abs(c.by));
        EXPECT_NE(shifted.find("\x1b[" + count + "M"), std::string::npos) << c.top << " " << c.by;
        EXPECT_NE(shifted.find("\x1b[" + count + "L"), std::string::npos) << c.top << " " << c.by;
        EXPECT_LT(shifted.size() * 4, written.size()) << c.top << " " << c.by;
        ASSERT_EQ(shifting.Present(moved.cells.data(), 80, 25, {0, 0}, false), "")
            << c.top << " " << c.by;
        ASSERT_EQ(plain.Present(moved.cells.data(), 80, 25, {0, 0}, false), "");
        for (int y = 0; y < 25; ++y)
            for (int x = 80; x < c.termWidth; ++x)
                ASSERT_EQ(shifting.Terminal().Cell(x, y), before.Cell(x, y)) << x << "," << y;
    }
}

TEST(ScreenWriter, AJustClearedTerminalIsNotClearedAgain) {
    TScreenWriter w;
    Frame f(80, 25);
    Text("x", 0x1F, f, 5, 5);
    TerminalModel term(80, 25);
    std::string why;
    ASSERT_TRUE(term.Apply("\x1b[?25l\x1b[0m\x1b[2J", &why));  // what the terminal got at start-up
    w.InvalidateCleared();
    std::string first = w.Update(f.cells.data(), 80, 25, {0, 0}, false, {80, 25});
    EXPECT_EQ(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(first.find("\x1b[?25l"), std::string::npos);
    ASSERT_TRUE(term.Apply(first, &why)) << why;
    ExpectShows(term, f, 80, 25);
    // A resize afterwards clears as before.
    EXPECT_NE(w.Update(f.cells.data(), 80, 25, {0, 0}, false, {90, 25}).find("\x1b[2J"),
              std::string::npos);
}

TEST(ScreenReplay, ReportsTheFirstCellTheTerminalShowsWrong) {
    Frame f(80, 25);
    Text("Hello", 0x1F, f, 3, 2);
    TScreenReplay replay({80, 25}, kBoth);
    ASSERT_EQ(replay.Present(f.cells.data(), 80, 25, {0, 0}, false), "");
    TerminalModel term = replay.Terminal();
    std::string why;
    ASSERT_TRUE(term.Apply("\x1b[3;5Hx", &why));
    EXPECT_EQ(FirstDifference(term, f.cells.data(), 80, 80, 25).substr(0, 4), "4,2:");
    // Blanks are compared by their background alone.
    const struct {
        TScreenCell a, b;
        bool same;
    } seen[] = {
        {0x1F20, 0x1020, true},  {0x1F00, 0x1720, true},  {0x1F20, 0x2F20, false},
        {0x1F41, 0x1E41, false}, {0x9F20, 0x1F20, false},
    };
    for (const auto& c : seen) EXPECT_EQ(SeenCell(c.a) == SeenCell(c.b), c.same) << c.a;
}

}  // namespace
