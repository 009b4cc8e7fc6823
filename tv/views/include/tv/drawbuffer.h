// One line of cells built up before a view writes it (WriteLine/WriteBuf).
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/drivers.h"

constexpr int maxViewWidth = 256;

class TDrawBuffer {
public:
    // Each writes from column indent on, stops at the buffer's end and returns
    // the number of cells written. An attribute of 0 keeps the cells' attributes.
    int MoveChar(int indent, char c, uint8_t attr, int count);
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // "~" toggles between the low byte of attrs (normal) and the high byte
    // (highlight); the tildes themselves take no cell.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    // count characters from source, each with attr (0 keeps the attribute).
    int MoveBuf(int indent, const void* source, uint8_t attr, int count);
    // Sets the attribute of count cells, keeping their characters.
    int PutAttribute(int indent, uint8_t attr, int count = 1);
    void PutChar(int indent, char c);

    TScreenCell operator[](int i) const { return Data[i]; }
    const TScreenCell* Cells() const { return Data; }

    // The visible length of a string with "~" highlight markers.
    static int CStrLen(std::string_view str);

private:
    TScreenCell Data[maxViewWidth] = {};
};
