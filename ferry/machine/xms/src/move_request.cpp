/*
 * Converts the packed move structure to and from emulated memory, field by field, so the layout
 * does not depend on how the host pads MoveRequest.
 */
#include "xms/move_request.h"

namespace machine::xms {

std::optional<MoveRequest> ReadMoveRequest(const Memory& memory, uint32_t linear) {
    // The whole structure is checked before the first read, so a partly readable one yields
    // nothing.
    if (!Memory::contains(linear, MoveRequest::kBytes))
        return std::nullopt;
    MoveRequest r;
    r.length = memory.read32(linear + 0x00);
    r.sourceHandle = memory.read16(linear + 0x04);
    r.sourceOffset = memory.read32(linear + 0x06);
    r.destinationHandle = memory.read16(linear + 0x0A);
    r.destinationOffset = memory.read32(linear + 0x0C);
    return r;
}

void WriteMoveRequest(Memory& memory, uint32_t linear, const MoveRequest& r) {
    memory.write32(linear + 0x00, r.length);
    memory.write16(linear + 0x04, r.sourceHandle);
    memory.write32(linear + 0x06, r.sourceOffset);
    memory.write16(linear + 0x0A, r.destinationHandle);
    memory.write32(linear + 0x0C, r.destinationOffset);
}

}  // namespace machine::xms
