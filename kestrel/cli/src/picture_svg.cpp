#include "kestrelc/picture_svg.h"

#include <array>
#include <cstdint>
#include <set>

#include "tv/cp437.h"

namespace {

constexpr int cw = svgCellWidth, ch = svgCellHeight;

// The sixteen colours of the PC's text screen, by attribute nibble.
constexpr std::array<const char*, 16> pcColours = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

const char* Foreground(uint16_t cell) {
    return pcColours[(cell >> 8) & 0x0F];
}

// Bit 7 of the attribute is a bright background, as the terminal shows it.
const char* Background(uint16_t cell) {
    return pcColours[(cell >> 12) & 0x0F];
}

bool IsBlank(uint8_t c) {
    return c == 0 || c == ' ' || c == 0xFF;
}

// The line-drawing characters 0xB3..0xDA: the weight of the line towards
// each side (0 none, 1 single, 2 double), up, right, down, left.
struct TLines {
    uint8_t Up, Right, Down, Left;
};
constexpr std::array<TLines, 0xDA - 0xB3 + 1> lineChars = {{
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {0, 0, 2, 1},  // B3-B7
    {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0}, {0, 0, 2, 2}, {2, 0, 0, 2},  // B8-BC
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1},  // BD-C1
    {0, 1, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0},  // C2-C6
    {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2}, {0, 2, 2, 2},  // C7-CB
    {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2}, {1, 2, 0, 2}, {2, 1, 0, 1},  // CC-D0
    {0, 2, 1, 2}, {0, 1, 2, 1}, {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0},  // D1-D5
    {0, 1, 2, 0}, {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},  // D6-DA
}};

bool IsShape(uint8_t c) {
    return (c >= 0xB0 && c <= 0xDF) || c == 0xFE;
}

std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// The path of a line-drawing character. Each side's line runs from near the
// cell's centre to its edge; a double line is two strokes 2*d apart. Where
// lines meet, a stroke stops at the line across it (the near stroke of a
// double one) or, with nothing on its side, runs on to the far stroke, so
// that corners, tees and crossings join as the screen shows them.
std::string LinePath(const TLines& l) {
    const double cx = cw / 2.0, cy = ch / 2.0, d = 2.0;
    // Sides in the order up, right, down, left; a side's opposite is two on.
    const std::array<uint8_t, 4> weight = {l.Up, l.Right, l.Down, l.Left};
    std::string p;
    for (int side = 0; side < 4; ++side) {
        const uint8_t w = weight[size_t(side)];
        if (w == 0)
            continue;
        const bool vertical = side % 2 == 0;
        const double dir = side == 0 || side == 3 ? -1 : 1;  // towards the edge
        const double centre = vertical ? cy : cx, edge = dir < 0 ? 0 : (vertical ? ch : cw);
        // The perpendicular sides: the one at the negative offset first.
        const uint8_t before = weight[size_t(vertical ? 3 : 0)];
        const uint8_t after = weight[size_t(vertical ? 1 : 2)];
        const bool crossedByDouble = before == 2 || after == 2;
        auto stroke = [&](double offset, double from) {
            const double across = (vertical ? cx : cy) + offset;
            if (vertical)
                p += "M" + Num(across) + " " + Num(from) + "V" + Num(edge);
            else
                p += "M" + Num(from) + " " + Num(across) + "H" + Num(edge);
        };
        if (w == 1) {
            const bool through = weight[size_t((side + 2) % 4)] == 1;
            stroke(0, centre + (!through && crossedByDouble ? dir * d : 0));
            continue;
        }
        for (double s : {-1.0, 1.0}) {
            const uint8_t onSide = s < 0 ? before : after;
            double from = centre;
            if (onSide == 0 && crossedByDouble)
                from = centre - dir * d;
            else if (onSide == 2)
                from = centre + dir * d;
            stroke(s * d, from);
        }
    }
    return p;
}

// The shape of a shape character, drawn in currentColor at 0,0.
std::string ShapeElement(uint8_t c) {
    auto rect = [](double x, double y, double w, double h, const char* extra = "") {
        return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
               "\" height=\"" + Num(h) + "\" fill=\"currentColor\"" + extra + "/>";
    };
    switch (c) {
        case 0xB0:
            return rect(0, 0, cw, ch, " fill-opacity=\"0.25\"");
        case 0xB1:
            return rect(0, 0, cw, ch, " fill-opacity=\"0.5\"");
        case 0xB2:
            return rect(0, 0, cw, ch, " fill-opacity=\"0.75\"");
        case 0xDB:
            return rect(0, 0, cw, ch);
        case 0xDC:
            return rect(0, ch / 2.0, cw, ch / 2.0);
        case 0xDD:
            return rect(0, 0, cw / 2.0, ch);
        case 0xDE:
            return rect(cw / 2.0, 0, cw / 2.0, ch);
        case 0xDF:
            return rect(0, 0, cw, ch / 2.0);
        case 0xFE:
            return rect(cw * 0.2, ch * 0.3, cw * 0.6, ch * 0.4);
        default:
            return "<path d=\"" + LinePath(lineChars[c - 0xB3]) +
                   "\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.2\"/>";
    }
}

std::string HexByte(uint8_t c) {
    static constexpr char digits[] = "0123456789abcdef";
    return {digits[c >> 4], digits[c & 0x0F]};
}

void AppendEscaped(std::string& out, uint8_t c) {
    switch (c) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        default:
            AppendCp437AsUtf8(out, c);
    }
}

}  // namespace

std::string PictureSvg(const TShownDialog& picture) {
    const int w = picture.Width * cw, h = picture.Height * ch;
    auto at = [&](int x, int y) {
        return picture.Cells[size_t(y) * size_t(picture.Width) + size_t(x)];
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"" +
        std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
        std::to_string(w) + " " + std::to_string(h) + "\">\n";

    std::set<uint8_t> shapes;
    for (uint16_t cell : picture.Cells)
        if (IsShape(uint8_t(cell & 0xFF)))
            shapes.insert(uint8_t(cell & 0xFF));
    if (!shapes.empty()) {
        out += "<defs>\n";
        for (uint8_t c : shapes)
            out += "<g id=\"c" + HexByte(c) + "\">" + ShapeElement(c) + "</g>\n";
        out += "</defs>\n";
    }

    // The backgrounds, a rectangle for each run of one colour in a row.
    out += "<g shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width;) {
            const char* bg = Background(at(x, y));
            int end = x + 1;
            while (end < picture.Width && Background(at(end, y)) == bg) ++end;
            out += "<rect x=\"" + std::to_string(x * cw) + "\" y=\"" + std::to_string(y * ch) +
                   "\" width=\"" + std::to_string((end - x) * cw) + "\" height=\"" +
                   std::to_string(ch) + "\" fill=\"" + bg + "\"/>\n";
            x = end;
        }
    }
    out += "</g>\n";

    // The characters, one element a cell.
    out +=
        "<g font-family=\"DejaVu Sans Mono, Consolas, Menlo, monospace\" font-size=\"16\" "
        "text-anchor=\"middle\" xml:space=\"preserve\">\n";
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const uint16_t cell = at(x, y);
            const auto c = uint8_t(cell & 0xFF);
            if (IsBlank(c))
                continue;
            if (IsShape(c)) {
                out += "<use xlink:href=\"#c" + HexByte(c) + "\" x=\"" + std::to_string(x * cw) +
                       "\" y=\"" + std::to_string(y * ch) + "\" color=\"" + Foreground(cell) +
                       "\"/>\n";
                continue;
            }
            out += "<text x=\"" + Num(x * cw + cw / 2.0) + "\" y=\"" +
                   std::to_string(y * ch + ch - 5) + "\" fill=\"" + Foreground(cell) + "\">";
            AppendEscaped(out, c);
            out += "</text>\n";
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}
