/*
 * Joins a topic's paragraphs into one text and cuts it into lines for a given width. Lines and
 * cross references are both offsets into that text, which is how GetCrossRef can relate them.
 * NumLines, GetLine and GetCrossRef all go through Layout, which keeps the lines of the last width
 * only, so alternating between widths lays the topic out anew each time. These const methods write
 * that cache, so threads sharing a topic need a lock.
 */
#include "tv/help/helptopic.h"

#include <algorithm>

void THelpTopic::AddParagraph(TParagraph p) {
    text_ += p.Text;
    paragraphs_.push_back(std::move(p));
    // Layout never asks for a width below 1, so 0 marks the kept lines as stale.
    layoutWidth_ = 0;
}

void THelpTopic::AddCrossRef(TCrossRef r) {
    crossRefs_.push_back(r);
}

bool THelpTopic::InsideCrossRef(std::size_t offset) const {
    for (const TCrossRef& r : crossRefs_) {
        // The first character does not count as inside: a break just before it leaves the
        // reference whole.
        if (offset > r.Offset && offset < std::size_t(r.Offset) + r.Length) {
            return true;
        }
    }
    return false;
}

void THelpTopic::LayOutParagraph(std::size_t start, const TParagraph& p, std::size_t width,
                                 std::vector<Line>& lines) const {
    const std::size_t end = start + p.Text.size();
    std::size_t pos = start;
    for (;;) {
        std::size_t segEnd = text_.find('\n', pos);
        // The search runs over the whole text and may find a break in a later paragraph, so it is
        // cut back to this one's end.
        if (segEnd == std::string::npos || segEnd > end) {
            segEnd = end;
        }
        // One segment: the text up to the next line break.
        if (!p.Wrap) {
            lines.push_back({pos, segEnd - pos});
        } else {
            std::size_t lineStart = pos;
            // The body runs at least once, so an empty segment still gives an empty line.
            do {
                if (segEnd - lineStart <= width) {
                    lines.push_back({lineStart, segEnd - lineStart});
                    break;
                }
                std::size_t brk = lineStart + width;  // the blank the line would end before
                // For "aaa bbb ccc" at width 5, brk goes back from 5 to the blank at 3; the line
                // is "aaa" and the next starts at 4.
                while (brk > lineStart && (text_[brk] != ' ' || InsideCrossRef(brk))) {
                    --brk;
                }
                if (brk == lineStart) {
                    lines.push_back({lineStart, width});  // no blank: cut the word
                    lineStart += width;
                } else {
                    std::size_t lineEnd = brk;
                    // Blanks around the break belong to neither line. If they reach the segment's
                    // end, no empty line follows.
                    while (lineEnd > lineStart && text_[lineEnd - 1] == ' ') {
                        --lineEnd;
                    }
                    lines.push_back({lineStart, lineEnd - lineStart});
                    lineStart = brk;
                    while (lineStart < segEnd && text_[lineStart] == ' ') {
                        ++lineStart;
                    }
                }
            } while (lineStart < segEnd);
        }
        // A line break as the paragraph's last character leads to one more round, which adds an
        // empty line: "a\n" gives two lines.
        if (segEnd >= end) {
            break;
        }
        pos = segEnd + 1;
    }
}

const std::vector<THelpTopic::Line>& THelpTopic::Layout(int width) const {
    width = std::max(width, 1);
    if (layoutWidth_ == width) {
        return layout_;
    }
    layout_.clear();
    std::size_t start = 0;
    for (const TParagraph& p : paragraphs_) {
        LayOutParagraph(start, p, std::size_t(width), layout_);
        start += p.Text.size();
    }
    layoutWidth_ = width;
    return layout_;
}

int THelpTopic::NumLines(int width) const {
    return int(Layout(width).size());
}

std::string THelpTopic::GetLine(int line, int width) const {
    const std::vector<Line>& lines = Layout(width);
    if (line < 0 || std::size_t(line) >= lines.size()) {
        return {};
    }
    return text_.substr(lines[std::size_t(line)].Start, lines[std::size_t(line)].Length);
}

void THelpTopic::GetCrossRef(int i, int width, TPoint& loc, uint8_t& length, uint16_t& ref) const {
    loc = TPoint{0, 0};
    length = 0;
    ref = 0;
    if (i < 0 || std::size_t(i) >= crossRefs_.size()) {
        return;
    }
    const TCrossRef& r = crossRefs_[std::size_t(i)];
    const std::vector<Line>& lines = Layout(width);
    // The line holding the reference's first character: the last one that
    // starts at or before it.
    auto it = std::upper_bound(lines.begin(), lines.end(), std::size_t(r.Offset),
                               [](std::size_t off, const Line& l) { return off < l.Start; });
    if (it != lines.begin()) {
        --it;
    }
    if (it != lines.end()) {
        loc.Y = int16_t(std::min<std::ptrdiff_t>(it - lines.begin(), INT16_MAX));
        loc.X = int16_t(std::min<std::size_t>(r.Offset - std::min(it->Start, std::size_t(r.Offset)),
                                              INT16_MAX));
    }
    length = r.Length;
    ref = r.Ref;
}
