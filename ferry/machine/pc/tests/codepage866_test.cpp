/*
 * Checks the code page 866 tables in both directions, byte to Unicode and back, along with the
 * UTF-8 conversions built on them. GlyphOf is tested apart, since it gives the picture a byte
 * shows on the screen, which for control bytes differs from the character they stand for in text.
 */
#include "machine/codepage866.h"

#include <gtest/gtest.h>

namespace machine::cp866 {
namespace {

TEST(Codepage866, SwapFileNameReadsAsShadesAndCrossings) {
    const std::string name = "\x28\xB1\xB1\x29\x28\xD7\xD7\x29\x2E\x26\x26\x26";
    EXPECT_EQ(ToUtf8(name), "(▒▒)(╫╫).&&&");
    EXPECT_EQ(FromUtf8("(▒▒)(╫╫).&&&"), name);
}

TEST(Codepage866, LettersAndSymbolsOfEachRange) {
    // The cases sit at the edges of the ranges. The small Cyrillic letters are split: they stop at
    // AFh with п and go on at E0h with р, with the shades and line-drawing characters in between.
    struct Case {
        uint8_t byte;
        char32_t unicode;
    } cases[] = {{0x41, U'A'}, {0x80, U'А'}, {0x8A, U'К'}, {0x9F, U'Я'},
                 {0xA0, U'а'}, {0xAF, U'п'}, {0xB0, U'░'}, {0xC4, U'─'},
                 {0xDB, U'█'}, {0xDF, U'▀'}, {0xE0, U'р'}, {0xEF, U'я'},
                 {0xF0, U'Ё'}, {0xF1, U'ё'}, {0xFC, U'№'}, {0xFF, 0x00A0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(FromUnicode(c.unicode), c.byte) << int(c.byte);
    }
}

TEST(Codepage866, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    // Includes the NUL byte, so the conversions must go by length and not stop at a zero.
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(Codepage866, ScreenGlyphsOfControlBytes) {
    EXPECT_EQ(GlyphOf(0x00), U' ');
    EXPECT_EQ(GlyphOf(0x01), U'☺');
    EXPECT_EQ(GlyphOf(0x1F), U'▼');
    EXPECT_EQ(GlyphOf(0x7F), U'⌂');
    EXPECT_EQ(GlyphOf(0x8A), U'К');
}

TEST(Codepage866, RejectsBrokenUtf8AndMissingCharacters) {
    // D0h announces a two-byte character, so one continuation byte in 80h..BFh has to follow.
    EXPECT_EQ(FromUtf8("\xD0"), std::nullopt);      // cut sequence
    EXPECT_EQ(FromUtf8("\xD0\x41"), std::nullopt);  // bad continuation
    EXPECT_EQ(FromUtf8("\xFF"), std::nullopt);      // no such lead byte
    EXPECT_EQ(FromUtf8("€"), std::nullopt);         // not in the code page
    EXPECT_EQ(FromUtf8("Кот"), std::string("\x8A\xAE\xE2"));
}

}  // namespace
}  // namespace machine::cp866
