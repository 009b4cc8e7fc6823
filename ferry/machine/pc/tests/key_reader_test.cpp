/*
 * Feeds the key reader from a list of integers, each a byte or one of the source's special
 * answers, in place of a real input. The position in the list lasts from call to call, so a key
 * that takes a byte too many or too few also spoils the next expectation. The requested timeout is
 * ignored and nothing really waits: a pause happens only where the list has one.
 */
#include "machine/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace machine {
namespace {

// Bytes with optional pauses (kTimeout entries) between them.
struct Script {
    std::vector<int> items;
    size_t at = 0;
    // The source points at this script, which must stay in place for as long as the source is
    // used.
    ByteSource Source() {
        return ByteSource{[this](int) {
            if (at == items.size())
                return ByteSource::kEnd;
            return items[at++];
        }};
    }
};

std::vector<int> Bytes(const std::string& s) {
    std::vector<int> v;
    // Without the cast a byte from 80h up could turn negative and pass for a special answer.
    for (char c : s) v.push_back(uint8_t(c));
    return v;
}

TEST(KeyReader, SplitsAStreamIntoKeys) {
    struct Case {
        const char* name;
        std::vector<int> input;
        std::vector<std::string> keys;
    };
    const int pause = ByteSource::kTimeout;
    std::vector<Case> cases = {
        {"plain", Bytes("ab"), {"a", "b"}},
        {"utf-8 letter", Bytes("Жx"), {"Ж", "x"}},
        {"arrow", Bytes("\x1b[Aq"), {"\x1b[A", "q"}},
        {"F1 in SS3 form", Bytes("\x1bOPq"), {"\x1bOP", "q"}},
        {"F5 with parameters", Bytes("\x1b[15~q"), {"\x1b[15~", "q"}},
        {"modified arrow", Bytes("\x1b[1;5Cq"), {"\x1b[1;5C", "q"}},
        {"alt key", Bytes("\x1bxq"), {"\x1bx", "q"}},
        {"lone escape", {0x1B, pause, 'q'}, {"\x1b", "q"}},
        {"escape at end", {0x1B}, {"\x1b"}},
        {"cut sequence", Bytes("\x1b["), {"\x1b["}},
    };
    for (auto& c : cases) {
        Script script{c.input};
        ByteSource source = script.Source();
        for (const auto& expected : c.keys) {
            EXPECT_EQ(ReadOneKey(source).bytes, expected) << c.name;
        }
        EXPECT_TRUE(ReadOneKey(source).end_of_input()) << c.name;
    }
}

TEST(KeyReader, ALongDamagedSequenceIsCut) {
    Script script{Bytes("\x1b[" + std::string(100, '1'))};
    ByteSource source = script.Source();
    // ESC, [ and 30 of the digits; the other 70 stay unread.
    EXPECT_EQ(ReadOneKey(source).bytes.size(), 32u);
}

TEST(KeyReader, EndOfInputIsAKey) {
    Script script{{}};
    ByteSource source = script.Source();
    EXPECT_TRUE(ReadOneKey(source).end_of_input());
}

TEST(KeyReader, AResizeBeforeAKeyIsReportedAloneAndIsNoEndOfInput) {
    Script script{{ByteSource::kResized, 'a'}};
    ByteSource source = script.Source();
    HostKey resize = ReadOneKey(source);
    EXPECT_TRUE(resize.resized);
    EXPECT_TRUE(resize.bytes.empty());
    // Both answers carry no bytes, so the flag alone tells them apart.
    EXPECT_FALSE(resize.end_of_input());
    HostKey key = ReadOneKey(source);
    EXPECT_EQ(key.bytes, "a");
    EXPECT_FALSE(key.resized);
}

}  // namespace
}  // namespace machine
