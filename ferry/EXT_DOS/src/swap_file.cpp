// The swap file: opening, first-fit allocation, transfers and freeing.
#include "EXT_DOS/swap_file.h"

#include "EXT_DOS/library_state.h"
#include "machine/pc.h"

using ext_dos::DataAddress;
using ext_dos::Hidden;
using ext_dos::kHeaderBuffer;
using ext_dos::kHeaderBufferOffset;

namespace {

constexpr uint8_t kBlockMark = 0x4D;
constexpr uint8_t kTerminalMark = 0x5A;
constexpr uint32_t kHeaderBytes = 8;
constexpr uint32_t kBack8 = 0xFFFFFFF8u;  // -8 as a signed 32-bit offset
// Data positions must stay below bit 31, which marks a swap-file handle.
constexpr uint32_t kPositionLimit = EMS_SWAP_BIT;

machine::Memory& Mem() {
    return machine::InstalledPc()->Mem();
}

struct Header {
    uint8_t mark;
    uint8_t in_use;
    uint32_t value;
    uint16_t size;
};

Header LoadHeader() {
    uint32_t at = DataAddress(kHeaderBufferOffset);
    return Header{Mem().read8(at), Mem().read8(at + 1), Mem().read32(at + 2), Mem().read16(at + 6)};
}

void StoreHeader(const Header& h) {
    uint32_t at = DataAddress(kHeaderBufferOffset);
    Mem().write8(at, h.mark);
    Mem().write8(at + 1, h.in_use);
    Mem().write32(at + 2, h.value);
    Mem().write16(at + 6, h.size);
}

bool ReadHeader() {
    return CL_FREAD(Hidden().swap_file, 8, kHeaderBuffer) == kHeaderBytes;
}
bool WriteHeader() {
    return CL_FWRITE(Hidden().swap_file, 8, kHeaderBuffer) == kHeaderBytes;
}

EMS_Handle FailAllocation() {
    EMS_Error = 4;
    return 0;
}

// One DOS write whose failure cannot be mistaken for a byte count (the
// wrapper returns either, and an error code can equal an even count).
bool WriteExactly(uint16_t handle, uint16_t count, EMS_FarPtr buffer) {
    machine::Registers r;
    r.set_ah(0x40);
    r.bx = handle;
    r.cx = count;
    r.ds = uint16_t(buffer >> 16);
    r.dx = uint16_t(buffer);
    machine::Int86(0x21, r);
    return !r.carry && r.ax == count;
}

// DOS 41h on the swap file's name.
void DeleteSwapFile() {
    machine::Registers r;
    r.set_ah(0x41);
    r.ds = ext_dos::kDataSegment;
    r.dx = ext_dos::kFileNameOffset;
    machine::Int86(0x21, r);
}

}  // namespace

extern "C" {

uint16_t OPEN_FILE(void) {
    DataAddress(0);
    uint16_t handle = CL_FOPEN(ext_dos::kFileName);
    if (handle == 0)
        return 4;
    Hidden().swap_file = handle;
    ext_dos::swap_file_held = 1;
    // The first terminal header at position 0: an old file's chain is dropped.
    uint32_t at = DataAddress(kHeaderBufferOffset);
    for (uint32_t i = 0; i < kHeaderBytes; ++i) {
        Mem().write8(at + i, ext_dos::kFirstTerminalHeader[i]);
    }
    uint16_t written = CL_FWRITE(handle, 8, kHeaderBuffer);
    if (written == kHeaderBytes)
        return 0;
    // The library stays closed: a file made just now goes again (a full disk
    // must not keep an empty swap file), an old one is left as it was found.
    CL_FCLOSE(handle);
    Hidden().swap_file = 0;
    if (Hidden().file_created)
        DeleteSwapFile();
    ext_dos::swap_file_held = 0;
    return written != 0 ? written : 4;  // nothing written is a failure too
}

EMS_Handle ALLOC_OF_FILE(uint16_t size) {
    DataAddress(0);  // the header buffer must hold our data before DOS reads into it
    auto& state = Hidden();
    state.scratch = size;
    uint16_t file = state.swap_file;
    if (CL_FSEEK(file, 0, 0) != 0)
        return FailAllocation();
    uint32_t position = 0;  // of the header about to be read
    for (;;) {
        if (!ReadHeader())
            return FailAllocation();
        Header h = LoadHeader();
        uint32_t data = position + kHeaderBytes;
        if (h.mark == kTerminalMark) {
            // Append: this header becomes the block's, a new terminal follows the data.
            if (h.value != data || data + size + kHeaderBytes >= kPositionLimit) {
                return FailAllocation();  // a damaged chain, or the handle bit would be hit
            }
            EMS_Handle handle = data | EMS_SWAP_BIT;
            if (CL_FSEEK(file, kBack8, 1) == 0xFFFFFFFFu)
                return FailAllocation();
            StoreHeader(Header{kBlockMark, 1, handle, size});
            if (!WriteHeader())
                return FailAllocation();
            if (CL_FSEEK(file, size, 1) == 0xFFFFFFFFu)
                return FailAllocation();
            uint32_t next = data + size;
            StoreHeader(Header{kTerminalMark, 0, next + kHeaderBytes, 0});
            if (!WriteHeader()) {
                // No room after the data (a full disk): the chain must still
                // end here, or no later allocation could get past this block.
                StoreHeader(h);
                if (CL_FSEEK(file, position, 0) == position)
                    WriteHeader();
                return FailAllocation();
            }
            return handle;
        }
        if (h.mark != kBlockMark)
            return FailAllocation();  // neither a block nor the terminal: damage
        if (h.in_use != 1 && h.size >= size) {
            // First fit: the free block is taken whole, under its own handle.
            if (h.value != (data | EMS_SWAP_BIT))
                return FailAllocation();
            h.in_use = 1;
            StoreHeader(h);
            if (CL_FSEEK(file, kBack8, 1) == 0xFFFFFFFFu)
                return FailAllocation();
            if (!WriteHeader())
                return FailAllocation();
            return h.value;
        }
        if (CL_FSEEK(file, h.size, 1) == 0xFFFFFFFFu)
            return FailAllocation();
        position = data + h.size;
        if (position >= kPositionLimit)
            return FailAllocation();
    }
}

uint16_t SEND_TO_FILE(uint32_t position, EMS_FarPtr buffer, uint16_t count) {
    if (count == 0)
        return 0;  // a zero-length DOS write would cut the file
    uint16_t file = Hidden().swap_file;
    if (CL_FSEEK(file, position, 0) != position)
        return 4;
    return WriteExactly(file, count, buffer) ? 0 : 4;
}

uint16_t SEND_FROM_FILE(uint32_t position, EMS_FarPtr buffer, uint16_t count) {
    if (count == 0)
        return 0;
    uint16_t file = Hidden().swap_file;
    if (CL_FSEEK(file, position, 0) != position)
        return 4;
    return CL_FREAD(file, count, buffer) == count ? 0 : 4;
}

uint16_t FILE_FREE(EMS_Handle handle) {
    DataAddress(0);
    auto& state = Hidden();
    state.scratch = handle;
    uint16_t file = state.swap_file;
    uint32_t data = handle & ~uint32_t(EMS_SWAP_BIT);
    // A position below 8 seeks before the start; the read then comes up short.
    CL_FSEEK(file, data - kHeaderBytes, 0);
    if (!ReadHeader())
        return 4;
    Header h = LoadHeader();
    if (h.mark != kBlockMark || h.value != (handle | EMS_SWAP_BIT))
        return 0xA2;  // no block header of this handle
    h.in_use = 0;
    StoreHeader(h);
    CL_FSEEK(file, kBack8, 1);
    return WriteHeader() ? 0 : 4;
}

void CLOSE_FILE(void) {
    DataAddress(0);
    CL_FCLOSE(Hidden().swap_file);
    DeleteSwapFile();
    ext_dos::swap_file_held = 0;
}

}  // extern "C"
