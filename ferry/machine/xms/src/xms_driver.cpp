/*
 * Turns a far call into one operation on the driver's state: call() picks the operation by AH,
 * passes it the registers it needs and writes the outcome back. Most functions answer through
 * Report(), while 00h, 07h and 08h use AX for a result and fill the registers themselves.
 */
#include "xms/xms_driver.h"

#include <stdexcept>

namespace machine {

namespace {

void Succeed(Registers& r) {
    r.ax = 1;
}

// Only BL is written, so BH survives a failed call.
void Fail(Registers& r, XmsError e) {
    r.ax = 0;
    r.set_bl(uint8_t(e));
}

void Report(Registers& r, XmsError e) {
    if (e == XmsError::kNone) {
        Succeed(r);
    } else {
        Fail(r, e);
    }
}

// Runs inside the constructor's initializer list, so a bad configuration throws before the pool
// and handle table are built.
const XmsConfig& Checked(const XmsConfig& config) {
    if (!config.valid())
        throw std::invalid_argument("XMS configuration out of range");
    return config;
}

}  // namespace

XmsDriver::XmsDriver(Memory& memory, const XmsConfig& config)
    : memory_(memory), state_(Checked(config)) {}

void XmsDriver::call(Registers& r) {
    using namespace xms;
    switch (r.ah()) {
        case 0x00: {
            const XmsVersion v = GetVersion();
            r.ax = v.version;
            r.bx = v.revision;
            r.dx = v.hmaExists ? 1 : 0;
            break;
        }
        case 0x03:
            Report(r, GlobalEnableA20(state_.a20));
            break;
        case 0x04:
            Report(r, GlobalDisableA20(state_.a20));
            break;
        case 0x05:
            Report(r, LocalEnableA20(state_.a20));
            break;
        case 0x06:
            Report(r, LocalDisableA20(state_.a20));
            break;
        case 0x07:
            r.ax = QueryA20(state_.a20) ? 1 : 0;
            r.set_bl(0);
            break;
        case 0x08: {
            const auto free = QueryFreeMemory(state_);
            r.ax = free.value.largestKb;
            r.dx = free.value.totalKb;
            // Written in both cases: 0 on success, A0h when nothing is free.
            r.set_bl(uint8_t(free.error));
            break;
        }
        case 0x09: {
            const auto handle = AllocateBlock(state_, r.dx);
            Report(r, handle.error);
            // DX held the requested size until here; a failure replaces it with 0, which is never
            // a handle.
            r.dx = handle.ok() ? handle.value : 0;
            break;
        }
        case 0x0A:
            Report(r, FreeBlock(state_, r.dx));
            break;
        case 0x0B: {
            const auto request = ReadMoveRequest(memory_, FarPtr{r.ds, r.si}.linear());
            Report(r,
                   request ? MoveBlock(state_, memory_, *request) : XmsError::kGeneralDriverError);
            break;
        }
        case 0x0C: {
            const auto address = LockBlock(state_, r.dx);
            Report(r, address.error);
            // On failure DX keeps the handle and BL the error code. On success the address is
            // split: a block 64 KB into the pool lies at 120000h, giving DX=0012h and BX=0000h.
            if (address.ok()) {
                r.dx = uint16_t(address.value >> 16);
                r.bx = uint16_t(address.value);
            }
            break;
        }
        case 0x0D:
            Report(r, UnlockBlock(state_, r.dx));
            break;
        case 0x0E: {
            const auto info = GetHandleInfo(state_, r.dx);
            Report(r, info.error);
            // The lock count and free handles overwrite BX only on success, since BL carries the
            // code otherwise.
            if (info.ok()) {
                r.set_bh(info.value.lockCount);
                r.set_bl(info.value.freeHandles);
                r.dx = info.value.sizeKb;
            }
            break;
        }
        case 0x0F:
            Report(r, ReallocateBlock(state_, r.dx, r.bx));
            break;
        default:
            Fail(r, XmsError::kNotImplemented);
            break;
    }
}

}  // namespace machine
