// MakeFillerList: the count, the lengths, the characters and the sorted,
// duplicate-free collection, with repeatable random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrel/filler_words.h"
#include "tv/string_collection.h"

namespace {

std::vector<std::string> Words(TStringCollection& c) {
    std::vector<std::string> w;
    // The items are C strings; copying them keeps the collection's order for the sorting check.
    for (int i = 0; i < c.Count(); ++i) w.push_back(static_cast<const char*>(c.At(i)));
    return w;
}

TRandomNumbers Seeded(uint32_t seed) {
    // Shared, so that copies of the returned function continue one sequence instead of each
    // repeating it from the start.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) {
        // Draws lie in 0 to n - 1. For n below 1 that range would be empty, which the distribution
        // does not allow, so the answer is 0.
        return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*engine);
    };
}

TEST(FillerWords, CountsLengthsAndCharacters) {
    struct Case {
        const char* name;
        int count, maxLen;
        size_t shortest, longest;
    } cases[] = {
        {"three columns of height 4, width 20", 4 * 3 * 2, 20 / 3, 2, 20 / 3 + 1},
        {"one column of height 6, width 20", 6 * 1 * 2, 20, 2, 21},
        {"width below the columns: every word two long", 10, 0, 2, 2},
        {"no words", 0, 5, 0, 0},
    };
    const std::byte record[] = {std::byte{5}, std::byte{'A'}, std::byte{0}, std::byte{200}};
    for (const Case& c : cases)
        for (bool fromRecord : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(fromRecord ? "seeded with a record" : "seeded with 7");
            std::unique_ptr<TStringCollection> list(MakeFillerList(
                c.count, c.maxLen, fromRecord ? RecordSeededRandom(record) : Seeded(7)));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Limit(), c.count);
            EXPECT_EQ(list->Delta(), 5);
            std::vector<std::string> words = Words(*list);
            EXPECT_LE(words.size(), size_t(c.count));
            if (c.count > 0) {
                EXPECT_GE(words.size(), 1u);
            }
            for (const std::string& w : words) {
                EXPECT_GE(w.size(), c.shortest) << w;
                EXPECT_LE(w.size(), c.longest) << w;
                for (char ch : w)
                    EXPECT_TRUE(ch == ' ' || std::isalnum(static_cast<unsigned char>(ch))) << w;
            }
            EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
            EXPECT_TRUE(std::adjacent_find(words.begin(), words.end()) == words.end());
        }
}

TEST(FillerWords, EqualWordsAreDroppedAndTheSameNumbersGiveTheSameWords) {
    // Always the lowest draw that is a letter: every word is "AA".
    auto allA = [](int n) { return n == 123 ? 'A' : 0; };
    std::unique_ptr<TStringCollection> same(MakeFillerList(12, 6, allA));
    EXPECT_EQ(Words(*same), std::vector<std::string>{"AA"});

    std::unique_ptr<TStringCollection> a(MakeFillerList(24, 6, Seeded(42)));
    std::unique_ptr<TStringCollection> b(MakeFillerList(24, 6, Seeded(42)));
    // The other seed shows that the words really depend on the numbers drawn.
    std::unique_ptr<TStringCollection> c(MakeFillerList(24, 6, Seeded(43)));
    EXPECT_EQ(Words(*a), Words(*b));
    EXPECT_NE(Words(*a), Words(*c));
}

// Numbers that fail half-way through the list leave nothing behind: the
// words drawn so far and the collection go with the exception.
TEST(FillerWords, NumbersThatFailHalfWayLeaveNothingBehind) {
    int draws = 0;
    auto failing = [&draws](int n) {
        if (++draws > 40)
            throw std::runtime_error("no more numbers");
        return n == 123 ? 'A' + draws % 26 : draws % n;
    };
    EXPECT_THROW(MakeFillerList(24, 6, failing), std::runtime_error);
    EXPECT_GT(draws, 40);
}

// A list box seeds its words with its property record: the same bytes give
// the same words on every load, one byte more or changed gives others.
TEST(FillerWords, ARecordAlwaysGivesItsOwnWords) {
    std::vector<std::byte> record(93, std::byte{0});
    record[0] = std::byte{6};
    auto words = [](std::span<const std::byte> r) {
        std::unique_ptr<TStringCollection> list(MakeFillerList(24, 20, RecordSeededRandom(r)));
        return Words(*list);
    };
    const std::vector<std::string> first = words(record);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(words(record), first);
    std::vector<std::byte> other = record;
    other[92] = std::byte{1};
    EXPECT_NE(words(other), first);
    EXPECT_NE(words(std::span(record).first(92)), first);
}

}  // namespace
