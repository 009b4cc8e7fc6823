// The emulated PC: its megabyte of memory, the console and DOS, the
// multiplex interrupt and the targets of far calls (the XMS driver's entry).
// A program installs one PC; the free functions Int86 and CallFar reach it,
// as a real-mode program reaches its interrupts and the driver entry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "machine/console.h"
#include "machine/dos.h"
#include "machine/far_call.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace machine {

struct PcOptions {
    DosOptions dos;
    OutputCodepage codepage = OutputCodepage::kUtf8;
};

class Pc {
public:
    Pc(HostTerminal& terminal, PcOptions options);
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Memory& Mem() { return *memory_; }
    Console& Con() { return console_; }
    Dos& DosServices() { return dos_; }
    // Distinguishes this PC from any other made in the same process.
    uint64_t Serial() const { return serial_; }

    // INT 21h (DOS) and INT 2Fh (multiplex); other interrupts do nothing.
    void Interrupt(uint8_t number, Registers& regs);
    // Far call to a registered target; false (registers untouched) when
    // nothing is registered at that address.
    bool FarCall(FarPtr entry, Registers& regs);

    // INT 2Fh goes to this handler; without one, AL comes back unchanged.
    void SetMultiplexHandler(std::function<void(Registers&)> handler);
    void AttachFarTarget(FarPtr entry, FarCallTarget& target);

private:
    std::unique_ptr<Memory> memory_;
    Console console_;
    Dos dos_;
    std::function<void(Registers&)> multiplex_;
    std::map<uint32_t, FarCallTarget*> far_targets_;  // by linear address
    uint64_t serial_;
};

// The PC the running program uses (nullptr: none installed).
void InstallPc(Pc* pc);
Pc* InstalledPc();

// INT n on the installed PC. Without a PC: carry set, AX = 1.
void Int86(uint8_t number, Registers& regs);
// Far call on the installed PC; without a PC or a target: registers untouched.
void CallFar(FarPtr entry, Registers& regs);

}  // namespace machine
