// DOS services (INT 21h) of the emulated PC at register level: CF clear on
// success, CF set with the DOS error code in AX on failure. Files are the
// host's files in one directory (the current directory); DOS names are code
// page 866 bytes and become UTF-8 host names. Files are opened without
// following a symbolic link and refused (access denied) unless they are
// regular files. Handles 0 to 4 are the standard devices; files get 5 to 19.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "machine/console.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace machine {

namespace dos_error {
constexpr uint16_t kInvalidFunction = 0x01;
constexpr uint16_t kFileNotFound = 0x02;
constexpr uint16_t kPathNotFound = 0x03;
constexpr uint16_t kTooManyOpenFiles = 0x04;
constexpr uint16_t kAccessDenied = 0x05;
constexpr uint16_t kInvalidHandle = 0x06;
constexpr uint16_t kInvalidAccessCode = 0x0C;
constexpr uint16_t kNoMoreFiles = 0x12;
}  // namespace dos_error

struct DosOptions {
    // The version call 3306h answers carry set, AX = 1 (as some DOS versions do).
    bool version_call_fails = false;
    // The host directory that is the current directory of the current drive.
    std::string directory = ".";
    // The program's PSP; the disk transfer area starts at PSP:0080h.
    uint16_t psp_segment = 0x1000;
};

// Counts of the file calls made, for measurements.
struct DosCallCounts {
    uint64_t reads = 0;
    uint64_t writes = 0;
    uint64_t seeks = 0;
};

class Dos {
public:
    static constexpr int kHandleCount = 20;
    static constexpr int kFirstFileHandle = 5;

    Dos(Memory& memory, Console& console, DosOptions options);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // False when the directory could not be opened; every file call then fails.
    bool Ready() const { return directory_fd_ >= 0; }

    void Int21(Registers& regs);

    FarPtr TransferArea() const { return dta_; }
    const DosCallCounts& CallCounts() const { return counts_; }

private:
    struct OpenFile {
        int fd = -1;
        uint8_t access = 0;     // 0 read, 1 write, 2 read/write
        uint32_t position = 0;  // DOS keeps it in 32 bits; at 2 GB and above I/O fails
    };

    void Version(Registers& regs);
    void Create(Registers& regs);
    void Open(Registers& regs);
    void Close(Registers& regs);
    void Read(Registers& regs);
    void Write(Registers& regs);
    void Delete(Registers& regs);
    void Seek(Registers& regs);
    void FindFirst(Registers& regs);
    void FindNext(Registers& regs);
    void FindFrom(Registers& regs, uint16_t start_index);
    void ReadKey(Registers& regs);

    // The host name for the DOS name at DS:DX, or nullopt with the DOS error.
    std::optional<std::string> HostName(const Registers& regs, uint16_t& error) const;
    int FreeHandle() const;
    OpenFile* FileOf(uint16_t handle);
    int OpenRegularFile(const std::string& name, int flags, unsigned mode, uint16_t& error) const;

    Memory& memory_;
    Console& console_;
    DosOptions options_;
    int directory_fd_ = -1;
    FarPtr dta_;
    std::array<OpenFile, kHandleCount> files_{};
    DosCallCounts counts_;
    std::optional<uint8_t> pending_scan_code_;
};

}  // namespace machine
