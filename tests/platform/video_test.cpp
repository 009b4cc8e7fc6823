// The video manager: modes, the attribute and code page mappings.
#include <gtest/gtest.h>

#include "tv/cp437.h"
#include "tv/drivers.h"
#include "tv/fake_terminal.h"
#include "tv/screen_writer.h"

namespace {

// The 8x8 font gives 50 lines on a terminal of at least 50 rows and 43 on a smaller one, even one
// of 24 rows. Without it the screen has 25 lines, or 24 on a 24-row terminal, though 25 are still
// requested. HiResScreen turns true between 42 and 43 rows.
TEST(VideoModes, RowsForEachModeAndTerminal) {
    struct Case {
        int termRows;
        uint16_t mode;
        bool hiRes;
        int rows;
        int requestedRows;
    } cases[] = {
        {25, smCO80, false, 25, 25},
        {24, smCO80, false, 24, 25},
        {24, smCO80 | smFont8x8, false, 43, 43},
        {60, smCO80, true, 25, 25},
        {60, smCO80 | smFont8x8, true, 50, 50},
        {50, smCO80 | smFont8x8, true, 50, 50},
        {49, smCO80 | smFont8x8, true, 43, 43},
        {43, smCO80 | smFont8x8, true, 43, 43},
        {42, smCO80, false, 25, 25},
        {30, smBW80 | smFont8x8, false, 43, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.termRows << " rows, mode " << c.mode);
        // ScreenMode is global and outlives each case, so it is set before Install to give every
        // case the same start.
        ScreenMode = smCO80;
        FakeTerminal term(80, c.termRows);
        term.Install();
        EXPECT_EQ(HiResScreen, c.hiRes);
        SetVideoMode(c.mode);
        EXPECT_EQ(term.RequestedSize(), (TPoint{80, int16_t(c.requestedRows)}));
        EXPECT_EQ(ScreenMode, c.mode);
        EXPECT_EQ(ScreenWidth, 80);
        EXPECT_EQ(ScreenHeight, c.rows);
        // Attribute 07 and character 58h, 'X', in the last cell: index 1999 for 80x25, 3999 for
        // 80x50.
        ScreenBuffer[ScreenWidth * ScreenHeight - 1] = 0x0758;  // the whole buffer is there
        FlushScreen();
        // A 43-line screen on a 24-row terminal has its last line out of sight, so there is
        // nothing to look up there.
        if (c.termRows >= c.rows) {
            EXPECT_EQ(term.Char(79, c.rows - 1), 'X');
        }
        // Going back gives 25 lines again, or 24 where the terminal has just 24 rows.
        SetVideoMode(smCO80);
        EXPECT_EQ(ScreenHeight, c.termRows == 24 ? 24 : 25);
    }
    ScreenMode = smCO80;
}

TEST(VideoModes, Font8x8UsesTheSizeAtStartUp) {
    // The terminal had 50 rows at start; the 80x25 request shrank it since.
    ScreenMode = smCO80;
    // The order matters: Install sees 50 rows and only then does the terminal shrink. Judged by
    // its present 25 rows, the mode would give 43 lines instead of 50.
    FakeTerminal term(80, 50);
    term.Install();
    term.Resize(80, 25);
    SetVideoMode(smCO80 | smFont8x8);
    EXPECT_EQ(ScreenHeight, 50);
    EXPECT_TRUE(HiResScreen);
    SetVideoMode(smCO80);
}

// FitScreenToHost returns whether the screen's height changed, so a second call without a resize
// in between gives false. At 40 rows the screen still stops at 25 lines.
TEST(VideoModes, The25LineScreenFollowsTheTerminalBetween24And25Rows) {
    ScreenMode = smCO80;
    FakeTerminal term(80, 25);
    term.Install();
    EXPECT_FALSE(FitScreenToHost());
    term.Resize(80, 24);
    EXPECT_TRUE(FitScreenToHost());
    EXPECT_EQ(ScreenHeight, 24);
    EXPECT_FALSE(FitScreenToHost());
    term.Resize(100, 40);
    EXPECT_TRUE(FitScreenToHost());
    EXPECT_EQ(ScreenHeight, 25);
    // Fitting never asks the terminal for a size: the user chose this one.
    term.Resize(80, 24);
    // The screen has 25 lines and the terminal now 24 rows, so the next call has a change to make;
    // the size last requested must come through it untouched.
    TPoint asked = term.RequestedSize();
    FitScreenToHost();
    EXPECT_EQ(term.RequestedSize(), asked);
    // 43/50 lines stay as they are.
    SetVideoMode(smCO80 | smFont8x8);
    term.Resize(80, 25);
    EXPECT_FALSE(FitScreenToHost());
    EXPECT_EQ(ScreenHeight, 43);
    SetVideoMode(smCO80);
}

// The notice's words, as the rows show them (rows joined by blanks).
std::string Words(const FakeTerminal& term) {
    std::string words;
    for (int y = 0; y < term.Rows(); ++y) {
        std::string row = term.Row(y);
        size_t a = row.find_first_not_of(' ');
        // A blank row has no first character to cut from, and substr at npos would throw.
        if (a == std::string::npos)
            continue;
        // Trimming each row and joining with one blank makes the text independent of centring and
        // of where it wraps, so a 12-column terminal can be compared with the same sentence as a
        // 60-column one.
        size_t b = row.find_last_not_of(' ');
        words += (words.empty() ? "" : " ") + row.substr(a, b - a + 1);
    }
    return words;
}

// 79x24 and 80x23 each miss the minimum by one, in one direction only; 12x8 forces the notice to
// wrap over several rows.
TEST(VideoModes, TooSmallTerminalShowsItsSizeAndTheSizeNeeded) {
    struct Case {
        int cols, rows;
        const char* words;
    } cases[] = {
        {60, 20, "The terminal is 60x20; this program needs at least 80x24."},
        {79, 24, "The terminal is 79x24; this program needs at least 80x24."},
        {80, 23, "The terminal is 80x23; this program needs at least 80x24."},
        {12, 8, "The terminal is 12x8; this program needs at least 80x24."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows);
        FakeTerminal term(c.cols, c.rows);
        term.Install();
        // An 'A' in the first cell. It is written once, and must stay in ScreenBuffer while the
        // notice is up, since the flush after the resize has to show it again.
        ScreenBuffer[0] = 0x0741;
        FlushScreen();
        EXPECT_TRUE(HostTooSmall());
        EXPECT_EQ(Words(term), c.words);
        EXPECT_NE(term.Char(0, 0), 'A');  // none of the screen
        EXPECT_FALSE(term.CursorVisible());
        for (int y = 0; y < c.rows; ++y) EXPECT_LE(term.RowText(y).size(), size_t(c.cols));
        // Large enough: the screen is back.
        term.Resize(80, 24);
        EXPECT_FALSE(HostTooSmall());
        FlushScreen();
        EXPECT_EQ(term.Char(0, 0), 'A');
    }
}

// Each change is flushed before the terminal is looked at. The last step calls ShowCursor with a
// column past the right edge, and the cursor must stay hidden all the same.
TEST(VideoCursor, ShownWhereSetAndHidden) {
    FakeTerminal term;
    term.Install();
    SetCursor(5, 7);
    ShowCursor();
    FlushScreen();
    EXPECT_EQ(term.Cursor(), (TPoint{5, 7}));
    EXPECT_TRUE(term.CursorVisible());
    HideCursor();
    FlushScreen();
    EXPECT_FALSE(term.CursorVisible());
    SetCursor(90, 3);  // off the screen: not shown
    ShowCursor();
    FlushScreen();
    EXPECT_FALSE(term.CursorVisible());
}

// The two orders swap the red and blue bits and keep green and bright: PC blue 1 becomes 4, cyan 3
// becomes 6, and bright blue 9 becomes 12.
TEST(Attributes, PcColoursInTerminalOrder) {
    // black blue green cyan red magenta brown lightgrey, then the bright eight
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColorForPc(pc), ansi[pc]) << pc;
}

// The low four bits are the foreground and the high four the background, each put in terminal
// order first. 1Eh: 14 becomes 11, bright, so 90+3 = 93; 1 becomes 4, so 40+4 = 44. The leading 0
// resets what was set before.
TEST(Attributes, SgrSequences) {
    struct Case {
        uint8_t attr;
        const char* sgr;
    } cases[] = {
        {0x07, "\x1b[0;37;40m"},   // light grey on black
        {0x1E, "\x1b[0;93;44m"},   // yellow on blue
        {0x4F, "\x1b[0;97;41m"},   // white on red
        {0x70, "\x1b[0;30;47m"},   // black on light grey
        {0x8A, "\x1b[0;92;100m"},  // blink bit: bright background (dark grey)
        {0xF1, "\x1b[0;34;107m"},  // blue on bright white
        {0x36, "\x1b[0;33;46m"},   // brown on cyan
    };
    for (const Case& c : cases) EXPECT_EQ(SgrForAttribute(c.attr), c.sgr) << int(c.attr);
}

TEST(CodePage437, Samples) {
    struct Case {
        uint8_t ch;
        char32_t cp;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x41, U'A'},      {0x7F, U'\u2302'},
        {0x82, U'\u00E9'}, {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'},
        {0xB2, U'\u2593'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'},
        {0xCD, U'\u2550'}, {0xBB, U'\u2557'}, {0xDA, U'\u250C'}, {0xD9, U'\u2518'},
        {0xDB, U'\u2588'}, {0xDC, U'\u2584'}, {0xDD, U'\u258C'}, {0xDE, U'\u2590'},
        {0xDF, U'\u2580'}, {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0x18, U'\u2191'},
        {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0xE1, U'\u00DF'},
        {0xE3, U'\u03C0'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.ch), c.cp) << int(c.ch);
    EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
}

TEST(CodePage437, RoundTripsAndUnknowns) {
    // Starts at 1 because byte 0 maps to a blank, which comes back as 20h.
    for (int ch = 1; ch < 256; ++ch) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(uint8_t(ch))), ch);
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), -1);
    // One way only: E1h itself maps to U+00DF, so beta does not survive a round trip.
    EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);  // beta typed for sharp s
}

}  // namespace
