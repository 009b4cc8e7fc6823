// The XMS part of the multiplex interrupt (INT 2Fh, AH=43h) and the entry
// point's code bytes.
#pragma once

#include <cstdint>

#include "machine/memory.h"
#include "machine/registers.h"

namespace machine {

// Answers AX=4300h (installation check: AL=80h when a driver is installed) and
// AX=4310h (ES:BX = the driver's entry point, only when installed). Returns
// true when the call was answered; everything else (any other AX, or either
// call without a driver) is left untouched and returns false, for the caller
// to pass on.
bool XmsMultiplex(Registers& regs, bool driverInstalled, FarPtr entry);

// The entry point starts with a short jump over three NOPs (EBh 03h 90h 90h
// 90h), so that another program can hook the driver by patching a far jump
// over it.
inline constexpr uint8_t kXmsEntryHeader[] = {0xEB, 0x03, 0x90, 0x90, 0x90};

// Writes that header at `entry`; false (and nothing written) when it would not
// fit inside the megabyte.
bool WriteXmsEntryHeader(Memory& memory, FarPtr entry);

}  // namespace machine
