/*
 * Parses lines such as "hcOpen = $10;" into a name and a 16-bit value, here 16. The name is what
 * stands before the first "=", the number what lies between it and the terminator, both with
 * blanks trimmed. A line of another shape yields nothing.
 */
#include "kestrel/help_ctx_lines.h"

#include "kestrel/file_names.h"
#include "tv/hex_digit.h"

bool ValInt32(std::string_view text, int32_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = i < text.size() && text[i] == '$';
    if (hex)
        ++i;
    if (i == text.size())
        return false;
    uint64_t magnitude = 0;
    // Hex digits may fill all 32 bits, so $FFFFFFFF is accepted and becomes -1; decimal stops at
    // 2147483647, or at 2147483648 after a minus.
    uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    for (; i < text.size(); ++i) {
        int digit =
            hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + uint64_t(digit);
        // Tested after each digit, so the 64-bit product can't overflow however long the text is.
        if (magnitude > limit)
            return false;
    }
    uint32_t bits = uint32_t(magnitude);
    if (negative)
        bits = 0u - bits;
    value = int32_t(bits);
    return true;
}

std::optional<THelpCtxDefinition> ParseHelpCtxLine(std::string_view line) {
    size_t equals = line.find('=');
    // At least two characters before the "=": "X= 5;" defines nothing.
    if (equals == std::string_view::npos || equals < 2)
        return std::nullopt;
    std::string name = TrimBlanks(std::string(line.substr(0, equals)));
    if (name.empty())
        return std::nullopt;
    std::string_view rest = line.substr(equals + 1);
    size_t end = rest.find(';');
    // A comma ends the number only where no semicolon follows the "=".
    if (end == std::string_view::npos)
        end = rest.find(',');
    // At least two characters between the "=" and the terminator.
    if (end == std::string_view::npos || end < 2)
        return std::nullopt;
    int32_t number;
    if (!ValInt32(TrimBlanks(std::string(rest.substr(0, end))), number))
        return std::nullopt;
    // Only the low 16 bits are kept: -1 gives 65535 and 65537 gives 1.
    return THelpCtxDefinition{std::move(name), uint16_t(uint32_t(number) & 0xFFFF)};
}
