/*
 * Makes lists of random filler words, and a random source that depends only on the bytes of a
 * record, so equal records give equal words.
 */
#include "kestrel/filler_words.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

bool IsFillerChar(int c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::unique_ptr<TStringCollection> MakeFillerList(int count, int maxLen,
                                                  const TRandomNumbers& random) {
    auto list = std::make_unique<TStringCollection>(count > 0 ? count : 0, 5);
    for (int i = 0; i < count; ++i) {
        // With maxLen 10 and random(n) giving 0 to n - 1, lengths run from 2 to 11.
        int length = random(maxLen) + 2;
        std::string word;
        while (int(word.size()) < length) {
            // 123 is one past 'z'; draws that are no filler character are dropped and repeated.
            int c = random(123);
            if (IsFillerChar(c))
                word.push_back(char(c));
        }
        list->Insert(NewStr(word.data(), word.size()));
    }
    return list;
}

TRandomNumbers RecordSeededRandom(std::span<const std::byte> record) {
    // FNV-1a over the bytes; mt19937 and the reduction below are fully
    // specified, where the standard distributions are not.
    uint32_t seed = 2166136261u;
    for (std::byte b : record) seed = (seed ^ uint32_t(b)) * 16777619u;
    // Shared, so that copies of the returned function continue one sequence instead of each
    // restarting it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) {
        if (n < 1)
            return 0;
        // Scales 32 random bits to 0 to n - 1: with n = 10, a draw of 2147483648 gives 5.
        return int((uint64_t((*engine)()) * uint64_t(n)) >> 32);
    };
}
