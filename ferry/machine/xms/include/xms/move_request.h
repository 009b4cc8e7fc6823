// The 16-byte extended-memory move structure that function 0Bh reads at DS:SI
// (little-endian, packed):
//   00h DWORD length in bytes (even)
//   04h WORD  source handle (0 = conventional memory)
//   06h DWORD source offset in the block, or for handle 0 a real-mode far
//             pointer (low word offset, high word segment)
//   0Ah WORD  destination handle
//   0Ch DWORD destination offset or far pointer, by the same rule
#pragma once

#include <cstdint>
#include <optional>

#include "machine/memory.h"

namespace machine::xms {

struct MoveRequest {
    static constexpr uint32_t kBytes = 16;

    uint32_t length = 0;
    uint16_t sourceHandle = 0;
    uint32_t sourceOffset = 0;
    uint16_t destinationHandle = 0;
    uint32_t destinationOffset = 0;
};

// The structure at `linear`, or nothing when its 16 bytes are not all inside
// the emulated megabyte.
std::optional<MoveRequest> ReadMoveRequest(const Memory& memory, uint32_t linear);
void WriteMoveRequest(Memory& memory, uint32_t linear, const MoveRequest& request);

}  // namespace machine::xms
