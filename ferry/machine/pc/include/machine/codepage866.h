// Code page 866 (the Russian DOS code page) to and from Unicode and UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine::cp866 {

// The character a byte stands for in text: bytes below 80h are ASCII (control
// characters included), the upper half is Cyrillic, box drawing and symbols.
char32_t ToUnicode(uint8_t byte);

// The glyph a byte shows as a character cell on the text screen: like
// ToUnicode, except that 00h is a blank, 01h-1Fh and 7Fh are the screen
// symbols of the PC character set (smileys, arrows, card suits).
char32_t GlyphOf(uint8_t byte);

// The byte for a character, if the code page has one.
std::optional<uint8_t> FromUnicode(char32_t c);

// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

// Text bytes in code page 866 as UTF-8.
std::string ToUtf8(std::string_view cp866);

// UTF-8 text as code page 866 bytes; nullopt when the text is not valid
// UTF-8 or holds a character the code page lacks.
std::optional<std::string> FromUtf8(std::string_view utf8);

}  // namespace machine::cp866
