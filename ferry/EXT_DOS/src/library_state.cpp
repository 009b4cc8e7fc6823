/*
 * Holds the library's variables and puts its initial constants into the emulated PC's conventional
 * memory on first use. Code that needs an address there goes through DataAddress, which compares
 * the installed PC's serial number with the last one loaded and copies the constants when they
 * differ. A newly installed PC therefore gets its own copy, while ResetLibrary forgets the serial
 * so that the next call copies again.
 */
#include "EXT_DOS/library_state.h"

#include <cstring>

#include "machine/pc.h"

extern "C" {
uint32_t Addres_Line = 0;
uint8_t EMS_Error = 0;
uint16_t Flag_A20 = 0xFFFF;
uint16_t Total_EXT = 0;
struct EMM_Move EMM_Struct = {0, 0, 0, 0, 0};
uint8_t Block_Lock_Count = 0;
uint8_t Num_Free_Hand_Left = 0;
uint16_t Block_Size = 0;
uint16_t Internal_Rever = 0;
uint16_t HMA_Exist = 0;

const char EXT_DOS_Ident[] =
    "(EXT_DOS - extended memory blocks for real-mode DOS programs, with a swap file "
    "when the driver has no room. All rights reserved. Release 1.00)";
}

namespace ext_dos {

volatile std::sig_atomic_t swap_file_held = 0;

namespace {
HiddenState hidden;
uint64_t loaded_serial = 0;  // the PC whose data segment holds our initial contents

void LoadDataSegment(machine::Memory& memory) {
    // A real-mode segment counts 16-byte units: 2000h starts at linear 20000h, so the file name
    // lies at 20100h.
    uint32_t base = uint32_t(kDataSegment) * 16;
    for (size_t i = 0; i < sizeof EXT_DOS_Ident; ++i) {
        memory.write8(base + kIdentOffset + uint32_t(i), uint8_t(EXT_DOS_Ident[i]));
    }
    for (size_t i = 0; i < sizeof kSwapFileName; ++i) {
        memory.write8(base + kFileNameOffset + uint32_t(i), kSwapFileName[i]);
    }
    for (size_t i = 0; i < sizeof kFirstTerminalHeader; ++i) {
        memory.write8(base + kHeaderBufferOffset + uint32_t(i), kFirstTerminalHeader[i]);
    }
    for (uint32_t i = 0; i < sizeof(EMM_Move); ++i) memory.write8(base + kMoveStructOffset + i, 0);
}
}  // namespace

static_assert(sizeof(EMM_Move) == 16, "the XMS move structure is 16 packed bytes");
// The text and its closing zero must end before the file name, which is loaded after it and would
// overwrite its tail.
static_assert(sizeof EXT_DOS_Ident <= kFileNameOffset - kIdentOffset);

HiddenState& Hidden() {
    return hidden;
}

uint32_t DataAddress(uint16_t offset) {
    machine::Pc* pc = machine::InstalledPc();
    // Loading once per PC matters: a second copy would wipe a header stored in the buffer but not
    // yet written.
    if (pc && pc->Serial() != loaded_serial) {
        LoadDataSegment(pc->Mem());
        loaded_serial = pc->Serial();
    }
    return uint32_t(kDataSegment) * 16 + offset;
}

void ResetLibrary() {
    Addres_Line = 0;
    EMS_Error = 0;
    Flag_A20 = 0xFFFF;
    Total_EXT = 0;
    EMM_Struct = EMM_Move{0, 0, 0, 0, 0};
    Block_Lock_Count = 0;
    Num_Free_Hand_Left = 0;
    Block_Size = 0;
    Internal_Rever = 0;
    HMA_Exist = 0;
    hidden = HiddenState{};
    swap_file_held = 0;
    loaded_serial = 0;
}

}  // namespace ext_dos
