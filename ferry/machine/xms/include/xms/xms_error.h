// The driver's error codes, as BL carries them after a failed call. Every real
// error has bit 7 set; kNone is only reported by 07h (query A20) and 08h (query
// free memory), which do not use AX as a success flag.
#pragma once

#include <cstdint>

namespace machine {

enum class XmsError : uint8_t {
    kNone = 0x00,
    kNotImplemented = 0x80,
    kVdiskDetected = 0x81,
    kA20Error = 0x82,
    kGeneralDriverError = 0x8E,
    kUnrecoverableDriverError = 0x8F,
    kHmaDoesNotExist = 0x90,
    kHmaInUse = 0x91,
    kHmaRequestTooSmall = 0x92,
    kHmaNotAllocated = 0x93,
    kA20StillEnabled = 0x94,
    kOutOfMemory = 0xA0,
    kOutOfHandles = 0xA1,
    kInvalidHandle = 0xA2,
    kInvalidSourceHandle = 0xA3,
    kInvalidSourceOffset = 0xA4,
    kInvalidDestinationHandle = 0xA5,
    kInvalidDestinationOffset = 0xA6,
    kInvalidLength = 0xA7,
    kInvalidOverlap = 0xA8,
    kParityError = 0xA9,
    kBlockNotLocked = 0xAA,
    kBlockLocked = 0xAB,
    kLockCountOverflow = 0xAC,
    kLockFailed = 0xAD,
    kSmallerUmbAvailable = 0xB0,
    kNoUmbAvailable = 0xB1,
    kInvalidUmbSegment = 0xB2,
};

// A result value together with the code of the call that produced it; `value`
// is meaningful only when `error` is kNone.
template <typename T>
struct XmsResult {
    XmsError error = XmsError::kNone;
    T value{};

    bool ok() const { return error == XmsError::kNone; }
};

}  // namespace machine
