/*
 * Keeps an 80-column text screen in the emulated video memory, two bytes to a cell, and moves a
 * cursor over it as teletype output arrives. The cursor lives in row_ and column_ and is copied to
 * the BIOS data area after each change.
 */
#include "machine/text_screen.h"

#include <algorithm>

namespace machine {
namespace {
constexpr uint32_t kBiosCursorPage0 = 0x450;  // column byte, then row byte
}

uint32_t TextScreen::CellAddress(int row, int column) const {
    // Row 1, column 0 is cell 80, so it lies 160 bytes into the screen.
    return Memory::kTextScreen + uint32_t(row * kColumns + column) * 2;
}

uint8_t TextScreen::CharAt(int row, int column) const {
    return memory_.read8(CellAddress(row, column));
}

uint8_t TextScreen::AttributeAt(int row, int column) const {
    return memory_.read8(CellAddress(row, column) + 1);
}

void TextScreen::SetCursor(int row, int column) {
    row_ = std::clamp(row, 0, kRows - 1);
    column_ = std::clamp(column, 0, kColumns - 1);
    PublishCursor();
}

void TextScreen::PublishCursor() {
    memory_.write8(kBiosCursorPage0, uint8_t(column_));
    memory_.write8(kBiosCursorPage0 + 1, uint8_t(row_));
}

void TextScreen::ScrollUp() {
    uint8_t* cells = memory_.at(Memory::kTextScreen, Memory::kTextScreenBytes);
    const uint32_t row_bytes = kColumns * 2;
    // The ranges overlap, but a forward copy to a lower address reads each byte before it is
    // overwritten.
    std::copy(cells + row_bytes, cells + Memory::kTextScreenBytes, cells);
    for (uint32_t i = Memory::kTextScreenBytes - row_bytes; i < Memory::kTextScreenBytes; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = kBlankAttribute;
    }
}

void TextScreen::NewLine() {
    if (row_ == kRows - 1) {
        ScrollUp();
    } else {
        ++row_;
    }
}

void TextScreen::Teletype(uint8_t byte) {
    switch (byte) {
        case '\r':
            column_ = 0;
            break;
        case '\n':
            NewLine();
            break;
        // Backspace only moves the cursor; the character stays, and column 0 is the limit.
        case '\b':
            if (column_ > 0)
                --column_;
            break;
        case '\a':
            break;
        case '\t':
            // From column 5 this writes three spaces, to column 8. From column 79 one space wraps
            // to column 0, which also ends the loop.
            do {
                Teletype(' ');
            } while (column_ % 8 != 0);
            return;
        default:
            memory_.write8(CellAddress(row_, column_), byte);
            if (++column_ == kColumns) {
                column_ = 0;
                NewLine();
            }
    }
    PublishCursor();
}

}  // namespace machine
