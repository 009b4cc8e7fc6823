// The swap file's thin wrappers over DOS INT 21h.
#include "EXT_DOS/library_state.h"
#include "EXT_DOS/swap_file.h"
#include "machine/pc.h"

using machine::Registers;

namespace {
Registers WithBuffer(uint8_t function, EMS_FarPtr buffer) {
    Registers r;
    r.set_ah(function);
    r.ds = uint16_t(buffer >> 16);
    r.dx = uint16_t(buffer);
    return r;
}
}  // namespace

extern "C" {

uint16_t CL_FOPEN(EMS_FarPtr name) {
    Registers find = WithBuffer(0x4E, name);
    find.cx = 0;  // normal files
    machine::Int86(0x21, find);
    // Create (3Ch) would cut an existing file to nothing, so it is used only when the find fails.
    // A file already there is opened with its bytes intact.
    Registers r = WithBuffer(find.carry ? 0x3C : 0x3D, name);
    if (find.carry) {
        r.cx = 0;  // create with normal attributes
    } else {
        r.set_al(2);  // open for reading and writing
    }
    machine::Int86(0x21, r);
    if (r.carry)
        return 0;
    // Written only on success. OPEN_FILE reads it after a failed header write to decide whether
    // the file is its own to delete.
    ext_dos::Hidden().file_created = find.carry ? 1 : 0;
    return r.ax;
}

uint16_t CL_FCLOSE(uint16_t handle) {
    Registers r;
    r.set_ah(0x3E);
    r.bx = handle;
    machine::Int86(0x21, r);
    return r.carry ? r.ax : 0;
}

uint16_t CL_FREAD(uint16_t handle, uint16_t count, EMS_FarPtr buffer) {
    Registers r = WithBuffer(0x3F, buffer);
    r.bx = handle;
    r.cx = count;
    machine::Int86(0x21, r);
    // End of file and a DOS error both give 0, so callers compare the result with the count they
    // asked for.
    return r.carry ? 0 : r.ax;
}

uint16_t CL_FWRITE(uint16_t handle, uint16_t count, EMS_FarPtr buffer) {
    Registers r = WithBuffer(0x40, buffer);
    r.bx = handle;
    r.cx = count;
    machine::Int86(0x21, r);
    return r.ax;  // bytes written, or the error code when carry is set
}

uint32_t CL_FSEEK(uint16_t handle, uint32_t position, uint16_t method) {
    Registers r;
    r.set_ah(0x42);
    r.set_al(uint8_t(method));
    r.bx = handle;
    // CX:DX takes the offset as a signed pair: 0FFFFFFF8h becomes FFFFh:FFF8h, which with method 1
    // steps back over an 8-byte header.
    r.cx = uint16_t(position >> 16);
    r.dx = uint16_t(position);
    machine::Int86(0x21, r);
    if (r.carry)
        return 0xFFFFFFFFu;
    return (uint32_t(r.dx) << 16) | r.ax;
}

uint32_t KB_TO_BYTE(uint16_t kb) {
    // Widened before multiplying: 64 KB gives 65536, which 16 bits would turn into 0.
    return uint32_t(kb) * 1024u;
}

}  // extern "C"
