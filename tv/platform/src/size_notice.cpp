/*
 * Builds a complete frame holding a message that the terminal is too small. SizeNotice composes
 * the text, has Wrap break it to the width, and copies the lines into a blank grid, centred both
 * ways.
 */
#include "size_notice.h"

#include <algorithm>
#include <string>

namespace {

constexpr TScreenCell kBlank = 0x0720;
constexpr uint8_t kTextAttr = 0x07;

// Greedy word wrap; a word longer than the width is cut into pieces.
std::vector<std::string> Wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // Needs a width of at least 1, or the word would not shrink. The pending line is pushed
        // first to keep the order; at width 4, "abcdef" gives "abcd" and leaves "ef" as the
        // current word.
        while (int(word.size()) > width) {
            if (!line.empty())
                lines.push_back(line), line.clear();
            lines.push_back(word.substr(0, size_t(width)));
            word.erase(0, size_t(width));
        }
        // Repeated spaces produce empty words, which add nothing.
        if (word.empty())
            continue;
        if (!line.empty() && int(line.size() + 1 + word.size()) > width)
            lines.push_back(line), line.clear();
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<TScreenCell> SizeNotice(TPoint host) {
    // A zero or negative size still gives one cell, and Wrap a usable width.
    int cols = std::max<int>(1, host.X), rows = std::max<int>(1, host.Y);
    std::vector<TScreenCell> cells(size_t(cols) * size_t(rows), kBlank);
    std::string text = "The terminal is " + std::to_string(host.X) + "x" + std::to_string(host.Y) +
                       "; this program needs at least " + std::to_string(MinHostCols) + "x" +
                       std::to_string(MinHostRows) + ".";
    std::vector<std::string> lines = Wrap(text, cols);
    // Text taller than the screen starts at row 0, and the loop drops the lines that don't fit.
    int top = std::max(0, (rows - int(lines.size())) / 2);
    for (int i = 0; i < int(lines.size()) && top + i < rows; ++i) {
        const std::string& line = lines[size_t(i)];
        // Not negative, since Wrap keeps lines within cols.
        int left = (cols - int(line.size())) / 2;
        for (int x = 0; x < int(line.size()); ++x)
            cells[size_t(top + i) * size_t(cols) + size_t(left + x)] =
                TScreenCell((kTextAttr << 8) | uint8_t(line[size_t(x)]));
    }
    return cells;
}
