// A machine for the library's tests: DOS on a fresh temporary directory, the
// XMS driver behind a recorder that notes every function number it is called
// with, the library reset to its initial state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EXT_DOS/ext_dos.h"
#include "EXT_DOS/library_state.h"
#include "kf/test_files.h"
#include "machine/fake_terminal.h"
#include "machine/machine_setup.h"
#include "machine/temp_directory.h"

namespace ext_dos_test {

inline const std::string kSwapHostName = "(▒▒)(╫╫).&&&";

// A call is noted first, then answered by the first match among fail_with, answer_with and the
// inner driver, so a function listed in both maps fails.
class RecordingDriver : public machine::FarCallTarget {
public:
    explicit RecordingDriver(machine::FarCallTarget* inner) : inner_(inner) {}
    void call(machine::Registers& regs) override {
        functions.push_back(regs.ah());
        auto failing = fail_with.find(regs.ah());
        if (failing != fail_with.end()) {
            // The driver never sees a refused call, so its own state, such as the A20 line, stays
            // as it was.
            regs.ax = 0;
            regs.set_bl(failing->second);
            return;
        }
        auto answer = answer_with.find(regs.ah());
        if (answer != answer_with.end()) {
            answer->second(regs);
            return;
        }
        // Without an inner driver the registers go back unchanged.
        if (inner_)
            inner_->call(regs);
    }
    bool Saw(uint8_t function) const {
        for (uint8_t f : functions) {
            if (f == function)
                return true;
        }
        return false;
    }
    std::vector<uint8_t> functions;
    // Functions answered with AX = 0 and this error code instead of the driver's answer.
    std::map<uint8_t, uint8_t> fail_with;
    // Functions answered by these instead of the driver.
    std::map<uint8_t, std::function<void(machine::Registers&)>> answer_with;

private:
    // Not owned: it points into the machine, so Boot makes a new recorder for each machine it
    // builds.
    machine::FarCallTarget* inner_;
};

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(machine::Settings{}); }
    void TearDown() override { machine::InstallPc(nullptr); }

    // (Re)starts the machine with these settings; the directory stays.
    void Boot(const machine::Settings& settings) {
        // The installed PC is a plain pointer into computer, so it is taken out before computer is
        // destroyed.
        machine::InstallPc(nullptr);
        computer.reset();
        auto built = machine::Machine::Build(settings, terminal, dir.str());
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<machine::Machine>>(built));
        computer = std::move(std::get<std::unique_ptr<machine::Machine>>(built));
        // Made even when the machine has no driver, so tests can still read the recorded
        // functions.
        recorder = std::make_unique<RecordingDriver>(computer->Driver());
        if (computer->Driver())
            computer->ThePc().AttachFarTarget(machine::kXmsEntry, *recorder);
        machine::InstallPc(&computer->ThePc());
        // The driver entry and file handle kept from the previous machine mean nothing on this
        // one.
        ext_dos::ResetLibrary();
    }
    // Changes start from default settings, not from those of the last boot. A plain function
    // pointer takes only lambdas without captures.
    void BootWith(void (*change)(machine::Settings&)) {
        machine::Settings s;
        change(s);
        Boot(s);
    }

    machine::Memory& Mem() { return computer->ThePc().Mem(); }
    const machine::DosCallCounts& DosCalls() {
        return computer->ThePc().DosServices().CallCounts();
    }

    std::filesystem::path SwapPath() const { return dir.path() / kSwapHostName; }
    bool SwapFileExists() const { return std::filesystem::exists(SwapPath()); }
    std::string SwapBytes() const { return kf::test::ReadFile(SwapPath()); }
    void WriteSwapBytes(const std::string& bytes) const {
        std::ofstream(SwapPath(), std::ios::binary) << bytes;
    }

    // The address is made linear once and then counted up, so a run may cross the segment's end
    // without wrapping. The step 7 is odd, so the pattern repeats only after 256 bytes: seed 11h
    // gives 11h, 18h, 1Fh.
    void Fill(EMS_FarPtr at, size_t n, uint8_t seed) {
        uint32_t linear = machine::FarPtr::unpack(at).linear();
        for (size_t i = 0; i < n; ++i) Mem().write8(linear + uint32_t(i), uint8_t(seed + i * 7));
    }
    std::string Bytes(EMS_FarPtr at, size_t n) {
        uint32_t linear = machine::FarPtr::unpack(at).linear();
        std::string s;
        for (size_t i = 0; i < n; ++i) s += char(Mem().read8(linear + uint32_t(i)));
        return s;
    }

    // Declared before computer, so the directory and the terminal it was built on outlive it.
    machine::TempDirectory dir;
    machine::FakeTerminal terminal;
    std::unique_ptr<machine::Machine> computer;
    std::unique_ptr<RecordingDriver> recorder;
};

// An 8-byte header as the file holds it.
inline std::string Header(uint8_t mark, uint8_t in_use, uint32_t value, uint16_t size) {
    // Numbers are stored low byte first: Header(0x4D, 1, 0x80000008, 4) gives 4D 01 08 00 00 80 04
    // 00.
    std::string h;
    h += char(mark);
    h += char(in_use);
    for (int i = 0; i < 4; ++i) h += char(uint8_t(value >> (8 * i)));
    h += char(uint8_t(size));
    h += char(uint8_t(size >> 8));
    return h;
}

}  // namespace ext_dos_test
