// show --svg: the picture of show --color as an SVG image. The image is
// checked against the coloured text picture cell by cell, parsed as XML by
// xmllint and rendered by rsvg-convert at its size.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "cli_fixture.h"
#include "file_contents.h"
#include "kestrelc/picture_svg.h"

namespace {

// The terminal's sixteen colours by SGR number (30-37, 90-97; 40-47,
// 100-107), as the PC's screen shows them.
std::string RgbOfSgr(int code) {
    // Both tables are in SGR order (black, red, green, yellow, blue, magenta, cyan, white) and in
    // lower case, as the fill patterns below accept only lower-case digits.
    static constexpr std::array<const char*, 8> normal = {
        "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa"};
    static constexpr std::array<const char*, 8> bright = {
        "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"};
    // The last digit is the colour and the tens tell the group: 31 is normal 1, 44 normal 4, 97
    // bright 7 and 103 bright 3. One test against 90 serves foregrounds and backgrounds, since 40
    // to 47 lie below it.
    const int base = code % 10;
    return code >= 90 ? bright[size_t(base)] : normal[size_t(base)];
}

// One character cell: Text is a whole UTF-8 character, which may be several bytes, and the colours
// are "#rrggbb" strings that compare directly with the SVG's attributes.
struct TCell {
    std::string Text, Fg, Bg;
};

// The cells of show --color's picture: UTF-8 characters under the colour
// sequences "ESC[0;FG;BGm".
std::vector<std::vector<TCell>> ColourCells(const std::string& out) {
    // There is always an open row to add to. Each line feed opens another, so the one after the
    // last line feed is empty and is dropped at the end; empty output thus gives no rows.
    std::vector<std::vector<TCell>> rows(1);
    std::string fg, bg;
    for (size_t i = 0; i < out.size();) {
        if (out[i] == '\x1b') {
            const size_t m = out.find('m', i);
            // The parameters lie between "ESC[" and "m": two characters are skipped in front, so
            // "ESC[0;37;44m" gives "0;37;44".
            const std::string params = out.substr(i + 2, m - i - 2);
            // A lone "0" is the reset and names no colours; the next full sequence sets both
            // again.
            if (params != "0") {
                int f = 0, b = 0;
                EXPECT_EQ(std::sscanf(params.c_str(), "0;%d;%d", &f, &b), 2) << params;
                fg = RgbOfSgr(f);
                bg = RgbOfSgr(b);
            }
            i = m + 1;
        } else if (out[i] == '\n') {
            rows.emplace_back();
            ++i;
        } else {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so a box line such as E2 94
            // 80 is taken as one cell of three bytes.
            size_t len = 1;
            while (i + len < out.size() && (uint8_t(out[i + len]) & 0xC0) == 0x80) ++len;
            rows.back().push_back({out.substr(i, len), fg, bg});
            i += len;
        }
    }
    rows.pop_back();  // after the last line feed
    return rows;
}

std::string Unescaped(std::string s) {
    for (const auto& [entity, c] :
         std::map<std::string, std::string>{{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (size_t at; (at = s.find(entity)) != std::string::npos;)
            s.replace(at, entity.size(), c);
    return s;
}

// This is the raw wait status, good only for comparing with 0. A tool that is not installed gives
// another value, so the test then fails rather than skips.
int Sh(const std::string& command) {
    return std::system(command.c_str());
}

// The width and height of a PNG file, from its IHDR chunk.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = ReadAll(path);
    // Eight bytes of signature, with "PNG" at 1 to 3, then the chunk's length and type put the
    // width at 16 and the height at 20, so 24 bytes are needed. No picture has the size -1 by -1.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {-1, -1};
    // PNG numbers have their high byte first: 00 00 02 80 is 640. The casts keep a byte of 0x80 or
    // more from being extended as a negative char.
    auto be32 = [&](size_t at) {
        return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 |
               int(uint8_t(bytes[at + 2])) << 8 | int(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

class Svg : public ::testing::Test {
protected:
    TDesignFiles files;
};

// The SVG is read line by line into maps keyed by column and row, and these are then compared with
// the cells of the coloured text. Lines matching none of the three patterns are passed over; a
// cell lost that way is missed in the comparison.
TEST_F(Svg, EveryCellOfTheColourPictureInItsColoursWellFormedAndRendered) {
    // Static texts, input lines with a history and their labels, buttons,
    // check boxes, radio buttons, a list box with its scroll bar.
    for (const char* name : {"small_design", "clean", "kinds_design", "every_kind", "wide"}) {
        SCOPED_TRACE(name);
        const std::string design = files.Design(name);
        const TRun colour = Kestrelc({"show", "--color", design});
        const std::string file = files.Path(std::string(name) + ".svg");
        const TRun svg = Kestrelc({"show", "--svg", design, "-o", file});
        ASSERT_EQ(colour.Status, 0) << colour.Err;
        ASSERT_EQ(svg.Status, 0) << svg.Err;
        EXPECT_EQ(svg.Out, "");
        EXPECT_EQ(svg.Err, colour.Err) << "a cut dialog is said to be cut";
        const std::string text = ReadAll(file);
        EXPECT_EQ(Kestrelc({"show", "--svg", design}).Out, text) << "standard output";

        const auto cells = ColourCells(colour.Out);
        ASSERT_FALSE(cells.empty());
        // The first row sets the width, and the loop over the rows below asserts that the others
        // have it too.
        const int width = int(cells[0].size()), height = int(cells.size());

        // The backgrounds: every cell covered by one rectangle of its colour.
        std::map<std::pair<int, int>, std::string> bg, glyph, fg;
        const std::regex rect(
            R"re(^<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})"/>$)re");
        const std::regex textEl(
            R"re(^<text x="([\d.]+)" y="(\d+)" fill="(#[0-9a-f]{6})">(.*)</text>$)re");
        const std::regex useEl(
            R"re(^<use xlink:href="#c([0-9a-f]{2})" x="(\d+)" y="(\d+)" color="(#[0-9a-f]{6})"/>$)re");
        std::istringstream lines(text);
        int elements = 0;
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_match(line, m, rect)) {
                const int x = std::stoi(m[1]) / svgCellWidth, y = std::stoi(m[2]) / svgCellHeight;
                EXPECT_EQ(std::stoi(m[4]), svgCellHeight);
                // A rectangle may span several cells of one row: one three cells wide at column 4
                // fills columns 4, 5 and 6. emplace refuses a key already there, which shows two
                // rectangles overlapping.
                for (int i = 0; i < std::stoi(m[3]) / svgCellWidth; ++i)
                    EXPECT_TRUE(bg.emplace(std::pair{x + i, y}, m[5]).second) << line;
            } else if (std::regex_match(line, m, textEl) || std::regex_match(line, m, useEl)) {
                const bool isText = line.starts_with("<text");
                // A text's x may have a fraction and lie inside its cell; cutting off the
                // remainder of the division gives the column.
                const int x =
                    isText ? int(std::stod(m[1]) / svgCellWidth) : std::stoi(m[2]) / svgCellWidth;
                const int y = (isText ? std::stoi(m[2]) : std::stoi(m[3])) / svgCellHeight;
                const std::pair at{x, y};
                EXPECT_EQ(glyph.count(at), 0u) << "one element a cell: " << line;
                // The prefix keeps a shape apart from text, as a cell's own text is a single
                // character.
                glyph[at] = isText ? Unescaped(m[4]) : "shape " + std::string(m[1]);
                fg[at] = isText ? m[3] : m[4];
                ++elements;
            }
        }
        int nonBlank = 0;
        for (int y = 0; y < height; ++y) {
            ASSERT_EQ(int(cells[size_t(y)].size()), width);
            for (int x = 0; x < width; ++x) {
                const TCell& c = cells[size_t(y)][size_t(x)];
                const std::pair at{x, y};
                SCOPED_TRACE(testing::Message() << "cell " << x << "," << y << " " << c.Text);
                // A cell no rectangle covered gets an empty string from the map, which is no
                // colour and so fails here.
                EXPECT_EQ(bg[at], c.Bg);
                // A blank shows its background alone and must have no element.
                if (c.Text == " ") {
                    EXPECT_EQ(glyph.count(at), 0u);
                    continue;
                }
                ++nonBlank;
                ASSERT_EQ(glyph.count(at), 1u);
                EXPECT_EQ(fg[at], c.Fg);
                // Shapes stand for line, shade and block characters only.
                const bool shapeChar = c.Text >= "\u2500" && c.Text <= "\u259f";
                if (shapeChar || c.Text == "\u25a0")
                    EXPECT_TRUE(glyph[at].starts_with("shape ")) << glyph[at];
                else
                    EXPECT_EQ(glyph[at], c.Text);
            }
        }
        // The loop looks only inside the picture; an element placed outside it would make this
        // count too high.
        EXPECT_EQ(elements, nonBlank);
        EXPECT_GT(nonBlank, 0);
        EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));

        EXPECT_EQ(Sh("xmllint --noout '" + file + "'"), 0) << "well-formed XML";
        const std::string png = files.Path(std::string(name) + ".png");
        ASSERT_EQ(Sh("rsvg-convert -o '" + png + "' '" + file + "'"), 0);
        // One SVG unit must become one pixel, so the PNG measures columns times cell width by rows
        // times cell height.
        EXPECT_EQ(PngSize(png), std::pair(width * svgCellWidth, height * svgCellHeight));
    }
}

// Output and input are the same path here. The command must refuse before it opens the output,
// since opening it for writing would already empty the design; comparing the bytes from before and
// after shows that it did.
TEST_F(Svg, AnSvgIsNotWrittenOverTheDesign) {
    const std::string design = files.Design("clean");
    const std::string before = ReadAll(design);
    const TRun run = Kestrelc({"show", "--svg", design, "-o", design});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err,
              "kestrelc: " + design + ": is the design file itself; nothing was written\n");
    EXPECT_EQ(ReadAll(design), before);
}

}  // namespace
