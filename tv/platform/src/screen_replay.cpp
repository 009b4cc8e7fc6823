/*
 * Checks the screen writer by playing its output into a terminal model and comparing the outcome
 * with the frame. Present returns an empty string when cells and cursor agree, otherwise the first
 * mismatch. The writer and the model both carry over between calls, so each update builds on the
 * ones before.
 */
#include "tv/screen_replay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

TScreenCell SeenCell(TScreenCell cell) {
    uint8_t ch = uint8_t(cell & 0xFF);
    // A blank shows only its background, so the foreground is ignored and NUL equals a space:
    // 0x1E00 and 0x1720 both become 0x1020.
    if (ch == 0 || ch == ' ')
        return TScreenCell((cell & 0xF000) | ' ');
    return cell;
}

std::string FirstDifference(const TerminalModel& term, const TScreenCell* cells, int cols, int w,
                            int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TScreenCell want = SeenCell(cells[size_t(y) * size_t(cols) + size_t(x)]);
            TScreenCell got = SeenCell(term.Cell(x, y));
            if (got != want) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "%d,%d: shows 0x%04x, the frame has 0x%04x", x, y,
                              unsigned(got), unsigned(want));
                return buf;
            }
        }
    return {};
}

std::string TScreenReplay::Name() const {
    std::string name = std::to_string(size_.X) + "x" + std::to_string(size_.Y);
    std::string with;
    for (auto [on, what] :
         {std::pair{caps_.repeat, "REP"}, std::pair{caps_.backColorErase, "erase"},
          std::pair{caps_.insertDeleteLines, "line shifts"}})
        if (on)
            with += (with.empty() ? " with " : ", ") + std::string(what);
    return name + (with.empty() ? " plain" : with);
}

std::string TScreenReplay::Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                                   bool cursorVisible) {
    std::string why;
    if (!term_.Apply(writer_.Update(cells, cols, rows, cursor, cursorVisible, size_), &why))
        return Name() + ": " + why;
    // Only the part that frame and terminal share is compared.
    int w = std::min(cols, int(size_.X)), h = std::min(rows, int(size_.Y));
    if (std::string diff = FirstDifference(term_, cells, cols, w, h); !diff.empty())
        return Name() + ": cell " + diff;
    // A cursor outside that part has to be hidden, and its position is then not checked.
    bool shown = cursorVisible && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
    if (term_.CursorVisible() != shown)
        return Name() + ": the cursor is " + (shown ? "hidden" : "shown");
    if (shown && term_.Cursor() != cursor)
        return Name() + ": the cursor is elsewhere";
    return {};
}
