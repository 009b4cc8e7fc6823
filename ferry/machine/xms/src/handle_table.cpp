/*
 * Maps handle values to slots of a fixed-size table and tracks which slots are in use. Lookups go
 * through slotOf(), which judges only the value, and then check the used flag. Pool units are not
 * touched here, so a caller must release them before dropping the handle.
 */
#include "xms/handle_table.h"

namespace machine::xms {

uint32_t HandleTable::freeSlots() const {
    uint32_t count = 0;
    for (const Block& b : blocks_) {
        if (!b.used)
            ++count;
    }
    return count;
}

std::optional<uint32_t> HandleTable::slotOf(uint16_t handle) const {
    if (handle < kFirstHandle)
        return std::nullopt;
    const uint32_t distance = handle - kFirstHandle;
    // Values between two handles are rejected: 010Ch is 12 past the first and gives slot 2, while
    // 0103h gives none.
    if (distance % kHandleStride != 0)
        return std::nullopt;
    const uint32_t slot = distance / kHandleStride;
    if (slot >= blocks_.size())
        return std::nullopt;
    return slot;
}

Block* HandleTable::find(uint16_t handle) {
    const auto slot = slotOf(handle);
    if (!slot || !blocks_[*slot].used)
        return nullptr;
    return &blocks_[*slot];
}

const Block* HandleTable::find(uint16_t handle) const {
    const auto slot = slotOf(handle);
    if (!slot || !blocks_[*slot].used)
        return nullptr;
    return &blocks_[*slot];
}

std::optional<uint16_t> HandleTable::claim() {
    for (uint32_t slot = 0; slot < blocks_.size(); ++slot) {
        if (!blocks_[slot].used) {
            // A reused slot starts with no size, start or locks.
            blocks_[slot] = Block{};
            blocks_[slot].used = true;
            return handleOf(slot);
        }
    }
    return std::nullopt;
}

void HandleTable::drop(uint16_t handle) {
    if (const auto slot = slotOf(handle))
        blocks_[*slot] = Block{};
}

}  // namespace machine::xms
