// UTF-8 decoding: whole characters, and each way a sequence can be wrong.
#include "tv/utf8.h"

#include "tv/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The failing rows stop at different points. C0 and F5 are refused as lead bytes, while F4 90 80
// 80 passes as a sequence and is refused only when its value comes to 0x110000. The rows cut short
// end before any value is complete.
TEST(DecodeUtf8, Table) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        char32_t cp;
        size_t next;  // where i stands afterwards
    } cases[] = {
        {"ASCII", "A!", true, U'A', 1},
        {"two bytes", "\xC3\xA9x", true, U'\u00E9', 2},
        {"three bytes", "\xE2\x94\x80", true, U'\u2500', 3},
        {"four bytes", "\xF0\x9F\x98\x80", true, U'\U0001F600', 4},
        {"highest", "\xF4\x8F\xBF\xBF", true, U'\U0010FFFF', 4},
        {"stray continuation", "\x80", false, 0, 0},
        {"overlong lead C0", "\xC0\x80", false, 0, 0},
        {"overlong three bytes", "\xE0\x80\x80", false, 0, 0},
        {"surrogate", "\xED\xA0\x80", false, 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, 0, 0},
        {"lead F5", "\xF5\x80\x80\x80", false, 0, 0},
        {"cut at the end", "\xE2\x94", false, 0, 0},
        {"cut by ASCII",
         "\xC3"
         "A",
         false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t i = 0;
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, i, cp), c.ok);
        // A failure must leave i at 0, so that the caller can still deal with the byte there in
        // its own way.
        EXPECT_EQ(i, c.next);
        // On failure cp is not written, so there is no value to check.
        if (c.ok) {
            EXPECT_EQ(cp, c.cp);
        }
    }
}

TEST(Utf8Decoder, ABrokenSequenceLeavesTheByteUnreadAndStartsAfresh) {
    TUtf8Decoder d;
    EXPECT_EQ(d.Feed(0xE2), TUtf8Decoder::Step::More);
    EXPECT_TRUE(d.InSequence());
    EXPECT_EQ(d.Feed('x'), TUtf8Decoder::Step::Broken);
    EXPECT_FALSE(d.InSequence());
    // The same 'x' is fed a second time, since Broken did not use it up.
    EXPECT_EQ(d.Feed('x'), TUtf8Decoder::Step::Char);
    EXPECT_EQ(d.CodePoint(), U'x');
    EXPECT_EQ(d.Feed(0xC3), TUtf8Decoder::Step::More);
    EXPECT_EQ(d.Feed(0xA9), TUtf8Decoder::Step::Char);
    // The two bytes give 3 and 0x29, joined as 0xC0 + 0x29 = 0xE9; nothing of the broken sequence
    // remains.
    EXPECT_EQ(d.CodePoint(), U'\u00E9');
}

// A character the code page lacks becomes one question mark, however many bytes it had: three for
// the euro sign, four for U+1F600. Bytes that form no character pass through unchanged, like the
// lone C3 at the end.
TEST(Cp437FromUtf8, Table) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
    } cases[] = {
        {"letters, a fraction, a shade", "Gr\u00FC\u00DFe \u00BD \u2591",
         "Gr\x81\xE1"
         "e \xAB \xB0"},
        {"outside the code page", "\u20AC 5 \U0001F600", "? 5 ?"},
        {"a glyph of a control byte", "\u263A", "\x01"},
        {"control bytes of escapes stay", "a\tb\001", "a\tb\001"},
        {"a byte that begins no character stays", "\x82x\xC3", "\x82x\xC3"},
        {"ASCII", "~O~K", "~O~K"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cp437FromUtf8(c.utf8), c.cp437);
    }
}

}  // namespace
