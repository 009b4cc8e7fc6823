/*
 * Tests how a topic is split into lines for a given width and where its cross references land.
 * Most checks compare the full list of lines, because one wrong break shifts all that follow.
 */
#include "tv/help/helptopic.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Lines(const THelpTopic& t, int width) {
    std::vector<std::string> lines;
    for (int i = 0; i < t.NumLines(width); ++i) {
        lines.push_back(t.GetLine(i, width));
    }
    return lines;
}

using Strings = std::vector<std::string>;

// At width 16, "The quick brown" takes 15 columns and " fox" no longer fits. The unwrapped
// paragraph keeps its blanks and runs past the width, and an empty paragraph still takes a line.
// Indexes outside the topic give an empty string.
TEST(HelpTopic, WrapsAtBlanksAndKeepsUnwrappedLines) {
    THelpTopic t;
    t.AddParagraph({true, "The quick brown fox jumps over the lazy dog."});
    t.AddParagraph({true, ""});
    t.AddParagraph({false, "  keep   this line as it is\n  and this"});
    EXPECT_EQ(Lines(t, 16), (Strings{"The quick brown", "fox jumps over", "the lazy dog.", "",
                                     "  keep   this line as it is", "  and this"}));
    EXPECT_EQ(Lines(t, 80), (Strings{"The quick brown fox jumps over the lazy dog.", "",
                                     "  keep   this line as it is", "  and this"}));
    EXPECT_EQ(t.GetLine(99, 16), "");
    EXPECT_EQ(t.GetLine(-1, 16), "");
}

TEST(HelpTopic, CutsWordsLongerThanTheWidthAndHonoursLineBreaks) {
    THelpTopic t;
    t.AddParagraph({true, "abcdefghij kl\nmn"});
    EXPECT_EQ(Lines(t, 4), (Strings{"abcd", "efgh", "ij", "kl", "mn"}));
    // Width 0 is treated as 1, so splitting still advances.
    EXPECT_EQ(Lines(t, 0),
              (Strings{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}));
}

TEST(HelpTopic, DoesNotBreakInsideACrossReference) {
    THelpTopic t;
    // "See Save As for more."  The reference "Save As" sits at offset 4.
    t.AddParagraph({true, "Intro."});
    t.AddParagraph({true, "See Save As for more."});
    // Offsets run through the whole topic: 6 bytes of "Intro." plus 4 within the second paragraph.
    t.AddCrossRef({1234, 6 + 4, 7});
    // "See Save" would fit in 9 columns but would split the reference, so the line breaks before
    // it.
    EXPECT_EQ(Lines(t, 9), (Strings{"Intro.", "See", "Save As", "for more."}));
    TPoint loc{};
    uint8_t length = 0;
    uint16_t ref = 0;
    t.GetCrossRef(0, 9, loc, length, ref);
    EXPECT_EQ(loc, (TPoint{0, 2}));
    EXPECT_EQ(length, 7);
    EXPECT_EQ(ref, 1234);
    t.GetCrossRef(0, 80, loc, length, ref);
    EXPECT_EQ(loc, (TPoint{4, 1}));
    // There is only one reference; an index past it gives zeros.
    t.GetCrossRef(1, 80, loc, length, ref);
    EXPECT_EQ(loc, (TPoint{0, 0}));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(ref, 0);
}

}  // namespace
