/*
 * Hands out extended memory in 1 KB units from a map of free runs, each keyed by its start unit
 * and holding its length. Allocation and reservation both end in take(), which cuts units out of
 * one run, and release() puts them back. Free runs neither overlap nor touch, and freeKb_ equals
 * the sum of their lengths. A release leaves the stored bytes as they are, which ReallocateBlock
 * relies on.
 */
#include "xms/extended_pool.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace machine::xms {

ExtendedPool::ExtendedPool(uint32_t totalKb) : totalKb_(totalKb), freeKb_(totalKb) {
    if (totalKb > 0)
        freeRuns_.emplace(0, totalKb);
}

uint32_t ExtendedPool::largestFreeKb() const {
    uint32_t largest = 0;
    for (const auto& [start, length] : freeRuns_) {
        if (length > largest)
            largest = length;
    }
    return largest;
}

std::optional<uint32_t> ExtendedPool::allocate(uint32_t kb) {
    assert(kb > 0);
    auto best = freeRuns_.end();
    for (auto run = freeRuns_.begin(); run != freeRuns_.end(); ++run) {
        // The strict comparison keeps the lowest of equally long runs: with 8 units free at 10, 4
        // at 30 and 4 at 50, a request for 3 takes 30 to 32.
        if (run->second >= kb && (best == freeRuns_.end() || run->second < best->second)) {
            best = run;
        }
    }
    if (best == freeRuns_.end())
        return std::nullopt;
    const uint32_t start = best->first;
    take(best, start, kb);
    return start;
}

bool ExtendedPool::reserve(uint32_t start, uint32_t kb) {
    if (kb == 0)
        return true;
    // Stepping back from the first run beyond start gives the only run that can contain it.
    auto run = freeRuns_.upper_bound(start);
    if (run == freeRuns_.begin())
        return false;
    --run;
    if (uint64_t(start) + kb > uint64_t(run->first) + run->second)
        return false;
    take(run, start, kb);
    return true;
}

void ExtendedPool::take(std::map<uint32_t, uint32_t>::iterator run, uint32_t start, uint32_t kb) {
    // Both bounds are copied first because the erase invalidates the iterator.
    const uint32_t runStart = run->first;
    const uint32_t runEnd = run->first + run->second;
    freeRuns_.erase(run);
    if (start > runStart)
        freeRuns_.emplace(runStart, start - runStart);
    if (start + kb < runEnd)
        freeRuns_.emplace(start + kb, runEnd - (start + kb));
    freeKb_ -= kb;
    backUpTo(start + kb);
}

void ExtendedPool::release(uint32_t start, uint32_t kb) {
    if (kb == 0)
        return;
    uint32_t first = start;
    uint32_t length = kb;
    auto next = freeRuns_.lower_bound(start);
    assert(next == freeRuns_.end() || next->first >= start + kb);
    // With 4 units free at 0 and 6 at 10, releasing 6 at 4 joins both neighbours into one run of
    // 16 at 0.
    if (next != freeRuns_.end() && next->first == start + kb) {
        length += next->second;
        next = freeRuns_.erase(next);
    }
    if (next != freeRuns_.begin()) {
        auto previous = std::prev(next);
        assert(previous->first + previous->second <= start);
        if (previous->first + previous->second == start) {
            first = previous->first;
            length += previous->second;
            freeRuns_.erase(previous);
        }
    }
    freeRuns_.emplace(first, length);
    freeKb_ += kb;
}

void ExtendedPool::backUpTo(uint32_t endUnit) {
    const size_t needed = size_t(endUnit) * kUnitBytes;
    if (store_.size() < needed) {
        // Grow geometrically so that a series of growing allocations stays cheap.
        if (store_.capacity() < needed) {
            const size_t whole = size_t(totalKb_) * kUnitBytes;
            store_.reserve(std::min(whole, std::max(needed, store_.capacity() * 2)));
        }
        // Growing may relocate the store, so pointers into it must be fetched again after an
        // allocation.
        store_.resize(needed, 0);
    }
}

}  // namespace machine::xms
