/*
 * Converts between code page 866 bytes, Unicode code points and UTF-8 text. ToUnicode is the
 * single definition of the mapping: FromUnicode searches it backwards, and the two string
 * functions are built on that pair and AppendUtf8. GlyphOf differs from it only for 00h to 1Fh and
 * 7Fh, which it turns into the symbols a PC screen draws instead of control characters. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "machine/codepage866.h"

#include <array>

namespace machine::cp866 {
namespace {

// Bytes B0h..DFh: shades, box drawing and blocks.
constexpr std::array<char16_t, 48> kGraphics = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

// Bytes F0h..FFh.
constexpr std::array<char16_t, 16> kTail = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                            0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                            0x2116, 0x00A4, 0x25A0, 0x00A0};

// Screen symbols of bytes 01h..1Fh.
constexpr std::array<char16_t, 31> kControlGlyphs = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

}  // namespace

// Total over all 256 values, since the ranges leave no gap. The small Cyrillic letters lie in two
// runs around the graphics, hence two offsets: 8Fh gives 0410h + 0Fh = 041Fh, and E1h gives 0440h
// + 1 = 0441h.
char32_t ToUnicode(uint8_t b) {
    if (b < 0x80)
        return b;
    if (b < 0xB0)
        return 0x0410 + (b - 0x80);  // А..Я, а..п
    if (b < 0xE0)
        return kGraphics[b - 0xB0];
    if (b < 0xF0)
        return 0x0440 + (b - 0xE0);  // р..я
    return kTail[b - 0xF0];
}

// For drawing screen cells only; text must go through ToUnicode, or its line ends would become
// symbols.
char32_t GlyphOf(uint8_t b) {
    if (b == 0)
        return U' ';
    if (b < 0x20)
        return kControlGlyphs[b - 1];
    if (b == 0x7F)
        return 0x2302;
    return ToUnicode(b);
}

// Screen symbols from GlyphOf are not found here: 263Ah gives nullopt, not 01h.
std::optional<uint8_t> FromUnicode(char32_t c) {
    if (c < 0x80)
        return uint8_t(c);
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (ToUnicode(uint8_t(b)) == c)
            return uint8_t(b);
    }
    return std::nullopt;
}

// Example: 0416h takes two bytes, C0h | 10h = D0h and 80h | 16h = 96h.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) AppendUtf8(out, ToUnicode(uint8_t(ch)));
    return out;
}

// All or nothing: one malformed sequence or one character outside the code page discards the whole
// text.
std::optional<std::string> FromUtf8(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        uint8_t lead = uint8_t(s[i]);
        char32_t c;
        size_t len;
        if (lead < 0x80) {
            c = lead;
            len = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            len = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            len = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            len = 4;
        } else {
            return std::nullopt;
        }
        // Must come before the loop below, which reads len - 1 bytes after the lead.
        if (i + len > s.size())
            return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            uint8_t cont = uint8_t(s[i + k]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (cont & 0x3F);
        }
        auto b = FromUnicode(c);
        if (!b)
            return std::nullopt;
        out += char(*b);
        i += len;
    }
    return out;
}

}  // namespace machine::cp866
