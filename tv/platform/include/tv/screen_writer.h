// Turns frames of PC screen cells into the bytes an xterm-compatible
// terminal needs. It keeps the last frame sent (the front buffer) and sends
// only the cells that differ, with as few cursor moves and colour changes as
// it can manage; the cells outside the terminal are clipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/drivers.h"

// The terminal's SGR colour (0-15, ANSI order) for a PC colour (0-15, PC
// order: black, blue, green, cyan, red, magenta, brown, light grey, then the
// bright eight).
int AnsiColorForPc(int pcColor);
// The SGR sequence that selects an attribute byte: low nibble foreground,
// bits 4-6 background, bit 7 (blink) as bright background.
std::string SgrForAttribute(uint8_t attr);

class TScreenWriter {
public:
    // The bytes that bring the terminal from the last frame to this one
    // (cols x rows cells, row by row), clipped to a terminal of termSize.
    // Empty when nothing changed.
    std::string Update(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                       bool cursorVisible, TPoint termSize);
    // Forgets the front buffer: the next update clears and repaints all.
    void Invalidate() { valid_ = false; }

private:
    void MoveTo(std::string& out, int x, int y);
    void PutCell(std::string& out, TScreenCell cell, int x, int y);

    std::vector<TScreenCell> front_;
    int width_ = 0, height_ = 0;  // the part of the frame the terminal shows
    int termWidth_ = 0;
    bool valid_ = false;
    int attr_ = -1;              // the terminal's current attribute, -1 unknown
    int curX_ = -1, curY_ = -1;  // the terminal's cursor, -1 unknown
    bool cursorShown_ = false;
    TPoint cursorAt_{-1, -1};
};
