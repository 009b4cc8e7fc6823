// How the emulated XMS driver is set up when the machine starts.
#pragma once

#include <cstdint>

namespace machine {

struct XmsConfig {
    // Free extended memory in KB, all of it in one pool starting at linear
    // 110000h (1 MB + 64 KB, above the high memory area).
    uint32_t freeKb = 16384;
    // Size of the driver's handle table; 0 makes every allocation fail with A1h.
    uint32_t handles = 32;
    // Whether the A20 line is already on (switched by someone else) at start.
    bool a20On = false;

    // Limits: the pool must end below 4 GB so that every linear address fits in
    // the 32 bits that 0Ch returns; handle values must fit in 16 bits.
    static constexpr uint32_t kMaxFreeKb = 4u * 1024 * 1024 - 1088;
    static constexpr uint32_t kMaxHandles = 1024;

    bool valid() const { return freeKb <= kMaxFreeKb && handles <= kMaxHandles; }
};

}  // namespace machine
