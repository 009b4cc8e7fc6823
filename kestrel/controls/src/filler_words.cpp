#include "kestrel/filler_words.h"

#include <string>

#include "kestrel/design_state.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

bool IsFillerChar(int c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TStringCollection* MakeFillerList(int count, int maxLen, const TRandomNumbers& random) {
    auto* list = new TStringCollection(count > 0 ? count : 0, 5);
    for (int i = 0; i < count; ++i) {
        int length = random(maxLen) + 2;
        std::string word;
        while (int(word.size()) < length) {
            int c = random(123);
            if (IsFillerChar(c))
                word.push_back(char(c));
        }
        list->Insert(NewStr(word.data(), word.size()));
    }
    return list;
}

TStringCollection* MakeFillerList(int count, int maxLen) {
    // A list box read without a design (a stream test) still gets words.
    if (!HaveDesign())
        return MakeFillerList(count, maxLen, ClockSeededRandom());
    return MakeFillerList(count, maxLen, Design().FillerRandom);
}
