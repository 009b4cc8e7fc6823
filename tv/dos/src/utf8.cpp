/*
 * Decodes UTF-8 one byte at a time. Feed keeps the bits gathered so far, the count of bytes still
 * due and the least value the sequence's length may encode, so a character can be spread over many
 * calls. DecodeUtf8 runs a fresh decoder from i and moves i and cp only when a whole character was
 * read.
 */
#include "tv/utf8.h"

TUtf8Decoder::Step TUtf8Decoder::Feed(uint8_t b) {
    if (left_ == 0) {
        if (b < 0x80) {
            codePoint_ = b;
            return Step::Char;
        }
        // C0 and C1 could only start overlong forms; F5 and above, values
        // past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            codePoint_ = b & 0x1F;
            left_ = 1;
            min_ = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            codePoint_ = b & 0x0F;
            left_ = 2;
            min_ = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            codePoint_ = b & 0x07;
            left_ = 3;
            min_ = 0x10000;
        } else {
            return Step::Invalid;
        }
        return Step::More;
    }
    // The offending byte is not consumed: with left_ at 0 the caller can feed it again as the
    // start of a character.
    if ((b & 0xC0) != 0x80) {
        left_ = 0;
        return Step::Broken;
    }
    // Six bits per byte: E2 94 80 gives 2, then 0x94, then 0x2500.
    codePoint_ = (codePoint_ << 6) | (b & 0x3F);
    if (--left_ > 0)
        return Step::More;
    // Only the full value shows these: E0 80 80 comes to 0, below its min_ of 0x800.
    if (codePoint_ < min_ || codePoint_ > 0x10FFFF ||
        (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF))
        return Step::Invalid;
    return Step::Char;
}

bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
    TUtf8Decoder decoder;
    for (size_t k = i; k < s.size(); ++k) {
        switch (decoder.Feed(uint8_t(s[k]))) {
            case TUtf8Decoder::Step::More:
                continue;
            case TUtf8Decoder::Step::Char:
                cp = decoder.CodePoint();
                i = k + 1;
                return true;
            case TUtf8Decoder::Step::Invalid:
            case TUtf8Decoder::Step::Broken:
                return false;
        }
    }
    // Nothing at i, or the string ended inside a sequence.
    return false;
}
