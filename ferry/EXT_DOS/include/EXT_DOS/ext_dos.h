// EXT_DOS: numbered blocks of memory outside the first megabyte for a
// real-mode program. Blocks live in extended memory, reached through the XMS
// driver; when the driver has no free block large enough, or when the DOS
// version call failed at open, a block is made in a swap file instead. Both
// kinds are used through the same calls.
//
// Calling convention: C (arguments right to left, removed by the caller),
// 16-bit results in AX, 32-bit results in DX:AX. An error result has the code
// in its low byte and 0 in its high byte: 1 no XMS driver, 4 a swap-file
// transfer came up short or no swap-file block could be made, 0A2h a swap-file
// handle whose header does not carry it; 80h and up are the XMS driver's codes,
// passed through unchanged.
//
// Calling order: EMS_Open first; every other function except Check_Dos and
// Check_XMS needs the driver entry found by a successful EMS_Open (or
// Check_XMS). EMS_Close last, after a successful EMS_Open and after freeing
// the blocks: it does not free extended-memory blocks still allocated.
#pragma once

#include <cstdint>

extern "C" {

// A block: 0 none; bit 31 clear: an extended-memory block, the low 16 bits
// are the driver's handle (bits 16 to 30 zero); bit 31 set: a swap-file block,
// bits 0 to 30 are the file position of its first data byte.
typedef uint32_t EMS_Handle;
#define EMS_SWAP_BIT 0x80000000UL

// A real-mode far pointer: segment in the high word, offset in the low word.
typedef uint32_t EMS_FarPtr;
#define EMS_MK_FP(segment, offset) ((EMS_FarPtr)(((uint32_t)(segment) << 16) | (uint16_t)(offset)))

#pragma pack(push, 1)
// The XMS move structure (function 0Bh). For handle 0 the offset is a
// real-mode pointer: offset word, then segment word.
struct EMM_Move {
    uint32_t Length;
    uint16_t SourceHandle;
    uint32_t SourceOffset;
    uint16_t DestHandle;
    uint32_t DestOffset;
};
#pragma pack(pop)

// Library state visible to callers; several functions return their details here.
extern uint32_t Addres_Line;        // linear address from the last successful EMS_Lock
extern uint8_t EMS_Error;           // left by Get_Free_Size and a failed EMS_Alloc
extern uint16_t Flag_A20;           // 1 when A20 was on at open; EMS_Close disables A20
                                    // globally only when this is 0 (initially 0FFFFh)
extern uint16_t Total_EXT;          // total free KB from the last Get_Free_Size
extern struct EMM_Move EMM_Struct;  // the move structure of the last transfer
extern uint8_t Block_Lock_Count;    // from the last Get_Handle_Info
extern uint8_t Num_Free_Hand_Left;  // from the last Get_Handle_Info
extern uint16_t Block_Size;         // KB, from the last Get_Handle_Info
extern uint16_t Internal_Rever;     // driver's internal revision, from Get_XMS_Ver
extern uint16_t HMA_Exist;          // driver's HMA flag, from Get_XMS_Ver

// The library's identification text (never displayed).
extern const char EXT_DOS_Ident[];

uint16_t EMS_Open(void);
uint16_t EMS_Close(void);
EMS_Handle EMS_Alloc(uint16_t kb);
uint16_t EMS_Realloc(EMS_Handle handle, uint16_t kb);  // extended-memory blocks only
uint16_t EMS_Free(EMS_Handle handle);
uint16_t EMS_Lock(EMS_Handle handle);    // extended-memory blocks only
uint16_t EMS_Unlock(EMS_Handle handle);  // extended-memory blocks only
// Transfers start at the block's first byte; an odd count is raised to even,
// and the caller's buffer must hold that many bytes.
uint16_t Send_To_Ext(EMS_Handle handle, EMS_FarPtr source, uint32_t count);
uint16_t Send_To_Mem(EMS_Handle handle, EMS_FarPtr destination, uint32_t count);
uint16_t Get_Handle_Info(EMS_Handle handle);  // extended-memory blocks only
uint16_t Get_XMS_Ver(void);
uint16_t Get_Free_Size(void);
uint16_t Check_Dos(void);
uint16_t Check_XMS(void);
uint16_t Enable_A20(void);

}  // extern "C"
