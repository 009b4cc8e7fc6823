// One topic of a help file: paragraphs of text with cross references, and
// their layout in lines for a given width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/objects.h"

struct TParagraph {
    // Wrapped paragraphs flow into the width they are shown in, breaking at
    // blanks; others keep their lines as written. In both, '\n' breaks a line.
    bool Wrap = true;
    std::string Text;  // code page 437
};

struct TCrossRef {
    uint16_t Ref = 0;     // the target's context number
    uint32_t Offset = 0;  // into the topic's text: its paragraphs' texts one after the other
    uint8_t Length = 0;
};

class THelpTopic {
public:
    void AddParagraph(TParagraph p);
    void AddCrossRef(TCrossRef r);

    const std::vector<TParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<TCrossRef>& CrossRefs() const { return crossRefs_; }
    // The topic's whole text: its paragraphs' texts one after the other.
    const std::string& Text() const { return text_; }
    std::size_t TextLength() const { return text_.size(); }

    // Lines of the topic shown `width` columns wide (at least one column).
    // A wrapped line breaks at the last blank that fits and not inside a
    // cross reference; a word longer than the width is cut at the width.
    // Lines of unwrapped paragraphs are given whole (the viewer clips them).
    int NumLines(int width) const;
    std::string GetLine(int line, int width) const;

    int GetNumCrossRefs() const { return int(crossRefs_.size()); }
    // Where cross reference i starts in the lines for `width` (X column, Y
    // line), its length and its target. Out-of-range i gives all zeros.
    void GetCrossRef(int i, int width, TPoint& loc, uint8_t& length, uint16_t& ref) const;

private:
    struct Line {
        std::size_t Start;  // offset into the topic's text
        std::size_t Length;
    };
    const std::vector<Line>& Layout(int width) const;
    void LayOutParagraph(std::size_t start, const TParagraph& p, std::size_t width,
                         std::vector<Line>& lines) const;
    bool InsideCrossRef(std::size_t offset) const;

    std::vector<TParagraph> paragraphs_;
    std::vector<TCrossRef> crossRefs_;
    std::string text_;  // the paragraphs' texts, one after the other
    mutable int layoutWidth_ = 0;
    mutable std::vector<Line> layout_;
};
