// Code page 437, the PC's character set, and Unicode. Values only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character the PC shows for a code page 437 byte (0 shows as a
// space, 1-31 and 127 as their PC glyphs).
char32_t Cp437ToUnicode(uint8_t ch);
// Appends the UTF-8 form of the byte's glyph.
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The code page 437 byte for a Unicode character, or -1 when the code page
// has none.
int UnicodeToCp437(char32_t cp);
// Appends the UTF-8 encoding of any code point.
void AppendUtf8(std::string& out, char32_t cp);
// Text in code page 437 bytes, as UTF-8.
std::string Cp437ToUtf8(const std::string& cp437);

// UTF-8 text in code page 437 bytes, for the framework's views: every whole
// UTF-8 character becomes its code page 437 byte, or "?" when the code page
// has none. An ASCII byte (control bytes too) and a byte that begins no valid
// UTF-8 character are kept as they are: such bytes come from escape sequences
// written on purpose ("\x82"), which name the byte itself.
std::string Cp437FromUtf8(std::string_view utf8);
