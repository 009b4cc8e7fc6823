// The filler words that make a list box under design look filled.
#pragma once

#include <functional>

class TStringCollection;

// random(n) is uniform in 0..n-1, and 0 for n below 1.
using TRandomNumbers = std::function<int(int)>;

// A new sorted collection (limit count, delta 5) of count random words, each
// random(maxLen) + 2 characters of spaces, digits and ASCII letters; a word
// equal to one already drawn is dropped, so there may be fewer. The caller
// owns the collection.
TStringCollection* MakeFillerList(int count, int maxLen, const TRandomNumbers& random);
// The same with the design state's FillerRandom.
TStringCollection* MakeFillerList(int count, int maxLen);
