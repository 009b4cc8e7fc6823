// The library's own state that callers do not see, and its data segment in
// the emulated PC's conventional memory: what DOS and the driver must reach
// through a far pointer (the swap file's name, the header buffer, the move
// structure handed to the driver) lives there.
#pragma once

#include <csignal>
#include <cstdint>

#include "EXT_DOS/ext_dos.h"

namespace ext_dos {

inline constexpr uint16_t kDataSegment = 0x2000;
inline constexpr uint16_t kIdentOffset = 0x0000;
inline constexpr uint16_t kFileNameOffset = 0x0100;      // 13 bytes, ASCIZ
inline constexpr uint16_t kHeaderBufferOffset = 0x0110;  // 8 bytes
inline constexpr uint16_t kMoveStructOffset = 0x0120;    // 16 bytes

inline constexpr EMS_FarPtr kFileName = EMS_MK_FP(kDataSegment, kFileNameOffset);
inline constexpr EMS_FarPtr kHeaderBuffer = EMS_MK_FP(kDataSegment, kHeaderBufferOffset);

// "(▒▒)(╫╫).&&&" in code page 866.
inline constexpr uint8_t kSwapFileName[13] = {0x28, 0xB1, 0xB1, 0x29, 0x28, 0xD7, 0xD7,
                                              0x29, 0x2E, 0x26, 0x26, 0x26, 0x00};
inline constexpr uint8_t kFirstTerminalHeader[8] = {0x5A, 0, 8, 0, 0, 0, 0, 0};
inline constexpr uint8_t kSwapOnly = 0x0F;

struct HiddenState {
    uint32_t driver_entry = 0;  // far pointer, null until Check_XMS finds the driver
    uint8_t swap_only = 0;      // kSwapOnly after the DOS version call failed
    uint16_t swap_file = 0;     // DOS handle of the swap file
    uint8_t file_created = 0;   // 1 when CL_FOPEN's last success created the file
    uint32_t scratch = 0;       // requested size / handle being worked on
};
HiddenState& Hidden();

// 1 from the moment OPEN_FILE holds the swap file (made or opened) until it
// gives it up or CLOSE_FILE has deleted it: a program's signal handler may
// delete the file when the process is ended before EMS_Close.
extern volatile std::sig_atomic_t swap_file_held;

// Linear address of an offset in the data segment of the installed PC, after
// loading the segment's initial contents when this PC has not seen them yet.
uint32_t DataAddress(uint16_t offset);

// Back to the state of a freshly loaded program (for tests): every variable at
// its initial value, the data segment reloaded on next use.
void ResetLibrary();

}  // namespace ext_dos
