// The EXT_DOS interface over the XMS driver, with the swap file as fallback.
#include "EXT_DOS/ext_dos.h"

#include "EXT_DOS/library_state.h"
#include "EXT_DOS/swap_file.h"
#include "machine/pc.h"

using ext_dos::Hidden;
using machine::Registers;

namespace {

// A far call to the driver entry with the function number in AH.
Registers Xms(uint8_t function, Registers in = {}) {
    in.set_ah(function);
    machine::CallFar(machine::FarPtr::unpack(Hidden().driver_entry), in);
    return in;
}

Registers WithHandle(EMS_Handle handle) {
    Registers r;
    r.dx = uint16_t(handle);
    return r;
}

// 0 when the driver answered AX = 1, else its error code.
uint16_t Outcome(const Registers& r) {
    return r.ax == 1 ? 0 : r.bl();
}

bool IsSwapBlock(EMS_Handle handle) {
    return (handle & EMS_SWAP_BIT) != 0;
}

// A block in the swap file. Its size field is 16 bits, so 64 KB and more
// cannot be described there and are refused.
EMS_Handle SwapFileBlock(uint16_t kb) {
    if (kb >= 64) {
        EMS_Error = 4;
        return 0;
    }
    return ALLOC_OF_FILE(uint16_t(KB_TO_BYTE(kb)));
}

uint16_t Transfer(bool to_block, EMS_Handle handle, EMS_FarPtr buffer, uint32_t count) {
    if (count & 1)
        ++count;  // every transfer moves an even number of bytes
    if (IsSwapBlock(handle)) {
        uint32_t position = handle & ~uint32_t(EMS_SWAP_BIT);
        return to_block ? SEND_TO_FILE(position, buffer, uint16_t(count))
                        : SEND_FROM_FILE(position, buffer, uint16_t(count));
    }
    EMM_Struct.Length = count;
    if (to_block) {
        EMM_Struct.SourceHandle = 0;
        EMM_Struct.SourceOffset = buffer;  // offset word, then segment word
        EMM_Struct.DestHandle = uint16_t(handle);
        EMM_Struct.DestOffset = 0;
    } else {
        EMM_Struct.SourceHandle = uint16_t(handle);
        EMM_Struct.SourceOffset = 0;
        EMM_Struct.DestHandle = 0;
        EMM_Struct.DestOffset = buffer;
    }
    // The driver reads the structure at DS:SI, in the library's data segment.
    uint32_t at = ext_dos::DataAddress(ext_dos::kMoveStructOffset);
    machine::Memory& mem = machine::InstalledPc()->Mem();
    mem.write32(at + 0, EMM_Struct.Length);
    mem.write16(at + 4, EMM_Struct.SourceHandle);
    mem.write32(at + 6, EMM_Struct.SourceOffset);
    mem.write16(at + 10, EMM_Struct.DestHandle);
    mem.write32(at + 12, EMM_Struct.DestOffset);
    Registers r;
    r.ds = ext_dos::kDataSegment;
    r.si = ext_dos::kMoveStructOffset;
    return Outcome(Xms(0x0B, r));
}

}  // namespace

extern "C" {

uint16_t Check_Dos(void) {
    Registers r;
    r.ax = 0x3306;
    machine::Int86(0x21, r);
    if (!r.carry)
        return 0;
    Hidden().swap_only = ext_dos::kSwapOnly;
    return r.ax;
}

uint16_t Check_XMS(void) {
    Registers r;
    r.ax = 0x4300;
    machine::Int86(0x2F, r);
    if (r.al() != 0x80)
        return 1;
    r = Registers{};
    r.ax = 0x4310;
    machine::Int86(0x2F, r);
    Hidden().driver_entry = machine::FarPtr{r.es, r.bx}.packed();
    return 0;
}

uint16_t Enable_A20(void) {
    if (Xms(0x07).ax == 1)
        Flag_A20 = 1;  // A20 was already on
    Registers global = Xms(0x03);
    if (global.ax != 1)
        return global.bl();
    Registers local = Xms(0x05);
    if (local.ax == 0)
        return local.bl();
    return 0;
}

uint16_t EMS_Open(void) {
    Check_Dos();  // its result is not looked at; a failure means swap file only
    if (Check_XMS() != 0)
        return 1;
    if (uint16_t code = Enable_A20())
        return code;
    return OPEN_FILE();
}

uint16_t EMS_Close(void) {
    CLOSE_FILE();
    Xms(0x06);  // local disable; the answer is not looked at
    if (Flag_A20 != 0)
        return 0;
    return Outcome(Xms(0x04));
}

uint16_t Get_Free_Size(void) {
    Registers r = Xms(0x08);
    EMS_Error = r.bl();
    Total_EXT = r.dx;
    return r.dx != 0 ? r.ax : 0;
}

EMS_Handle EMS_Alloc(uint16_t kb) {
    if (Hidden().swap_only == ext_dos::kSwapOnly)
        return SwapFileBlock(kb);
    if (Get_Free_Size() < kb)
        return SwapFileBlock(kb);
    Registers r = Xms(0x09, WithHandle(kb));
    if (r.ax == 1)
        return r.dx;
    EMS_Error = r.bl();
    return 0;
}

uint16_t EMS_Realloc(EMS_Handle handle, uint16_t kb) {
    Registers r = WithHandle(handle);
    r.bx = kb;
    return Outcome(Xms(0x0F, r));
}

uint16_t EMS_Free(EMS_Handle handle) {
    if (IsSwapBlock(handle))
        return FILE_FREE(handle);
    return Outcome(Xms(0x0A, WithHandle(handle)));
}

uint16_t EMS_Lock(EMS_Handle handle) {
    Registers r = Xms(0x0C, WithHandle(handle));
    if (r.ax != 1)
        return r.bl();
    Addres_Line = (uint32_t(r.dx) << 16) | r.bx;
    return 0;
}

uint16_t EMS_Unlock(EMS_Handle handle) {
    return Outcome(Xms(0x0D, WithHandle(handle)));
}

uint16_t Send_To_Ext(EMS_Handle handle, EMS_FarPtr source, uint32_t count) {
    return Transfer(true, handle, source, count);
}

uint16_t Send_To_Mem(EMS_Handle handle, EMS_FarPtr destination, uint32_t count) {
    return Transfer(false, handle, destination, count);
}

uint16_t Get_Handle_Info(EMS_Handle handle) {
    Registers r = Xms(0x0E, WithHandle(handle));
    if (r.ax != 1)
        return r.bl();
    Block_Lock_Count = r.bh();
    Num_Free_Hand_Left = r.bl();
    Block_Size = r.dx;
    return 0;
}

uint16_t Get_XMS_Ver(void) {
    Registers r = Xms(0x00);
    Internal_Rever = r.bx;
    HMA_Exist = r.dx;
    return r.ax;
}

}  // extern "C"
