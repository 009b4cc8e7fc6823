/*
 * Joins memory, console and DOS into one Pc and routes interrupts and far calls to their handlers.
 * The free functions Int86 and CallFar reach whichever Pc InstallPc last named; that pointer is
 * not owned and must be cleared before the Pc dies.
 */
#include "machine/pc.h"

#include <atomic>

namespace machine {
namespace {
std::atomic<uint64_t> next_serial{1};
Pc* installed = nullptr;
}  // namespace

Pc::Pc(HostTerminal& terminal, PcOptions options)
    : memory_(std::make_unique<Memory>()),
      console_(*memory_, terminal, options.codepage),
      dos_(*memory_, console_, std::move(options.dos)),
      serial_(next_serial++) {
    // BIOS data area: colour text mode 3 with 80 columns; a blank screen.
    memory_->write8(0x449, 0x03);
    memory_->write16(0x44A, 80);
    for (uint32_t i = 0; i < Memory::kTextScreenBytes; i += 2) {
        memory_->write8(Memory::kTextScreen + i, ' ');
        memory_->write8(Memory::kTextScreen + i + 1, TextScreen::kBlankAttribute);
    }
}

void Pc::Interrupt(uint8_t number, Registers& regs) {
    // Other interrupts, and 2Fh without a handler, leave the registers as they were.
    if (number == 0x21) {
        dos_.Int21(regs);
    } else if (number == 0x2F && multiplex_) {
        multiplex_(regs);
    }
}

bool Pc::FarCall(FarPtr entry, Registers& regs) {
    // Looked up by linear address, so 1000:0010 and 1001:0000 both find a target attached at
    // 10010h.
    auto it = far_targets_.find(entry.linear());
    if (it == far_targets_.end())
        return false;
    it->second->call(regs);
    return true;
}

void Pc::SetMultiplexHandler(std::function<void(Registers&)> handler) {
    multiplex_ = std::move(handler);
}

void Pc::AttachFarTarget(FarPtr entry, FarCallTarget& target) {
    far_targets_[entry.linear()] = &target;
}

void InstallPc(Pc* pc) {
    installed = pc;
}
Pc* InstalledPc() {
    return installed;
}

void Int86(uint8_t number, Registers& regs) {
    // With no Pc the call fails with carry and AX = 1, whereas CallFar leaves the registers
    // untouched.
    if (!installed) {
        regs.carry = true;
        regs.ax = 1;
        return;
    }
    installed->Interrupt(number, regs);
}

void CallFar(FarPtr entry, Registers& regs) {
    if (installed)
        installed->FarCall(entry, regs);
}

}  // namespace machine
