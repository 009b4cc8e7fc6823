// UTF-8 decoding, one byte at a time, so that a terminal's input and a whole
// text are read by the same rules. Values only; nothing is handed out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TUtf8Decoder {
public:
    enum class Step : uint8_t {
        More,     // inside a sequence: feed the next byte
        Char,     // CodePoint() holds a complete character
        Invalid,  // the byte is no lead byte, or ends an overlong form, a
                  // surrogate or a value past U+10FFFF: the sequence is dropped
        Broken,   // the byte is no continuation byte: the sequence before it is
                  // dropped and the byte itself is not read (feed it again)
    };

    Step Feed(uint8_t b);
    char32_t CodePoint() const { return codePoint_; }
    bool InSequence() const { return left_ > 0; }

private:
    char32_t codePoint_ = 0;
    char32_t min_ = 0;
    int left_ = 0;
};

// Decodes the character at s[i] and moves i past it; false (i unchanged) when
// the bytes from i are not one whole, valid UTF-8 character.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp);
