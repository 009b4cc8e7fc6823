// The help-context names of a header file, line by line: lines such as
//     hcOpen = 1000,
//     const ushort hcSave = $3E9;  // comment
// give a name and its number. Pure functions over lines, apart from the file
// reading and the messages of LoadHelpCtxFile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct THelpCtxDefinition {
    std::string Name;
    uint16_t Value;
};

// The integer conversion of number texts: an optional sign, then decimal
// digits or "$" and hexadecimal digits, nothing else (no blanks). False for
// any other text and for a decimal number outside the 32-bit signed range;
// hexadecimal takes up to 32 bits, read as signed ("$FFFFFFFF" is -1).
bool ValInt32(std::string_view text, int32_t& value);

// One line (as read: at most 255 characters). The name is everything before
// the first "=", blanks and control characters trimmed, with at least two
// characters before the "="; the number is what stands between the "=" and
// the first ";" (or, when there is none, the first ","), trimmed, with at
// least two characters before that terminator, and must convert entirely;
// its low 16 bits are the value. Everything after the terminator is ignored.
// A name that trims to nothing is no definition.
std::optional<THelpCtxDefinition> ParseHelpCtxLine(std::string_view line);

// What a line did to a list of names (THelpCtxBatch::Add, help_ctx_batch.h).
enum class THelpCtxAdd { Added, Skipped, ListFull };
