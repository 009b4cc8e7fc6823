// TStaticText: word-wrapped text.
#include "tv/static_text.h"

#include <algorithm>

namespace {
constexpr char cpStaticText[] = "\x06";
constexpr size_t maxTextLength = 255;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

TPalette TStaticText::GetPalette() const {
    return TPalette(cpStaticText, 1);
}

std::string TStaticText::GetText() const {
    // Only the drawn text is limited; Text keeps its full length, and Store writes all of it.
    return Text.substr(0, maxTextLength);
}

void TStaticText::Draw() {
    if (Size.X <= 0 || Size.Y <= 0) {
        return;
    }
    uint8_t color = uint8_t(GetColor(1));
    const std::string s = GetText();
    const size_t length = s.size();
    const size_t width = size_t(Size.X);
    size_t p = 0;
    bool centre = false;
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', color, Size.X);
        if (p < length) {
            // The mark counts only at the start of a row. Centring then lasts over wrapped rows
            // until a line end resets it.
            if (s[p] == stCentre) {
                centre = true;
                ++p;
            }
            const size_t start = p;
            // Take whole words (with the spaces before them) while they fit.
            size_t end = start;
            size_t q = start;
            // q probes one word ahead while end keeps the last position that fits. With width 5,
            // "ab cde" sets end to 2, then q reaches 6 and stops the loop: "ab" is shown, "cde"
            // goes to the next row.
            while (true) {
                while (q < length && s[q] == ' ') {
                    ++q;
                }
                while (q < length && s[q] != ' ' && !IsLineEnd(s[q])) {
                    ++q;
                }
                if (q - start > width) {
                    break;
                }
                end = q;
                if (q >= length || IsLineEnd(s[q])) {
                    break;
                }
            }
            // An empty line also leaves end at start, so the second test keeps it from being cut
            // as a long word.
            if (end == start && q - start > width) {
                end = start + width;  // a word longer than the line is cut
            }
            size_t shown = end - start;
            // shown never exceeds width, so the unsigned subtraction cannot wrap; width 10 with 5
            // shown gives indent 2.
            int indent = centre ? int((width - shown) / 2) : 0;
            b.MoveBuf(indent, s.data() + start, color, int(shown));
            p = end;
            while (p < length && s[p] == ' ') {
                ++p;
            }
            if (p < length && IsLineEnd(s[p])) {
                centre = false;
                // "\r\n" counts as one line end, and just one is consumed per row, so a second one
                // yields a blank row.
                p += (s[p] == '\r' && p + 1 < length && s[p + 1] == '\n') ? 2 : 1;
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}
