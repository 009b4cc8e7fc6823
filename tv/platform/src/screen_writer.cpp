/*
 * Turns a frame of character cells into the escape sequences that bring the terminal up to date.
 * Update compares the frame with front_, the copy of what was last sent, and passes changed runs
 * to PutCell, which moves the cursor and sets colours as needed. curX_, curY_ and attr_ model the
 * terminal's own state, with -1 for unknown. They change as the string is built, so each returned
 * string must reach the terminal whole and in order.
 */
#include "tv/screen_writer.h"

#include <algorithm>

#include "tv/cp437.h"

namespace {

// Unchanged cells between two changed ones that are rewritten rather than
// skipped with a cursor move (which costs about six bytes).
constexpr int kMaxGap = 4;

// Digits come out lowest first and are then copied in reverse. The do loop makes 0 give one digit;
// n must not be negative.
void AppendNumber(std::string& out, int n) {
    char buf[12];
    int len = 0;
    do {
        buf[len++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (len > 0) out += buf[--len];
}

}  // namespace

int AnsiColorForPc(int pcColor) {
    // The two numberings swap the red and blue bits: 1 becomes 4. The bright bit is kept, so 9
    // becomes 12.
    static constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kOrder[pcColor & 7] + (pcColor & 8);
}

// Resets and then sets both colours, for use when the current ones are unknown. 0x1F gives
// ESC[0;97;44m.
std::string SgrForAttribute(uint8_t attr) {
    int fg = AnsiColorForPc(attr & 0x0F);
    int bg = AnsiColorForPc((attr >> 4) & 0x0F);  // bit 7 is the bright bit here
    std::string out = "\x1b[0;";
    AppendNumber(out, fg < 8 ? 30 + fg : 90 + fg - 8);
    out += ';';
    AppendNumber(out, bg < 8 ? 40 + bg : 100 + bg - 8);
    out += 'm';
    return out;
}

void TScreenWriter::MoveTo(std::string& out, int x, int y) {
    // An unknown position is -1 and matches no cell, which forces a move.
    if (curX_ == x && curY_ == y)
        return;
    out += "\x1b[";
    AppendNumber(out, y + 1);
    // A missing column means the first one, so column 0 is left out. The terminal counts from 1.
    if (x > 0) {
        out += ';';
        AppendNumber(out, x + 1);
    }
    out += 'H';
    curX_ = x;
    curY_ = y;
}

void TScreenWriter::PutCell(std::string& out, TScreenCell cell, int x, int y) {
    MoveTo(out, x, y);
    int attr = cell >> 8;
    if (attr_ < 0) {
        out += SgrForAttribute(uint8_t(attr));
    } else if (attr != attr_) {
        // Only the half that changed.
        int fg = AnsiColorForPc(attr & 0x0F), bg = AnsiColorForPc(attr >> 4);
        bool fgChanged = (attr & 0x0F) != (attr_ & 0x0F), bgChanged = (attr >> 4) != (attr_ >> 4);
        out += "\x1b[";
        if (fgChanged)
            AppendNumber(out, fg < 8 ? 30 + fg : 90 + fg - 8);
        if (fgChanged && bgChanged)
            out += ';';
        if (bgChanged)
            AppendNumber(out, bg < 8 ? 40 + bg : 100 + bg - 8);
        out += 'm';
    }
    attr_ = attr;
    AppendCp437AsUtf8(out, uint8_t(cell & 0xFF));
    // Autowrap is off: at the last column the cursor stays put, elsewhere
    // it advances; the position after the last column is not trusted.
    if (x + 1 < termWidth_) {
        curX_ = x + 1;
    } else {
        curX_ = curY_ = -1;
    }
}

std::string TScreenWriter::Update(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                                  bool cursorVisible, TPoint termSize) {
    std::string out;
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    int w = std::min(cols, int(std::max<int16_t>(termSize.X, 0)));
    int h = std::min(rows, int(std::max<int16_t>(termSize.Y, 0)));
    // The terminal's width is compared as well as w: a terminal wider than the frame can change
    // width while w stays the same, and PutCell's last-column test depends on it.
    bool full = !valid_ || w != width_ || h != height_ || termSize.X != termWidth_;
    if (full) {
        width_ = w;
        height_ = h;
        termWidth_ = termSize.X;
        front_.assign(size_t(w) * size_t(h), 0);
        out += "\x1b[?25l\x1b[0m\x1b[2J";
        cursorShown_ = false;
        attr_ = -1;
        curX_ = curY_ = -1;
        valid_ = true;
    }
    bool hidCursor = full;
    for (int y = 0; y < h; ++y) {
        // The rows of cells are cols wide but those of front_ are w wide, as the frame may be
        // wider than the terminal.
        const TScreenCell* src = cells + size_t(y) * size_t(cols);
        TScreenCell* dst = front_.data() + size_t(y) * size_t(w);
        int x = 0;
        while (x < w) {
            if (!full && src[x] == dst[x]) {
                ++x;
                continue;
            }
            // The cursor is hidden just before the first changed cell, so an unchanged frame with
            // an unmoved cursor gives an empty string.
            if (!hidCursor && cursorShown_) {
                out += "\x1b[?25l";
                hidCursor = true;
            }
            // Write the run of changed cells, bridging short unchanged gaps.
            int end = x;
            while (end < w) {
                if (full || src[end] != dst[end]) {
                    ++end;
                    continue;
                }
                // With cells 2 and 7 changed, the four between are rewritten; a gap of five ends
                // the run, as does one that reaches the row's end.
                int next = end;
                while (next < w && next - end <= kMaxGap && src[next] == dst[next]) ++next;
                if (next < w && next - end <= kMaxGap)
                    end = next;
                else
                    break;
            }
            for (int i = x; i < end; ++i) {
                PutCell(out, src[i], i, y);
                dst[i] = src[i];
            }
            x = end;
        }
    }
    bool show = cursorVisible && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
    if (show) {
        // Drawing moves the terminal's cursor, so after any drawn cell it is put back and shown
        // again.
        if (hidCursor || !cursorShown_ || cursor != cursorAt_) {
            MoveTo(out, cursor.X, cursor.Y);
            if (hidCursor || !cursorShown_)
                out += "\x1b[?25h";
        }
        cursorShown_ = true;
        cursorAt_ = cursor;
    } else {
        if (cursorShown_)
            out += "\x1b[?25l";
        cursorShown_ = false;
    }
    return out;
}
