// The filler words that make a list box under design look filled.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

class TStringCollection;

// random(n) is uniform in 0..n-1, and 0 for n below 1.
using TRandomNumbers = std::function<int(int)>;

// A new sorted collection (limit count, delta 5) of count random words, each
// random(maxLen) + 2 characters of spaces, digits and ASCII letters; a word
// equal to one already drawn is dropped, so there may be fewer. The caller
// owns the collection (a list box takes it over with NewList).
std::unique_ptr<TStringCollection> MakeFillerList(int count, int maxLen,
                                                  const TRandomNumbers& random);

// Random numbers from an engine seeded with the bytes of record: the same
// bytes always give the same numbers, with any compiler and library, so a
// list box seeded with its own property record shows the same words after
// every load and its stored state is saved again byte for byte.
TRandomNumbers RecordSeededRandom(std::span<const std::byte> record);
