/*
 * Checks the UTF-8 to code page 437 conversion by its exact output bytes, and its refusals by a
 * fragment the error text must contain.
 */
#include "cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, ConvertsAsciiAndTheUpperHalf) {
    std::string out, error;
    ASSERT_TRUE(Utf8ToCp437("Caf\u00e9 \u2500\u2502 \u00a0\u00c7", out, error)) << error;
    EXPECT_EQ(out, std::string("Caf\x82 \xC4\xB3 \xFF\x80"));
}

TEST(Cp437, RefusesWhatItCannotHold) {
    // A well-formed character that is refused is named by its code point, a malformed sequence by
    // its first byte: C0 80 gives "C0h".
    const std::pair<std::string, std::string> cases[] = {
        {"smile \u263A", "U+263A"},
        {"bad \xC3", "C3h"},          // cut sequence
        {"bad \xC0\x80", "C0h"},      // overlong
        {"bad \xED\xA0\x80", "EDh"},  // surrogate
        {"tab\there", "U+0009"},
        {"beta \u03B2", "U+03B2"},   // a keyboard's look-alike of sharp s
        {"house \u2302", "U+2302"},  // the glyph of DEL
    };
    for (const auto& [in, message] : cases) {
        std::string out, error;
        EXPECT_FALSE(Utf8ToCp437(in, out, error)) << in;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
