/*
 * Carries out the driver's block operations by keeping the handle table and the pool in step. A
 * used handle with a nonzero size owns exactly that many units from its start, and a 0 KB block
 * owns none and has start 0. Each operation looks up its handle and tests its conditions before
 * changing anything lasting, so a refused call leaves sizes, locks and contents as they were.
 * Locked blocks can be neither freed nor resized, which keeps their addresses fixed.
 */
#include <algorithm>
#include <cstring>

#include "machine/registers.h"
#include "xms/xms_state.h"

namespace machine::xms {

namespace {

uint16_t CapTo16(uint32_t v) {
    return uint16_t(std::min<uint32_t>(v, 0xFFFF));
}

// One end of a move with the codes to report for it, so that Resolve() can serve source and
// destination alike.
struct MoveEnd {
    uint16_t handle;
    uint32_t offset;
    XmsError badHandle;
    XmsError badOffset;
};

// Where one end of a move lies: conventional memory for handle 0 (the offset
// is a far pointer and the range must stay inside the megabyte), otherwise a
// range inside the block.
XmsResult<uint8_t*> Resolve(XmsState& state, Memory& memory, const MoveEnd& end, uint32_t length) {
    if (end.handle == 0) {
        const uint32_t linear = FarPtr::unpack(end.offset).linear();
        if (!Memory::contains(linear, length))
            return {XmsError::kInvalidLength, nullptr};
        return {XmsError::kNone, memory.at(linear, length)};
    }
    const Block* block = state.handles.find(end.handle);
    if (block == nullptr)
        return {end.badHandle, nullptr};
    const uint32_t size = uint32_t(block->sizeKb) * ExtendedPool::kUnitBytes;
    // An offset equal to the size is accepted only for an empty move. In a 1 KB block, offset 1024
    // passes with length 0 but gives the offset error with length 2.
    if (end.offset > size || (end.offset == size && length > 0))
        return {end.badOffset, nullptr};
    // The offset is at most the size here, so the subtraction cannot wrap, whereas offset plus
    // length could. At offset 1000 of 1024 only 24 bytes remain, so length 30 is refused.
    if (length > size - end.offset)
        return {XmsError::kInvalidLength, nullptr};
    // Returns before asking the pool for bytes, because a 0 KB block has no units behind it.
    if (length == 0)
        return {XmsError::kNone, nullptr};
    return {XmsError::kNone, state.pool.bytes(block->start) + end.offset};
}

}  // namespace

XmsResult<FreeMemory> QueryFreeMemory(const XmsState& state) {
    const uint32_t total = state.pool.freeKb();
    if (total == 0)
        return {XmsError::kOutOfMemory, {0, 0}};
    return {XmsError::kNone, {CapTo16(state.pool.largestFreeKb()), CapTo16(total)}};
}

XmsResult<uint16_t> AllocateBlock(XmsState& state, uint16_t kb) {
    // Checked before the pool is touched, so a full table never leaves units taken without an
    // owner, and claim() below is certain to succeed.
    if (state.handles.freeSlots() == 0)
        return {XmsError::kOutOfHandles, 0};
    uint32_t start = 0;
    if (kb > 0) {
        const auto run = state.pool.allocate(kb);
        if (!run)
            return {XmsError::kOutOfMemory, 0};
        start = *run;
    }
    const uint16_t handle = *state.handles.claim();
    Block& block = *state.handles.find(handle);
    block.start = start;
    block.sizeKb = kb;
    return {XmsError::kNone, handle};
}

XmsError FreeBlock(XmsState& state, uint16_t handle) {
    const Block* block = state.handles.find(handle);
    if (block == nullptr)
        return XmsError::kInvalidHandle;
    if (block->lockCount > 0)
        return XmsError::kBlockLocked;
    // The release must come first: drop() resets the very Block that holds the start and size.
    state.pool.release(block->start, block->sizeKb);
    state.handles.drop(handle);
    return XmsError::kNone;
}

XmsError MoveBlock(XmsState& state, Memory& memory, const MoveRequest& request) {
    const uint32_t length = request.length;
    if (length % 2 != 0)
        return XmsError::kInvalidLength;
    const MoveEnd source{request.sourceHandle, request.sourceOffset, XmsError::kInvalidSourceHandle,
                         XmsError::kInvalidSourceOffset};
    const MoveEnd destination{request.destinationHandle, request.destinationOffset,
                              XmsError::kInvalidDestinationHandle,
                              XmsError::kInvalidDestinationOffset};
    // The source is resolved completely first, so its error wins when both ends are bad.
    const auto from = Resolve(state, memory, source, length);
    if (!from.ok())
        return from.error;
    const auto to = Resolve(state, memory, destination, length);
    if (!to.ok())
        return to.error;
    if (length == 0)
        return XmsError::kNone;
    // Within one block only forward moves (source above the destination, or
    // apart) are promised; a backward overlap is refused rather than guessed at.
    if (source.handle != 0 && source.handle == destination.handle &&
        source.offset < destination.offset && source.offset + length > destination.offset) {
        return XmsError::kInvalidOverlap;
    }
    // Moves that reach this point may still overlap, such as offset 512 to offset 0 with length
    // 1024, or two conventional ranges, so memcpy would not do.
    std::memmove(to.value, from.value, length);
    return XmsError::kNone;
}

XmsResult<uint32_t> LockBlock(XmsState& state, uint16_t handle) {
    Block* block = state.handles.find(handle);
    if (block == nullptr)
        return {XmsError::kInvalidHandle, 0};
    // One more lock would wrap the byte to 0 and make a locked block look free to move.
    if (block->lockCount == 0xFF)
        return {XmsError::kLockCountOverflow, 0};
    ++block->lockCount;
    return {XmsError::kNone, ExtendedPool::linear(block->start)};
}

XmsError UnlockBlock(XmsState& state, uint16_t handle) {
    Block* block = state.handles.find(handle);
    if (block == nullptr)
        return XmsError::kInvalidHandle;
    if (block->lockCount == 0)
        return XmsError::kBlockNotLocked;
    --block->lockCount;
    return XmsError::kNone;
}

XmsResult<HandleInfo> GetHandleInfo(const XmsState& state, uint16_t handle) {
    const Block* block = state.handles.find(handle);
    if (block == nullptr)
        return {XmsError::kInvalidHandle, {}};
    // Without the cap, 256 free slots would be reported as 0.
    const uint8_t freeHandles = uint8_t(std::min<uint32_t>(state.handles.freeSlots(), 0xFF));
    return {XmsError::kNone, {block->lockCount, freeHandles, block->sizeKb}};
}

XmsError ReallocateBlock(XmsState& state, uint16_t handle, uint16_t kb) {
    Block* block = state.handles.find(handle);
    if (block == nullptr)
        return XmsError::kInvalidHandle;
    if (block->lockCount > 0)
        return XmsError::kBlockLocked;
    ExtendedPool& pool = state.pool;
    const uint16_t oldKb = block->sizeKb;
    if (kb <= oldKb) {
        // Shrinking gives back the tail: 10 KB at unit 20 cut to 4 releases units 24 to 29. An
        // equal size releases nothing.
        pool.release(block->start + kb, oldKb - kb);
        if (kb == 0)
            block->start = 0;
    } else if (oldKb == 0) {
        // A 0 KB block has no run to extend, as its start is just a placeholder, and it has no
        // data to copy.
        const auto run = pool.allocate(kb);
        if (!run)
            return XmsError::kOutOfMemory;
        block->start = *run;
    } else if (!pool.reserve(block->start + oldKb, kb - oldKb)) {
        // Move: give the old run back first so that it can be part of the new
        // place, and copy with memmove since the two may overlap.
        const uint32_t oldStart = block->start;
        pool.release(oldStart, oldKb);
        const auto run = pool.allocate(kb);
        if (!run) {
            // The failed allocation took nothing, so the old run is still free and can be reserved
            // again with its bytes intact.
            pool.reserve(oldStart, oldKb);
            return XmsError::kOutOfMemory;
        }
        // Both pointers are fetched after the allocation, which may have moved the store. With
        // units 0 to 3 free, a block at 4 to 9 growing to 8 KB can land at 0, so units 4 to 9 are
        // copied onto 0 to 5.
        std::memmove(pool.bytes(*run), pool.bytes(oldStart),
                     size_t(oldKb) * ExtendedPool::kUnitBytes);
        block->start = *run;
    }
    block->sizeKb = kb;
    return XmsError::kNone;
}

}  // namespace machine::xms
