/*
 * Composes a row of screen cells, each with its character in the low byte and its attribute in the
 * high byte. Writes change cells in place, so an attribute of 0 keeps the colour already there.
 * Whatever falls outside the row is dropped, and the Move methods return the number of cells
 * covered.
 */
#include "tv/drawbuffer.h"

#include <algorithm>

namespace {
// The cast to uint8_t matters where char is signed: '\xDA' would otherwise widen to 0xFFDA and
// overwrite the attribute.
TScreenCell WithChar(TScreenCell cell, char c) {
    return TScreenCell((cell & 0xFF00) | uint8_t(c));
}
TScreenCell WithAttr(TScreenCell cell, uint8_t attr) {
    return attr ? TScreenCell((cell & 0x00FF) | (attr << 8)) : cell;
}
// Cells available from indent: with indent at maxViewWidth - 3 and count 10 the result is 3. A
// negative indent gives 0 and is not clipped to the visible part.
int Room(int indent, int count) {
    if (indent < 0 || indent >= maxViewWidth || count <= 0)
        return 0;
    return std::min(count, maxViewWidth - indent);
}
}  // namespace

int TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
    int n = Room(indent, count);
    for (int i = 0; i < n; ++i) {
        TScreenCell& cell = Data[indent + i];
        cell = WithAttr(c ? WithChar(cell, c) : cell, attr);
    }
    return n;
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    int n = Room(indent, int(str.size()));
    for (int i = 0; i < n; ++i)
        Data[indent + i] = WithAttr(WithChar(Data[indent + i], str[size_t(i)]), attr);
    return n;
}

// Each '~' switches between the low and high byte of attrs and takes no cell: "~F~ile" writes a
// highlighted F, a normal "ile", and returns 4. Room is not used, as str.size() would count the
// tildes.
int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    if (indent < 0)
        return 0;
    uint8_t normal = uint8_t(attrs & 0xFF), highlight = uint8_t(attrs >> 8);
    bool high = false;
    int x = indent;
    for (char c : str) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (x >= maxViewWidth)
            break;
        Data[x] = WithAttr(WithChar(Data[x], c), high ? highlight : normal);
        ++x;
    }
    return x - indent;
}

int TDrawBuffer::MoveBuf(int indent, const void* source, uint8_t attr, int count) {
    int n = Room(indent, count);
    const char* chars = static_cast<const char*>(source);
    for (int i = 0; i < n; ++i)
        Data[indent + i] = WithAttr(WithChar(Data[indent + i], chars[i]), attr);
    return n;
}

int TDrawBuffer::PutAttribute(int indent, uint8_t attr, int count) {
    int n = Room(indent, count);
    for (int i = 0; i < n; ++i) Data[indent + i] = WithAttr(Data[indent + i], attr);
    return n;
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (Room(indent, 1))
        Data[indent] = WithChar(Data[indent], c);
}

int TDrawBuffer::CStrLen(std::string_view str) {
    return int(str.size() - size_t(std::count(str.begin(), str.end(), '~')));
}
