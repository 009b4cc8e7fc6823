// TStaticText: word wrap, centring, line ends and the blank cases.
#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/static_text.h"

namespace {

using StaticTexts = ControlTest;

// Rows are compared at the full view width, so the blanks after the text count too. In the wrapped
// centring case, width 4 leaves two columns beside "aa" and "bb", one on each side, and "cc" after
// the LF starts at column 0. There the \x03 is a literal of its own, since the hex digits "aa"
// would otherwise join the escape.
TEST_F(StaticTexts, WrapsWordsCentresAndBreaksLines) {
    struct Case {
        const char* name;
        std::string text;
        int width, height;
        std::vector<std::string> rows;
    } cases[] = {
        {"wraps between words", "Hello world foo", 11, 2, {"Hello world", "foo        "}},
        {"a word longer than the line is cut", "abcdefghij", 4, 3, {"abcd", "efgh", "ij  "}},
        {"LF ends a line", "one\ntwo", 5, 2, {"one  ", "two  "}},
        {"CR LF is one line end", "one\r\ntwo", 5, 3, {"one  ", "two  ", "     "}},
        {"CR alone too", "one\rtwo", 5, 2, {"one  ", "two  "}},
        {"an empty line between two line ends", "a\n\nb", 3, 3, {"a  ", "   ", "b  "}},
        {"character 3 centres", "\x03Hi", 6, 1, {"  Hi  "}},
        {"centring lasts over wrapped lines, ends at the line end",
         "\x03"
         "aa bb\ncc",
         4,
         3,
         {" aa ", " bb ", "cc  "}},
        {"leading spaces are kept, spaces at a wrap are not",
         "  x yy   zz",
         5,
         3,
         {"  x  ", "yy   ", "zz   "}},
        {"lines past the height are not shown", "a b c d", 1, 2, {"a", "b"}},
        {"empty text is blank", "", 4, 2, {"    ", "    "}},
    };
    for (const Case& c : cases) {
        auto* t = Add(new TStaticText(TRect(1, 1, 1 + c.width, 1 + c.height), c.text));
        std::vector<std::string> rows;
        for (int y = 0; y < c.height; ++y) rows.push_back(Text(t, y));
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(Attr(t, 0, 0), DialogColor(6)) << c.name;
        // Taken away before the next case puts its view at the same corner.
        delete t;
    }
}

TEST_F(StaticTexts, NilTextDrawsBlankAndDegenerateSizesAreSafe) {
    EXPECT_EQ(TStaticText(TRect(0, 0, 1, 1), "").Text, "");
    auto* t = Add(new TStaticText(TRect(1, 1, 6, 3), "XXXXX XXXXX"));
    // Row 1 holds text at first, so finding it blank later proves the redraw.
    EXPECT_EQ(Text(t, 1), "XXXXX");
    t->Text.clear();
    EXPECT_EQ(t->GetText(), "");
    // Text is a plain string member, so clearing it leaves the screen as it was until the view is
    // drawn again.
    t->DrawView();
    EXPECT_EQ(Text(t, 0), "     ");
    EXPECT_EQ(Text(t, 1), "     ");
    // Zero width or height draws nothing and must not loop or crash.
    auto* flat = Add(new TStaticText(TRect(1, 5, 1, 6), "some words"));
    auto* thin = Add(new TStaticText(TRect(1, 6, 9, 6), "some words"));
    flat->DrawView();
    thin->DrawView();
    // Texts longer than 255 characters show their first 255.
    std::string longText(300, 'x');
    // At 50 columns, 255 characters fill rows 0 to 4 and leave 5 for row 5; all 300 would fill
    // that row as well.
    auto* big = Add(new TStaticText(TRect(0, 8, 50, 16), longText));
    EXPECT_EQ(big->GetText().size(), 255u);
    EXPECT_EQ(Text(big, 5), std::string(5, 'x') + std::string(45, ' '));
}

}  // namespace
