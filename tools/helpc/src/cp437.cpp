#include "cp437.h"

#include <cstdio>

#include "tv/cp437.h"
#include "tv/utf8.h"

// Only the exact glyph of a printable byte counts: the look-alikes a keyboard
// may type, the glyphs of the control bytes and DEL have no place in help text.
bool Utf8ToCp437(const std::string& utf8, std::string& cp437, std::string& error) {
    cp437.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, i, cp)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "invalid UTF-8 byte %02Xh", unsigned(uint8_t(utf8[at])));
            error = buf;
            return false;
        }
        int ch = UnicodeToCp437(cp);
        if (ch < 0x20 || ch == 0x7F || Cp437ToUnicode(uint8_t(ch)) != cp) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "character U+%04X has no code page 437 form",
                          unsigned(cp));
            error = buf;
            return false;
        }
        cp437 += char(ch);
    }
    return true;
}
