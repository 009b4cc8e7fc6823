/*
 * Computes a CRC-32 one byte at a time, from a table worked out at compile time.
 */
#include <array>

#include "tv/help/helpformat.h"

namespace helpformat {

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> Table = MakeTable();

}  // namespace

uint32_t Crc32(const void* data, std::size_t n, uint32_t crc) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Undoes the inversion made on return, so an earlier result passed as crc carries on; 0 starts
    // from all ones.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc = Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

}  // namespace helpformat
