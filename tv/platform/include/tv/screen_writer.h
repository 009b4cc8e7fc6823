// Turns frames of PC screen cells into the bytes an xterm-compatible
// terminal needs. It keeps the last frame sent (the front buffer) and sends
// only the cells that differ, with the shortest cursor moves and colour
// changes it finds; the cells outside the terminal are clipped. Runs of
// equal cells go out as one character and REP, and trailing blanks as erase
// to end of line, only where the terminal's capabilities allow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/drivers.h"
#include "tv/terminal_caps.h"

// The terminal's SGR colour (0-15, ANSI order) for a PC colour (0-15, PC
// order: black, blue, green, cyan, red, magenta, brown, light grey, then the
// bright eight).
int AnsiColorForPc(int pcColor);
// The SGR sequence that selects an attribute byte: low nibble foreground,
// bits 4-6 background, bit 7 (blink) as bright background.
std::string SgrForAttribute(uint8_t attr);

class TScreenWriter {
public:
    explicit TScreenWriter(TScreenCaps caps = {}) : caps_(caps) {}

    // The bytes that bring the terminal from the last frame to this one
    // (cols x rows cells, row by row), clipped to a terminal of termSize.
    // Empty when nothing changed.
    std::string Update(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                       bool cursorVisible, TPoint termSize);
    // Forgets the front buffer: the next update clears and repaints all.
    void Invalidate() { valid_ = false; }
    // Forgets the front buffer of a terminal that was just cleared with its
    // colours reset and its cursor hidden: the next update repaints all
    // without clearing again.
    void InvalidateCleared() {
        valid_ = false;
        cleared_ = true;
    }

private:
    // Where the terminal's cursor and colour are; -1 where unknown.
    struct State {
        int x = -1, y = -1;
        int attr = -1;
    };

    // Rows top..bottom whose content moved count rows down (or up): shifted
    // with delete and insert lines, which leave the rows outside alone.
    struct Shift {
        int top = 0, bottom = -1, count = 0;
        bool down = false;
    };
    // The block of rows of this frame that the front buffer has, moved, with
    // the most changed rows; count 0 when there is none worth trying.
    Shift FindShift(const TScreenCell* cells, int cols) const;
    void ShiftRows(std::string& out, const Shift& shift);
    // The bytes of a frame once the front buffer's size is settled.
    std::string Frame(const TScreenCell* cells, int cols, TPoint cursor, bool cursorVisible,
                      bool full, const Shift* shift);
    void WriteRow(std::string& out, const TScreenCell* src, TScreenCell* dst, int y, bool full);
    // Cells [from, to) of a row from the cursor at from, in runs.
    void WriteCells(std::string& out, State& s, const TScreenCell* src, int from, int to,
                    int y) const;
    void MoveTo(std::string& out, State& s, int x, int y) const;
    static void SetAttr(std::string& out, State& s, int attr);
    // The bytes WriteCells would send from a state.
    size_t CellsCost(const State& s, const TScreenCell* src, int from, int to, int y) const;

    TScreenCaps caps_;
    std::vector<TScreenCell> front_;
    std::vector<char> stale_;     // rows of the front buffer the terminal does not show
    int width_ = 0, height_ = 0;  // the part of the frame the terminal shows
    int termWidth_ = 0;
    bool valid_ = false;
    bool cleared_ = false;
    State state_;
    bool cursorShown_ = false;  // as of the last update
    bool hidden_ = true;        // the cursor is hidden now, within an update
    TPoint cursorAt_{-1, -1};
};
