/*
 * Turns frames of character cells into short runs of escape sequences that change the terminal
 * from the last frame to the next. Update chooses between a full redraw, moving rows and rewriting
 * cells; Frame then sends each row through WriteRow. front_ holds what the terminal shows, stale_
 * marks rows where that is not known, and state_ tracks its cursor and colours. Choices are made
 * by writing candidates to scratch strings and comparing lengths. Each result has to reach the
 * terminal, in order, because the next one builds on it.
 */
#include "tv/screen_writer.h"

#include <algorithm>
#include <utility>

#include "tv/cp437.h"

namespace {

constexpr char kHideCursor[] = "\x1b[?25l";

void AppendNumber(std::string& out, int n) {
    char buf[12];
    int len = 0;
    // The digits come out last first and are turned round below. The loop runs at least once, so 0
    // is written as "0".
    do {
        buf[len++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (len > 0) out += buf[--len];
}

// CSI, a count left out when it is 1 (the default), and the final byte.
void AppendCsiCount(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1)
        AppendNumber(out, n);
    out += final;
}

bool IsBlank(TScreenCell cell) {
    return (cell & 0xFF) == ' ';
}

}  // namespace

// The PC has blue at 1 and red at 4, ANSI the other way round; the bright bit stays. Light red,
// 12, becomes 1 + 8 = 9.
int AnsiColorForPc(int pcColor) {
    static constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kOrder[pcColor & 7] + (pcColor & 8);
}

// 0x1E, yellow on blue, gives the parameters 0;93;44. The leading 0 clears whatever was set
// before.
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

void TScreenWriter::SetAttr(std::string& out, State& s, int attr) {
    // A negative attribute means the terminal's colours are not known, so both halves are written.
    if (s.attr < 0) {
        out += SgrForAttribute(uint8_t(attr));
    } else if (attr != s.attr) {
        // Only the half that changed.
        int fg = AnsiColorForPc(attr & 0x0F), bg = AnsiColorForPc(attr >> 4);
        // Going from 0x17 to 0x1E writes only 93. At least one half differs here, so the sequence
        // is not left without a number, which would reset the colours.
        bool fgChanged = (attr & 0x0F) != (s.attr & 0x0F), bgChanged = (attr >> 4) != (s.attr >> 4);
        out += "\x1b[";
        if (fgChanged)
            AppendNumber(out, fg < 8 ? 30 + fg : 90 + fg - 8);
        if (fgChanged && bgChanged)
            out += ';';
        if (bgChanged)
            AppendNumber(out, bg < 8 ? 40 + bg : 100 + bg - 8);
        out += 'm';
    }
    s.attr = attr;
}

// The shortest of: row;column; a vertical move (line feeds, or up or down)
// and a horizontal one (carriage return, left or right, the column, or
// carriage return and right). Line feeds never scroll: the target row is on
// the screen, so the cursor never leaves the last row by one.
void TScreenWriter::MoveTo(std::string& out, State& s, int x, int y) const {
    if (s.x == x && s.y == y)
        return;
    // The absolute form is the fallback, as it works from any position. Numbers equal to 1 are
    // left out, so the top left corner is just ESC [ H.
    std::string best = "\x1b[";
    if (x > 0 || y > 0)
        AppendNumber(best, y + 1);
    if (x > 0) {
        best += ';';
        AppendNumber(best, x + 1);
    }
    best += 'H';
    // A negative row is unknown, so nothing relative can be used.
    if (s.y >= 0) {
        std::string vertical;
        int dy = y - s.y;
        if (dy > 0 && dy <= 3)
            vertical.assign(size_t(dy), '\n');
        else if (dy > 0)
            AppendCsiCount(vertical, dy, 'B');
        else if (dy < 0)
            AppendCsiCount(vertical, -dy, 'A');
        std::string horizontal;
        if (s.x != x) {
            if (x == 0) {
                horizontal = "\r";
            } else {
                horizontal = "\x1b[";
                AppendNumber(horizontal, x + 1);
                horizontal += 'G';
                // Returning first works even when the column is unknown. With a known column a
                // plain step left or right is tried in its place.
                std::string other = "\r";
                AppendCsiCount(other, x, 'C');
                if (s.x >= 0) {
                    other.clear();
                    AppendCsiCount(other, x > s.x ? x - s.x : s.x - x, x > s.x ? 'C' : 'D');
                }
                if (other.size() < horizontal.size())
                    horizontal = std::move(other);
            }
        }
        // On a tie the absolute form stays.
        if (vertical.size() + horizontal.size() < best.size())
            best = horizontal == "\r" ? horizontal + vertical : vertical + horizontal;
    }
    out += best;
    s.x = x;
    s.y = y;
}

void TScreenWriter::WriteCells(std::string& out, State& s, const TScreenCell* src, int from, int to,
                               int y) const {
    MoveTo(out, s, from, y);
    std::string ch;
    for (int i = from; i < to;) {
        // The cells of a run match in colour as well as in character.
        int run = 1;
        while (i + run < to && src[i + run] == src[i]) ++run;
        SetAttr(out, s, src[i] >> 8);
        ch.clear();
        AppendCp437AsUtf8(ch, uint8_t(src[i] & 0xFF));
        size_t plain = ch.size() * size_t(run);
        std::string repeat;
        // The sequence repeats the character just written, so it counts run - 1. Ten box lines of
        // 3 bytes each take 30 bytes, or 3 + 4 = 7 with a repeat; five spaces cost 5 either way
        // and are written out.
        if (caps_.repeat && run > 1) {
            repeat = ch;
            AppendCsiCount(repeat, run - 1, 'b');
        }
        if (!repeat.empty() && repeat.size() < plain) {
            out += repeat;
        } else {
            for (int k = 0; k < run; ++k) out += ch;
        }
        i += run;
    }
    // Autowrap is off: at the last column the cursor stays put, elsewhere it
    // advances; the column after writing the last one is not trusted.
    s.x = to < termWidth_ ? to : -1;
    s.y = y;
}

size_t TScreenWriter::CellsCost(const State& s, const TScreenCell* src, int from, int to,
                                int y) const {
    std::string scratch;
    // Works on a copy, so that measuring does not alter the caller's state.
    State copy = s;
    WriteCells(scratch, copy, src, from, to, y);
    return scratch.size();
}

// Brings one row up to date: it finds the changed stretches, merges those that lie close together,
// tries an erase for the blank end and writes the shorter plan. dst is the row of front_ and
// matches src afterwards.
void TScreenWriter::WriteRow(std::string& out, const TScreenCell* src, TScreenCell* dst, int y,
                             bool full) {
    const int w = width_;
    auto changed = [&](int i) { return full || src[i] != dst[i]; };
    // The stretches to write: runs of changed cells, joined across
    // unchanged cells where rewriting those costs less than moving past.
    std::vector<std::pair<int, int>> spans;
    State before = state_;  // the state where the open span starts
    for (int i = 0; i < w;) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        int end = i;
        while (end < w && changed(end)) ++end;
        if (spans.empty()) {
            spans.emplace_back(i, end);
        } else {
            auto& [from, to] = spans.back();
            State after = before;
            std::string scratch;
            WriteCells(scratch, after, src, from, to, y);
            // Moves on to the next stretch, so the cost of getting there counts for the separate
            // plan.
            MoveTo(scratch, after, i, y);
            size_t joined = CellsCost(before, src, from, end, y);
            size_t separate = scratch.size() + CellsCost(after, src, i, end, y);
            // A small gap is cheaper to write again than to jump, as long as it needs no change of
            // colour. On a tie the stretches are joined.
            if (joined <= separate) {
                to = end;
            } else {
                spans.emplace_back(i, end);
                before = after;
            }
        }
        i = end;
    }
    // A row without changes returns before the cursor is hidden, so it adds no output.
    if (spans.empty())
        return;
    if (!hidden_) {
        out += kHideCursor;
        hidden_ = true;
    }
    auto writeSpans = [&](std::string& to, State& s, int limit) {
        for (auto [from, end] : spans) {
            if (from >= limit)
                break;
            WriteCells(to, s, src, from, std::min(end, limit), y);
        }
    };
    std::string plan;
    State planState = state_;
    writeSpans(plan, planState, w);
    // Trailing blanks of one colour as erase to end of line, where the
    // erase paints them in that colour and the line ends with the screen.
    if (caps_.backColorErase && w == termWidth_ && IsBlank(src[w - 1])) {
        // First column of the run of cells equal to the last one.
        int tail = w - 1;
        while (tail > 0 && src[tail - 1] == src[w - 1]) --tail;
        // If no change reaches into the blank end, there is nothing for an erase to save.
        if (spans.back().second > tail) {
            std::string erase;
            State eraseState = state_;
            writeSpans(erase, eraseState, tail);
            MoveTo(erase, eraseState, tail, y);
            // The erase paints with the current background, so the colour has to be set first.
            SetAttr(erase, eraseState, src[w - 1] >> 8);
            erase += "\x1b[K";
            if (erase.size() < plan.size()) {
                plan = std::move(erase);
                planState = eraseState;
                for (int i = tail; i < w; ++i) dst[i] = src[i];
            }
        }
    }
    out += plan;
    // state_ is changed only now, to match the plan that was really written.
    state_ = planState;
    for (auto [from, end] : spans)
        for (int i = from; i < end; ++i) dst[i] = src[i];
}

// Looks for the block of rows that moved up or down and would save the most rewriting. For each
// distance d it compares new row y with old row y - d and looks for unbroken runs of matches. A
// count of 0 means that no shift was found.
TScreenWriter::Shift TScreenWriter::FindShift(const TScreenCell* cells, int cols) const {
    const int w = width_, h = height_;
    auto newRow = [&](int y) { return cells + size_t(y) * size_t(cols); };
    auto oldRow = [&](int y) { return front_.data() + size_t(y) * size_t(w); };
    auto hash = [&](const TScreenCell* row) {
        uint64_t v = 14695981039346656037u;
        for (int x = 0; x < w; ++x) v = (v ^ row[x]) * 1099511628211u;
        return v;
    };
    std::vector<uint64_t> newHash(static_cast<size_t>(h)), oldHash(static_cast<size_t>(h));
    std::vector<char> changed(static_cast<size_t>(h));
    int changedRows = 0;
    for (int y = 0; y < h; ++y) {
        newHash[size_t(y)] = hash(newRow(y));
        oldHash[size_t(y)] = hash(oldRow(y));
        // A stale row counts as changed even if front_ happens to agree.
        bool differs = stale_[size_t(y)] != 0 || !std::equal(newRow(y), newRow(y) + w, oldRow(y));
        changed[size_t(y)] = differs ? 1 : 0;
        changedRows += changed[size_t(y)];
    }
    Shift best;
    if (changedRows < 2)
        return best;
    int bestChanged = 1;  // a shift pays for itself from two changed rows on
    for (int d = 1 - h; d < h; ++d) {
        if (d == 0)
            continue;
        int run = 0, runChanged = 0;
        // The extra step at y == h matches nothing and so closes a run that reaches the last row.
        for (int y = 0; y <= h; ++y) {
            int from = y - d;
            // The hashes rule out most rows cheaply; the full comparison guards against two rows
            // with the same hash.
            bool match = y < h && from >= 0 && from < h && stale_[size_t(from)] == 0 &&
                         newHash[size_t(y)] == oldHash[size_t(from)] &&
                         std::equal(newRow(y), newRow(y) + w, oldRow(from));
            if (match) {
                ++run;
                // Rows that are already right gain nothing from a shift, so they do not count
                // towards it.
                runChanged += changed[size_t(y)];
                continue;
            }
            if (run > 0 && runChanged > bestChanged) {
                // New rows first..last are the old rows d above (below).
                int first = y - run, last = y - 1;
                bestChanged = runChanged;
                best.down = d > 0;
                best.count = d > 0 ? d : -d;
                // The block covers both the old and the new place of the rows. If new rows 3 to 9
                // are old rows 2 to 8, d is 1, top is 2 and bottom is 9.
                best.top = d > 0 ? first - d : first;
                best.bottom = d > 0 ? last : last - d;
            }
            run = runChanged = 0;
        }
    }
    return best;
}

// Writes the shift and makes the same change to front_ and stale_, so that the rows can be
// compared as usual afterwards.
void TScreenWriter::ShiftRows(std::string& out, const Shift& shift) {
    const int w = width_, n = shift.count;
    // The inserted lines take the current background beyond the screen too:
    // there they must stay in the terminal's own colours.
    if (termWidth_ > w) {
        out += "\x1b[0m";
        state_.attr = -1;
    }
    // Deleting n lines pulls up what is below, inserting n pushes it back
    // down: the rows below the block end where they were.
    int deleteAt = shift.down ? shift.bottom - n + 1 : shift.top;
    int insertAt = shift.down ? shift.top : shift.bottom - n + 1;
    MoveTo(out, state_, 0, deleteAt);
    AppendCsiCount(out, n, 'M');
    state_.x = -1;  // terminals differ on where the column ends
    MoveTo(out, state_, 0, insertAt);
    AppendCsiCount(out, n, 'L');
    state_.x = -1;
    auto row = [&](int y) { return front_.begin() + std::ptrdiff_t(y) * w; };
    if (shift.down) {
        // Goes from the bottom up, so that each row is read before it is overwritten. The upward
        // shift below runs the other way for the same reason.
        for (int y = shift.bottom; y >= shift.top + n; --y) {
            std::copy(row(y - n), row(y - n) + w, row(y));
            stale_[size_t(y)] = stale_[size_t(y - n)];
        }
        // The inserted lines are not known to hold the right cells, so Frame writes them in full.
        for (int y = shift.top; y < shift.top + n; ++y) stale_[size_t(y)] = 1;
    } else {
        for (int y = shift.top; y <= shift.bottom - n; ++y) {
            std::copy(row(y + n), row(y + n) + w, row(y));
            stale_[size_t(y)] = stale_[size_t(y) + size_t(n)];
        }
        for (int y = shift.bottom - n + 1; y <= shift.bottom; ++y) stale_[size_t(y)] = 1;
    }
}

std::string TScreenWriter::Frame(const TScreenCell* cells, int cols, TPoint cursor,
                                 bool cursorVisible, bool full, const Shift* shift) {
    std::string out;
    // The shift must come first, as the rows below are compared with the front_ it leaves behind.
    if (shift) {
        if (!hidden_) {
            out += kHideCursor;
            hidden_ = true;
        }
        ShiftRows(out, *shift);
    }
    const int w = width_, h = height_;
    for (int y = 0; y < h; ++y) {
        WriteRow(out, cells + size_t(y) * size_t(cols), front_.data() + size_t(y) * size_t(w), y,
                 full || stale_[size_t(y)] != 0);
        stale_[size_t(y)] = 0;
    }
    bool show = cursorVisible && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
    if (show) {
        // Once hidden_ is set, output may have moved the cursor, so it is placed again even if its
        // target is the same.
        if (hidden_ || cursor != cursorAt_)
            MoveTo(out, state_, cursor.X, cursor.Y);
        if (hidden_)
            out += "\x1b[?25h";
        cursorAt_ = cursor;
    } else if (!hidden_) {
        out += kHideCursor;
    }
    cursorShown_ = show;
    return out;
}

std::string TScreenWriter::Update(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                                  bool cursorVisible, TPoint termSize) {
    std::string out;
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    int w = std::min(cols, int(std::max<int16_t>(termSize.X, 0)));
    int h = std::min(rows, int(std::max<int16_t>(termSize.Y, 0)));
    // The terminal's width counts even when w stays the same, because the erase and the cursor's
    // place after the last column depend on it.
    bool full = !valid_ || w != width_ || h != height_ || termSize.X != termWidth_;
    // Each update starts from whether the last frame left the cursor shown.
    hidden_ = !cursorShown_;
    if (full) {
        width_ = w;
        height_ = h;
        termWidth_ = termSize.X;
        front_.assign(size_t(w) * size_t(h), 0);
        stale_.assign(size_t(h), 0);
        // The clearing is skipped when cleared_ is set; that holds for one redraw only.
        if (!cleared_)
            out += "\x1b[?25l\x1b[0m\x1b[2J";
        cleared_ = false;
        cursorShown_ = false;
        hidden_ = true;
        state_ = State{};
        valid_ = true;
    } else if (caps_.insertDeleteLines) {
        // Shifting pays only where it beats writing the rows: try both.
        if (Shift shift = FindShift(cells, cols); shift.count > 0) {
            // Frame changes the writer's state, so the shifted version is tried on a full copy.
            TScreenWriter shifted = *this;
            std::string moved = shifted.Frame(cells, cols, cursor, cursorVisible, false, &shift);
            std::string written = Frame(cells, cols, cursor, cursorVisible, false, nullptr);
            // The writer has to keep the state that belongs to the output it returns, so the copy
            // takes over when its output is shorter.
            if (moved.size() < written.size()) {
                *this = std::move(shifted);
                return moved;
            }
            return written;
        }
    }
    return out + Frame(cells, cols, cursor, cursorVisible, full, nullptr);
}
