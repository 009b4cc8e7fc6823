// The 80x25 colour text screen at B8000h with a teletype cursor, as the BIOS
// writes characters: at the cursor, wrapping at the right edge, scrolling the
// screen up one row at the bottom.
#pragma once

#include <cstdint>

#include "machine/memory.h"

namespace machine {

class TextScreen {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr uint8_t kBlankAttribute = 0x07;  // light grey on black

    explicit TextScreen(Memory& memory) : memory_(memory) {}

    uint8_t CharAt(int row, int column) const;
    uint8_t AttributeAt(int row, int column) const;
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    void SetCursor(int row, int column);

    // Teletype output of one byte: CR, LF, BS and BEL act; TAB moves to the
    // next multiple of 8; any other byte is drawn, keeping the cell's attribute.
    void Teletype(uint8_t byte);

private:
    uint32_t CellAddress(int row, int column) const;
    void NewLine();
    void ScrollUp();
    void PublishCursor();  // into the BIOS data area, as the BIOS keeps it

    Memory& memory_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace machine
