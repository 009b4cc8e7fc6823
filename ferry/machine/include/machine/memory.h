// The first megabyte of the emulated PC: conventional memory, the BIOS data
// area and the colour text screen at B8000h.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "machine/registers.h"

namespace machine {

class Memory {
public:
    static constexpr uint32_t kSize = 0x100000;  // 1 MB, linear 00000h..FFFFFh
    static constexpr uint32_t kTextScreen = 0xB8000;
    static constexpr uint32_t kTextScreenBytes = 4000;  // 80 x 25 cells, character + attribute

    Memory() { bytes_.fill(0); }

    // True when [linear, linear + length) lies inside the megabyte.
    static bool contains(uint64_t linear, uint64_t length) {
        return linear <= kSize && length <= kSize - linear;
    }
    // Pointer to `length` bytes at `linear`, or nullptr when they do not fit.
    uint8_t* at(uint32_t linear, uint32_t length) {
        return contains(linear, length) ? bytes_.data() + linear : nullptr;
    }
    const uint8_t* at(uint32_t linear, uint32_t length) const {
        return contains(linear, length) ? bytes_.data() + linear : nullptr;
    }
    uint8_t* at(FarPtr p, uint32_t length) { return at(p.linear(), length); }

    uint8_t read8(uint32_t linear) const { return linear < kSize ? bytes_[linear] : 0xFF; }
    void write8(uint32_t linear, uint8_t v) {
        if (linear < kSize) bytes_[linear] = v;
    }
    uint16_t read16(uint32_t linear) const {
        return uint16_t(read8(linear) | (read8(linear + 1) << 8));
    }
    void write16(uint32_t linear, uint16_t v) {
        write8(linear, uint8_t(v));
        write8(linear + 1, uint8_t(v >> 8));
    }
    uint32_t read32(uint32_t linear) const {
        return uint32_t(read16(linear)) | (uint32_t(read16(linear + 2)) << 16);
    }
    void write32(uint32_t linear, uint32_t v) {
        write16(linear, uint16_t(v));
        write16(linear + 2, uint16_t(v >> 16));
    }

private:
    std::array<uint8_t, kSize> bytes_;
};

}  // namespace machine
