/*
 * Types characters through the teletype routine and checks the cells, the cursor and the BIOS data
 * area. The screen works directly on emulated memory, so tests prepare cells by writing memory and
 * read results through either the screen or memory.
 */
#include "machine/text_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace machine {
namespace {

class TextScreenTest : public ::testing::Test {
protected:
    // Zero bytes count as spaces and trailing blanks are cut. On a blank row the search gives
    // npos, and npos + 1 wraps to 0, so the result is empty.
    std::string Row(int row) {
        std::string s;
        for (int c = 0; c < TextScreen::kColumns; ++c) {
            uint8_t ch = screen.CharAt(row, c);
            s += ch == 0 ? ' ' : char(ch);
        }
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    void Type(const std::string& s) {
        for (char c : s) screen.Teletype(uint8_t(c));
    }
    std::unique_ptr<Memory> memory = std::make_unique<Memory>();
    // Keeps using *memory, so memory must be declared first.
    TextScreen screen{*memory};
};

TEST_F(TextScreenTest, CharactersGoAtTheCursorAndKeepTheirCellAttribute) {
    memory->write8(Memory::kTextScreen + 1, 0x1E);
    Type("AB");
    EXPECT_EQ(screen.CharAt(0, 0), 'A');
    EXPECT_EQ(screen.AttributeAt(0, 0), 0x1E);
    EXPECT_EQ(screen.CursorColumn(), 2);
    // The BIOS data area follows the cursor: column, then row.
    EXPECT_EQ(memory->read8(0x450), 2);
    EXPECT_EQ(memory->read8(0x451), 0);
}

TEST_F(TextScreenTest, ControlCharacters) {
    // Backspace moves without erasing, so X replaces c; after the return, Y replaces a. The tab
    // stops at column 8, Z leaves the cursor at 9, and the bell does not move it.
    Type("abc\bX\rY\n\tZ\a");
    EXPECT_EQ(Row(0), "YbX");
    EXPECT_EQ(Row(1), "        Z");
    EXPECT_EQ(screen.CursorRow(), 1);
    EXPECT_EQ(screen.CursorColumn(), 9);
    screen.SetCursor(1, 0);
    Type("\b");
    EXPECT_EQ(screen.CursorColumn(), 0);  // no backspace past the left edge
}

TEST_F(TextScreenTest, WrapsAtTheRightEdge) {
    Type(std::string(80, 'x') + "y");
    EXPECT_EQ(Row(0), std::string(80, 'x'));
    EXPECT_EQ(Row(1), "y");
}

TEST_F(TextScreenTest, ScrollsUpAtTheBottomWithABlankLastRow) {
    for (int r = 0; r < 25; ++r) {
        // A row is 160 bytes, so this puts A to Y in the first column of rows 0 to 24.
        memory->write8(Memory::kTextScreen + uint32_t(r) * 160, uint8_t('A' + r));
        memory->write8(Memory::kTextScreen + uint32_t(r) * 160 + 1, 0x4F);
    }
    screen.SetCursor(24, 5);
    Type("\n");
    EXPECT_EQ(screen.CursorRow(), 24);
    EXPECT_EQ(Row(0), "B");
    EXPECT_EQ(Row(23), "Y");
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(screen.AttributeAt(23, 0), 0x4F);
    // The new row gets the blank attribute, not the 4Fh of the row that moved up.
    EXPECT_EQ(screen.AttributeAt(24, 0), TextScreen::kBlankAttribute);
    EXPECT_EQ(screen.AttributeAt(24, 79), TextScreen::kBlankAttribute);
}

}  // namespace
}  // namespace machine
