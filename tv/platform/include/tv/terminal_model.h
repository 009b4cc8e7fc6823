// A model of the part of an xterm-compatible terminal the screen writer
// uses (cursor moves, SGR colours, erase, REP, inserting and deleting lines,
// cursor visibility, UTF-8 text
// with autowrap off) and the modes the terminal sets at start-up, to check
// what its bytes do to a screen. Erased cells take the background colour
// alone (the foreground is 0), as a terminal with bce shows them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tv/cp437.h"
#include "tv/drivers.h"

// Plays a terminal's output bytes onto a grid of cells. Apply walks the bytes, giving escape
// sequences to Csi and decoded characters to Put, and both work on one shared cursor, colour and
// cell array. That state carries over from call to call, so successive frames can be applied in
// turn, but a sequence or a UTF-8 character has to be whole within one call. On a failure Apply
// stops there, and what came before stays applied.
class TerminalModel {
public:
    // Starts as spaces in attribute 0x07, the colour attr_ starts with: a cell holds the attribute
    // in its high byte and the character in its low one.
    TerminalModel(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(size_t(cols) * size_t(rows), 0x0720) {}

    // Applies the bytes; false (with a reason) on anything it does not know.
    bool Apply(const std::string& bytes, std::string* why) {
        size_t i = 0;
        while (i < bytes.size()) {
            unsigned char c = bytes[i];
            if (c == 0x1B) {
                if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
                    return Fail(why, "bad escape");
                size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
                if (j >= bytes.size())
                    return Fail(why, "cut-off sequence");
                if (!Csi(bytes.substr(i + 2, j - i - 2), bytes[j], why))
                    return false;
                i = j + 1;
                continue;
            }
            if (c == '\r') {
                x_ = 0;
                ++i;
                continue;
            }
            if (c == '\n') {
                if (y_ + 1 >= rows_)
                    return Fail(why, "line feed on the last row scrolls");
                ++y_;
                ++i;
                continue;
            }
            if (c == 0x18) {  // CAN: ends a cut-off sequence
                ++i;
                continue;
            }
            if (c < 0x20)
                return Fail(why, "control byte");
            // One UTF-8 character.
            char32_t cp;
            size_t len;
            // The lead byte gives the length and the top bits, and the loop below adds six bits
            // for each further byte: E2 96 88 goes 0x2, 0x96, 0x2588.
            if (c < 0x80) {
                cp = c;
                len = 1;
            } else if ((c & 0xE0) == 0xC0) {
                cp = c & 0x1F;
                len = 2;
            } else if ((c & 0xF0) == 0xE0) {
                cp = c & 0x0F;
                len = 3;
            } else {
                return Fail(why, "unexpected UTF-8");
            }
            if (i + len > bytes.size())
                return Fail(why, "cut-off UTF-8");
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
            i += len;
            int ch = UnicodeToCp437(cp);
            if (ch < 0)
                return Fail(why, "character outside the code page");
            if (!Put(ch, why))
                return false;
        }
        return true;
    }

    TScreenCell Cell(int x, int y) const { return cells_[size_t(y) * size_t(cols_) + size_t(x)]; }
    TPoint Cursor() const { return {int16_t(x_), int16_t(y_)}; }
    bool CursorVisible() const { return cursorVisible_; }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    // Characters put on the screen since ResetWritten, REP's copies included; erased and shifted
    // cells do not count, and a cell written twice counts twice.
    int Written() const { return written_; }
    void ResetWritten() { written_ = 0; }

private:
    // Writes through why unchecked, so Apply needs a real string; on success it is left alone.
    static bool Fail(std::string* why, const char* reason) {
        *why = reason;
        return false;
    }

    bool Put(int ch, std::string* why) {
        if (x_ < 0 || y_ < 0 || x_ >= cols_ || y_ >= rows_)
            return Fail(why, "text written outside the screen");
        cells_[size_t(y_) * size_t(cols_) + size_t(x_)] = TScreenCell((attr_ << 8) | ch);
        last_ = ch;
        ++written_;
        if (x_ + 1 < cols_)
            ++x_;  // autowrap off: the last column stays
        return true;
    }

    TScreenCell Erased() const { return TScreenCell((attr_ & 0xF0) << 8 | ' '); }

    // A relative move; false when it would leave the screen.
    bool MoveBy(int dx, int dy, std::string* why) {
        // Checked before anything changes, so a refused move leaves the cursor where it was; a
        // terminal would stop at the edge instead.
        if (x_ + dx < 0 || x_ + dx >= cols_ || y_ + dy < 0 || y_ + dy >= rows_)
            return Fail(why, "cursor moved off the screen");
        x_ += dx;
        y_ += dy;
        return true;
    }

    // Splits at semicolons. A parameter left out counts as 0 and there is at least one entry, so
    // Csi may read p[0] without a check: an empty string gives {0}, "5;" gives {5, 0}.
    static std::vector<int> Params(const std::string& s) {
        std::vector<int> out;
        int v = 0;
        bool any = false;
        for (char c : s) {
            if (c == ';') {
                out.push_back(any ? v : 0);
                v = 0;
                any = false;
            } else if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                any = true;
            }
        }
        out.push_back(any ? v : 0);
        return out;
    }

    // SGR colours have red in bit 0 and blue in bit 2, PC colours the other way round; bit 3 is
    // brightness in both. ANSI 1 (red) becomes 4, and 9 becomes 12.
    static int PcForAnsi(int ansi) {
        static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        return kPc[ansi & 7] + (ansi & 8);
    }

    bool Csi(const std::string& params, char final, std::string* why) {
        if (!params.empty() && params[0] == '?') {
            if (params == "?25" && final == 'h')
                cursorVisible_ = true;
            else if (params == "?25" && final == 'l')
                cursorVisible_ = false;
            else if (params == "?1049" && final == 'h')
                for (auto& c : cells_) c = Erased();  // a fresh alternate screen
            else if (!StartUpMode(params, final))
                return Fail(why, "unknown private mode");
            return true;
        }
        std::vector<int> p = Params(params);
        int n = p[0] > 0 ? p[0] : 1;  // a count: 0 or left out is 1
        switch (final) {
            case 'A':
                return MoveBy(0, -n, why);
            case 'B':
                return MoveBy(0, n, why);
            case 'C':
                return MoveBy(n, 0, why);
            case 'D':
                return MoveBy(-n, 0, why);
            case 'G':
                // G names a column counted from 1, turned here into a relative move: from x_ 10,
                // column 5 gives 5 - 1 - 10 = -6 and lands on 4.
                return MoveBy(n - 1 - x_, 0, why);
            case 'K':
                if (p[0] != 0)
                    return Fail(why, "unknown erase in line");
                for (int x = x_; x < cols_; ++x)
                    cells_[size_t(y_) * size_t(cols_) + size_t(x)] = Erased();
                return true;
            case 'L':    // insert lines: the rows below move down, the last ones drop
            case 'M': {  // delete lines: the rows below move up, blank ones come in
                // Limits the count to the rows from the cursor down, or the copies would reach
                // outside them: on 25 rows with y_ 23, a count of 5 becomes 2.
                n = std::min(n, rows_ - y_);
                // Source and target overlap, so inserting copies from the end and deleting from
                // the start; the other way round, rows would be overwritten before they are read.
                auto row = [&](int y) { return cells_.begin() + std::ptrdiff_t(y) * cols_; };
                if (final == 'L')
                    std::copy_backward(row(y_), row(rows_ - n), row(rows_));
                else
                    std::copy(row(y_ + n), row(rows_), row(y_));
                // On 25 rows with y_ 3 and n 2, inserting blanks rows 3 and 4, deleting blanks
                // rows 23 and 24.
                int blankFrom = final == 'L' ? y_ : rows_ - n;
                std::fill(row(blankFrom), row(blankFrom + n), Erased());
                x_ = 0;
                return true;
            }
            case 'b':
                if (last_ < 0)
                    return Fail(why, "repeat with no character before it");
                // Each copy goes through Put, so it takes the present colour, moves the cursor and
                // counts as written.
                for (int k = 0; k < n; ++k)
                    if (!Put(last_, why))
                        return false;
                return true;
            case 't':  // a window-size request: the model keeps its size
                if (p.size() != 3 || p[0] != 8)
                    return Fail(why, "unknown window operation");
                return true;
            case 'H':
                // Row first, then column, both counted from 1: 5;10 gives y_ 4 and x_ 9, and one
                // left out gives 0.
                y_ = (!p.empty() && p[0] > 0 ? p[0] : 1) - 1;
                x_ = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
                if (x_ >= cols_ || y_ >= rows_)
                    return Fail(why, "cursor moved off the screen");
                return true;
            case 'J':
                if (p[0] != 2)
                    return Fail(why, "unknown erase");
                for (auto& c : cells_) c = Erased();
                return true;
            case 'm': {
                // Starts from the present colours, as a sequence may change just one: 31 turns
                // 0x1E into 0x14. With no parameters, p holds a single 0, which resets to 0x07.
                // attr_ is set after the loop, so an unknown parameter leaves the colour as it
                // was.
                int fg = attr_ & 0x0F, bg = attr_ >> 4;
                for (int v : p) {
                    if (v == 0)
                        fg = 7, bg = 0;
                    else if (v >= 30 && v <= 37)
                        fg = PcForAnsi(v - 30);
                    else if (v >= 90 && v <= 97)
                        fg = PcForAnsi(v - 90 + 8);
                    else if (v >= 40 && v <= 47)
                        bg = PcForAnsi(v - 40);
                    else if (v >= 100 && v <= 107)
                        bg = PcForAnsi(v - 100 + 8);
                    else
                        return Fail(why, "unknown SGR");
                }
                attr_ = (bg << 4) | fg;
                return true;
            }
            default:
                return Fail(why, "unknown sequence");
        }
    }

    // The modes the terminal sets and gives back around the program; none
    // changes what the screen shows.
    static bool StartUpMode(const std::string& params, char final) {
        // Csi handles ?1049 with h itself, so of that mode just the l gets here. For ?1036, s and
        // r save and restore the setting.
        static const char* const kModes[] = {"?1049", "?7", "?1002", "?1006", "?2004", "?1036"};
        for (const char* m : kModes)
            if (params == m)
                return final == 'h' || final == 'l' ||
                       (params == "?1036" && (final == 's' || final == 'r'));
        return false;
    }

    int cols_, rows_;
    std::vector<TScreenCell> cells_;
    int last_ = -1;  // the last character written, for REP
    int x_ = 0, y_ = 0;
    int attr_ = 0x07;
    bool cursorVisible_ = true;
    int written_ = 0;
};
