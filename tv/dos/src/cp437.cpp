/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8 through two tables built on
 * first use. Table gives the glyph of each byte; Reverse is derived from it, with a few extra
 * keyboard characters that map one way only. The string functions apply the single-character ones
 * and carry malformed UTF-8 over instead of failing.
 */
#include "tv/cp437.h"

#include <array>
#include <unordered_map>

#include "tv/utf8.h"

namespace {

// Glyphs of 0-31 and 127-255; 32-126 are ASCII.
constexpr char16_t kLow[32] = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// The position is the byte value: byte b is at kHigh[b - 127], so 0xE1 (225) is at index 98, the
// sharp s U+00DF.
constexpr char16_t kHigh[130] =
    u"\u2302"
    u"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4"
    u"\u00C5"
    u"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7"
    u"\u0192"
    u"\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB"
    u"\u00BB"
    u"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B"
    u"\u2510"
    u"\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C"
    u"\u2567"
    u"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590"
    u"\u2580"
    u"\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5"
    u"\u2229"
    u"\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0"
    u"\u00A0";

static_assert(sizeof(kHigh) / sizeof(kHigh[0]) == 130, "127..255 plus the terminator");

const std::array<char32_t, 256>& Table() {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (int i = 0; i < 32; ++i) t[i] = kLow[i];
        for (int i = 32; i < 127; ++i) t[i] = char32_t(i);
        for (int i = 127; i < 256; ++i) t[i] = kHigh[i - 127];
        return t;
    }();
    return table;
}

const std::unordered_map<char32_t, uint8_t>& Reverse() {
    static const std::unordered_map<char32_t, uint8_t> map = [] {
        std::unordered_map<char32_t, uint8_t> m;
        const auto& t = Table();
        // Starts at 1 because byte 0 shares the blank glyph with the space; 0 is therefore never
        // the result of a lookup.
        for (int i = 1; i < 256; ++i) m.emplace(t[i], uint8_t(i));
        m[U' '] = 0x20;
        // Look-alikes that keyboards produce for the PC's Greek letters.
        m.emplace(U'\u03B2', 0xE1);  // beta for sharp s
        m.emplace(U'\u03BC', 0xE6);  // mu for micro sign
        m.emplace(U'\u2126', 0xEA);  // ohm sign for omega
        return m;
    }();
    return map;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
    return Table()[ch];
}

// The lead byte carries the length and the top bits, each following byte six more: U+2192 becomes
// E2 86 92. The value is not checked, so surrogates are the caller's concern.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void AppendCp437AsUtf8(std::string& out, uint8_t ch) {
    AppendUtf8(out, Table()[ch]);
}

int UnicodeToCp437(char32_t cp) {
    // Printable ASCII needs no lookup. Control characters and 0x7F go on to the map, which knows
    // only their glyphs, and give -1.
    if (cp >= 0x20 && cp < 0x7F)
        return int(cp);
    const auto& m = Reverse();
    auto it = m.find(cp);
    return it == m.end() ? -1 : it->second;
}

std::string Cp437ToUtf8(const std::string& cp437) {
    std::string out;
    out.reserve(cp437.size());
    // Control bytes become glyphs too: a line feed (10) comes out as U+25D9, so line ends do not
    // survive this conversion.
    for (char c : cp437) AppendCp437AsUtf8(out, uint8_t(c));
    return out;
}

std::string Cp437FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = uint8_t(utf8[i]);
        char32_t cp = 0;
        // Bytes below 0x80 pass unchanged, which keeps line feeds and tabs. A byte that starts no
        // valid character is copied alone and decoding resumes at the next: C3 A9 becomes 0x82,
        // and a lone 0x82 stays 0x82.
        if (byte < 0x80 || !DecodeUtf8(utf8, i, cp)) {
            out += char(byte);
            ++i;
            continue;
        }
        const int ch = UnicodeToCp437(cp);
        out += ch < 0 ? '?' : char(ch);
    }
    return out;
}
