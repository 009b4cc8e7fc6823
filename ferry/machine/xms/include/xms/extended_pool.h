// The extended memory the driver hands out: a run of KB units starting at
// linear 110000h, with a free list of runs and the bytes themselves.
//
// Allocation is best fit: the smallest free run that holds the request, the
// lowest such run on a tie. Freed runs merge with free neighbours, so holes
// left between blocks stay visible as a smaller largest free run.
//
// The bytes are held in a store that grows only as far as the highest unit ever
// allocated, so a large pool costs nothing until it is used. Freed bytes keep
// their contents, as real memory does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace machine::xms {

class ExtendedPool {
public:
    static constexpr uint32_t kBaseLinear = 0x110000;
    static constexpr uint32_t kUnitBytes = 1024;

    explicit ExtendedPool(uint32_t totalKb);

    uint32_t totalKb() const { return totalKb_; }
    uint32_t freeKb() const { return freeKb_; }
    uint32_t largestFreeKb() const;

    // Takes `kb` (> 0) units by best fit and returns the first unit, or nothing
    // when no free run is large enough.
    std::optional<uint32_t> allocate(uint32_t kb);
    // Gives back `kb` units from `start`; they must be allocated.
    void release(uint32_t start, uint32_t kb);
    // Takes exactly the units [start, start + kb) when they are all free.
    bool reserve(uint32_t start, uint32_t kb);

    // How many bytes of the pool have host memory behind them so far.
    size_t backedBytes() const { return store_.size(); }

    static uint32_t linear(uint32_t start) { return kBaseLinear + start * kUnitBytes; }

    // The bytes of allocated units [start, start + kb).
    uint8_t* bytes(uint32_t start) { return store_.data() + size_t(start) * kUnitBytes; }
    const uint8_t* bytes(uint32_t start) const {
        return store_.data() + size_t(start) * kUnitBytes;
    }

private:
    void take(std::map<uint32_t, uint32_t>::iterator run, uint32_t start, uint32_t kb);
    void backUpTo(uint32_t endUnit);

    uint32_t totalKb_;
    uint32_t freeKb_;
    std::map<uint32_t, uint32_t> freeRuns_;  // first unit -> length in units
    std::vector<uint8_t> store_;
};

}  // namespace machine::xms
