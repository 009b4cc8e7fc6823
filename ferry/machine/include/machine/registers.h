// The register set passed to interrupts and to the XMS driver's entry point.
#pragma once

#include <cstdint>

namespace machine {

struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
    bool carry = false;

    uint8_t al() const { return uint8_t(ax); }
    uint8_t ah() const { return uint8_t(ax >> 8); }
    uint8_t bl() const { return uint8_t(bx); }
    uint8_t bh() const { return uint8_t(bx >> 8); }
    uint8_t cl() const { return uint8_t(cx); }
    uint8_t ch() const { return uint8_t(cx >> 8); }
    uint8_t dl() const { return uint8_t(dx); }
    uint8_t dh() const { return uint8_t(dx >> 8); }

    void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
    void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
};

// A real-mode far pointer. Stored in 32 bits (as a far pointer argument is on
// the stack) with the segment in the high word and the offset in the low word.
struct FarPtr {
    uint16_t segment = 0;
    uint16_t offset = 0;

    uint32_t linear() const { return uint32_t(segment) * 16u + offset; }
    uint32_t packed() const { return (uint32_t(segment) << 16) | offset; }
    static FarPtr unpack(uint32_t v) { return {uint16_t(v >> 16), uint16_t(v)}; }
    friend bool operator==(FarPtr a, FarPtr b) {
        return a.segment == b.segment && a.offset == b.offset;
    }
};

}  // namespace machine
