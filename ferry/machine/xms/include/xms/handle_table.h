// The driver's table of extended-memory block handles.
//
// Handle values are opaque: slot n is handed out as 0100h + 6 x n, the way a
// driver hands out offsets into its table, so no caller can come to rely on
// small consecutive numbers. 0 is never a handle (in a move it names
// conventional memory). Allocation takes the lowest free slot, so a freed
// handle value comes back from a later allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace machine::xms {

struct Block {
    bool used = false;
    uint32_t start = 0;  // first KB unit in the pool (meaningless for 0 KB)
    uint16_t sizeKb = 0;
    uint8_t lockCount = 0;
};

class HandleTable {
public:
    static constexpr uint16_t kFirstHandle = 0x0100;
    static constexpr uint16_t kHandleStride = 6;

    explicit HandleTable(uint32_t slots) : blocks_(slots) {}

    uint32_t slots() const { return uint32_t(blocks_.size()); }
    uint32_t freeSlots() const;

    // The block named by `handle`, or nullptr when it is not an allocated handle.
    Block* find(uint16_t handle);
    const Block* find(uint16_t handle) const;

    // Marks the lowest free slot used and returns its handle value.
    std::optional<uint16_t> claim();
    // Frees the slot of an allocated handle.
    void drop(uint16_t handle);

    static uint16_t handleOf(uint32_t slot) {
        return uint16_t(kFirstHandle + kHandleStride * slot);
    }

private:
    std::optional<uint32_t> slotOf(uint16_t handle) const;

    std::vector<Block> blocks_;
};

}  // namespace machine::xms
