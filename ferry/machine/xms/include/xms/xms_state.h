// Everything the XMS driver remembers, and the driver's operations as plain
// functions over it. The register-level entry point (XmsDriver) only unpacks
// registers, calls one of these and packs the result back.
//
// Decisions where drivers differ:
//   * Allocation is best fit in 1 KB units (see ExtendedPool); 0 KB blocks are
//     legal even when no memory is free, and take a handle but no memory.
//   * Handle values are 0100h + 6 x slot (see HandleTable).
//   * Lock counts are one byte: the 256th lock answers ACh. A locked block's
//     linear address (pool base 110000h + its offset) stays fixed until the
//     last unlock; a 0 KB block reports the pool base.
//   * Reallocation grows in place when the next run is free, otherwise moves
//     the data to a new best-fit place (it never needs a spare handle, so it
//     never answers A1h); a locked block answers ABh.
//   * 08h reports free memory whether or not a handle is left, capped at
//     FFFFh KB; when nothing is free it answers A0h with both amounts 0.
#pragma once

#include <cstdint>

#include "machine/memory.h"
#include "xms/a20_gate.h"
#include "xms/extended_pool.h"
#include "xms/handle_table.h"
#include "xms/move_request.h"
#include "xms/xms_config.h"
#include "xms/xms_error.h"

namespace machine::xms {

struct XmsState {
    explicit XmsState(const XmsConfig& config)
        : pool(config.freeKb), handles(config.handles), a20{config.a20On, false, 0} {}

    ExtendedPool pool;
    HandleTable handles;
    A20Gate a20;
};

struct XmsVersion {
    uint16_t version = 0x0300;   // BCD: 3.00
    uint16_t revision = 0x0100;  // this driver's own revision
    bool hmaExists = false;      // the emulated machine has no high memory area
};

struct FreeMemory {
    uint16_t largestKb = 0;
    uint16_t totalKb = 0;
};

struct HandleInfo {
    uint8_t lockCount = 0;
    uint8_t freeHandles = 0;  // capped at FFh
    uint16_t sizeKb = 0;
};

inline XmsVersion GetVersion() {
    return {};
}
// kNone, or kOutOfMemory with both amounts 0 when nothing is free.
XmsResult<FreeMemory> QueryFreeMemory(const XmsState& state);
XmsResult<uint16_t> AllocateBlock(XmsState& state, uint16_t kb);
XmsError FreeBlock(XmsState& state, uint16_t handle);
XmsError MoveBlock(XmsState& state, Memory& memory, const MoveRequest& request);
// The 32-bit linear address of the block.
XmsResult<uint32_t> LockBlock(XmsState& state, uint16_t handle);
XmsError UnlockBlock(XmsState& state, uint16_t handle);
XmsResult<HandleInfo> GetHandleInfo(const XmsState& state, uint16_t handle);
XmsError ReallocateBlock(XmsState& state, uint16_t handle, uint16_t kb);

}  // namespace machine::xms
