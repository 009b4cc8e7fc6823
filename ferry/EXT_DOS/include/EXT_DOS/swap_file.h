// The swap file of EXT_DOS: a chain of blocks in the current directory, each
// after an 8-byte header (little-endian):
//   0  byte    4Dh block header, 5Ah terminal header
//   1  byte    1 in use, anything else free (0 in the terminal header)
//   2  32-bit  block: its handle (data position | 80000000h);
//              terminal: the data position the next block gets (own position + 8)
//   6  16-bit  block: data size in bytes; terminal: 0
// The chain only grows: blocks change between in use and free, are never
// split or merged, and the terminal header only moves towards the end.
#pragma once

#include <cstdint>

#include "EXT_DOS/ext_dos.h"

extern "C" {

// 0 when the file is ready; 4 when it can be neither opened nor created;
// otherwise what the short header write returned.
uint16_t OPEN_FILE(void);
// A block of `size` bytes (first fit, no split): its handle, or 0 with
// EMS_Error = 4.
EMS_Handle ALLOC_OF_FILE(uint16_t size);
// Write or read `count` bytes at the data position `position` (a handle with
// bit 31 cleared): 0, or 4 when fewer bytes moved. A count of 0 moves nothing.
uint16_t SEND_TO_FILE(uint32_t position, EMS_FarPtr buffer, uint16_t count);
uint16_t SEND_FROM_FILE(uint32_t position, EMS_FarPtr buffer, uint16_t count);
// 0, 4 on a short read or write, 0A2h when the header does not carry the handle.
uint16_t FILE_FREE(EMS_Handle handle);
// Closes the file, then deletes it by name.
void CLOSE_FILE(void);

// Thin wrappers over DOS (INT 21h).
uint16_t CL_FOPEN(EMS_FarPtr name);  // find first; open read/write, or create: handle, 0 on failure
uint16_t CL_FCLOSE(uint16_t handle);                                    // 0, or the DOS error code
uint16_t CL_FREAD(uint16_t handle, uint16_t count, EMS_FarPtr buffer);  // bytes read, 0 on failure
uint16_t CL_FWRITE(uint16_t handle, uint16_t count,
                   EMS_FarPtr buffer);  // bytes written, or the DOS error code
// Method 0 from the start, 1 from the current position (signed offset), 2 from
// the end: the new position, or 0FFFFFFFFh on failure.
uint32_t CL_FSEEK(uint16_t handle, uint32_t position, uint16_t method);
uint32_t KB_TO_BYTE(uint16_t kb);

}  // extern "C"
