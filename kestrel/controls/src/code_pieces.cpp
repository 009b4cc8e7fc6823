#include "kestrel/code_pieces.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "kestrel/source_file.h"
#include "tv/hex_digit.h"

void WriteBounds(TSourceFile& out, TPoint origin, TPoint size) {
    // Four numbers of at most 6 characters each and 11 others.
    std::array<char, 48> text{};
    char* at = text.data();
    auto put = [&](std::string_view s) { at = std::copy(s.begin(), s.end(), at); };
    auto number = [&](int n) { at = std::to_chars(at, text.data() + text.size(), n).ptr; };
    put("(TRect(");
    number(origin.X);
    put(",");
    number(origin.Y);
    put(",");
    number(origin.X + size.X);
    put(",");
    number(origin.Y + size.Y);
    put(")");
    out.Write(std::string_view(text.data(), size_t(at - text.data())));
}

void WriteHelpCtx(TSourceFile& out, std::string_view helpContext) {
    if (helpContext == "hcNoContext")
        return;
    out.Write("control->helpCtx = ");
    out.Write(helpContext);
    out.WriteLine(";");
}

void WriteInsert(TSourceFile& out) {
    out.WriteLine("dlg->insert(control);");
    out.WriteLine();
}

namespace {

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

constexpr bool IsControlByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

// The length of the escape sequence that the backslash at text[at] starts,
// taken as a compiler takes it (the longest run of digits), or 0 when it
// starts none that standard C++ defines. Other letters after a backslash are
// left to each compiler's taste (most drop the backslash with a warning), so
// they count as none.
size_t EscapeLength(std::string_view text, size_t at) {
    const size_t next = at + 1;
    if (next >= text.size())
        return 0;
    const char c = text[next];
    if (std::string_view("'\"?\\abfnrtv").find(c) != std::string_view::npos)
        return 2;
    // At most three digits count, and the value must fit a byte: \101 is 65 and has length 4,
    // while \777 is 511 and yields 0.
    if (IsOctalDigit(c)) {
        size_t end = next;
        unsigned value = 0;
        while (end < text.size() && end < next + 3 && IsOctalDigit(text[end]))
            value = value * 8 + unsigned(text[end++] - '0');
        return value <= 0xFF ? end - at : 0;
    }
    if (c == 'x') {
        size_t end = next + 1;
        unsigned value = 0;
        // A hex escape has no digit limit, so the run is followed to its end. Giving up above 255
        // also keeps value from overflowing on a long run.
        for (; end < text.size() && HexDigitValue(text[end]) >= 0; ++end) {
            value = value * 16 + unsigned(HexDigitValue(text[end]));
            if (value > 0xFF)
                return 0;
        }
        return end > next + 1 ? end - at : 0;
    }
    if (c == 'u' || c == 'U') {
        const size_t digits = c == 'u' ? 4 : 8;
        // Checked first, so that the loop below can't read past the end of text.
        if (text.size() - (next + 1) < digits)
            return 0;
        uint32_t codePoint = 0;
        for (size_t i = next + 1; i <= next + digits; ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0)
                return 0;
            codePoint = codePoint * 16 + uint32_t(d);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        return surrogate || codePoint > 0x10FFFF ? 0 : 2 + digits;
    }
    return 0;
}

// A byte that stands for itself in a literal: no backslash, double quote or
// control byte. Looked up: every byte of every text is asked.
bool IsPlain(char c) {
    static constexpr std::array<bool, 256> escaped = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[size_t(b)] = b == '\\' || b == '"' || IsControlByte(char(b));
        return table;
    }();
    return !escaped[uint8_t(c)];
}

// Writes three digits even for small values, so a digit that follows in the text can't join the
// escape: byte 27 becomes \033.
void AppendOctalEscape(std::string& out, char c) {
    const auto b = static_cast<unsigned char>(c);
    out += '\\';
    out += char('0' + (b >> 6));
    out += char('0' + ((b >> 3) & 7));
    out += char('0' + (b & 7));
}

}  // namespace

std::string LiteralText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    size_t plainFrom = 0;  // the start of the bytes not yet appended, which stand as they are
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsPlain(c))
            continue;
        out += text.substr(plainFrom, i - plainFrom);
        if (c == '\\') {
            const size_t length = EscapeLength(text, i);
            if (length == 0) {
                out += "\\\\";
            } else {
                out += text.substr(i, length);  // an escape sequence of the user's: kept whole
                i += length - 1;
            }
        } else if (c == '"') {
            out += "\\\"";
        } else {
            AppendOctalEscape(out, c);
        }
        plainFrom = i + 1;
    }
    out += text.substr(plainFrom);
    return out;
}

void WriteQuoted(TSourceFile& out, std::string_view text) {
    out.Write("\"");
    // Most texts need no escape: written as they are, without a copy.
    if (std::all_of(text.begin(), text.end(), IsPlain))
        out.Write(text);
    else
        out.Write(LiteralText(text));
    out.Write("\"");
}

void AppendDataRecLine(TSourceFile& out, std::string_view line) {
    constexpr size_t maxMemberLine = 50;
    out.DataRecLines.emplace_back(line.substr(0, maxMemberLine));
}

int TildeFreeLength(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~')
            ++n;
    return n;
}

// Rounds up: 7 items in 3 columns take 3 rows. The check keeps a column count of 0 out of the
// division.
int RowsFor(int count, int columns) {
    if (columns < 1)
        return 0;
    return count / columns + (count % columns != 0 ? 1 : 0);
}
