/*
 * Tests the PC on its own and then the whole machine built from settings. The Pc tests cover far
 * call dispatch, the globally installed PC behind Int86, and the initial screen. The Machine tests
 * go through Boot and then use interrupts and far calls as a program would, to show that settings
 * reach the XMS driver and the screen files.
 */
#include "machine/pc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "machine/fake_terminal.h"
#include "machine/machine_setup.h"
#include "machine/temp_directory.h"
#include "kf/test_files.h"

namespace machine {
namespace {

// Leaves a known value in AX, so a test can tell a call that arrived from one that did not.
class CountingTarget : public FarCallTarget {
public:
    void call(Registers& regs) override {
        ++calls;
        regs.ax = 0x1234;
    }
    int calls = 0;
};

TEST(Pc, FarCallsReachOnlyTheRegisteredAddress) {
    FakeTerminal terminal;
    Pc pc(terminal, PcOptions{});
    CountingTarget target;
    pc.AttachFarTarget(FarPtr{0x0F00, 0x0010}, target);
    Registers r;
    r.ax = 7;
    // Two bytes past the registered address is already a miss, and a miss returns false.
    EXPECT_FALSE(pc.FarCall(FarPtr{0x0F00, 0x0012}, r));
    EXPECT_EQ(r.ax, 7);  // nothing there: untouched
    EXPECT_TRUE(pc.FarCall(FarPtr{0x0F00, 0x0010}, r));
    EXPECT_EQ(r.ax, 0x1234);
    // Another pointer to the same linear address reaches the same code.
    EXPECT_TRUE(pc.FarCall(FarPtr{0x0F01, 0x0000}, r));
    EXPECT_EQ(target.calls, 2);
}

TEST(Pc, TheInstalledPcAnswersInterrupts) {
    FakeTerminal terminal;
    Pc pc(terminal, PcOptions{});
    Registers r;
    r.ax = 0x3306;
    // The installed PC is global state, so the test clears it first instead of relying on what ran
    // before.
    InstallPc(nullptr);
    Int86(0x21, r);
    EXPECT_TRUE(r.carry);  // no PC: every call fails
    InstallPc(&pc);
    r = Registers{};
    r.ax = 0x3306;
    Int86(0x21, r);
    EXPECT_FALSE(r.carry);
    // Function 3306h returns the major DOS version in BL.
    EXPECT_EQ(r.bl(), 5);
    // Without a multiplex handler INT 2Fh leaves AL alone.
    r = Registers{};
    r.ax = 0x4300;
    Int86(0x2F, r);
    // A driver would answer 80h in AL; the unchanged 0 means that none is installed.
    EXPECT_EQ(r.ax, 0x4300);
    // pc is a local object, so the global pointer must be cleared before it goes out of scope.
    InstallPc(nullptr);
}

TEST(Pc, StartsWithABlankColourTextScreen) {
    FakeTerminal terminal;
    Pc pc(terminal, PcOptions{});
    EXPECT_EQ(pc.Mem().read8(0x449), 0x03);  // text mode 3
    EXPECT_EQ(pc.Mem().read16(0x44A), 80);
    EXPECT_EQ(pc.Mem().read8(Memory::kTextScreen), ' ');
    // The screen is 80 * 25 cells of two bytes, 4000 in all, so offset 3999 is the attribute of
    // the last cell.
    EXPECT_EQ(pc.Mem().read8(Memory::kTextScreen + 3999), 0x07);
}

// For settings that must be accepted. If Build returns an error, the expectation fails and
// std::get then throws, which ends the test.
std::unique_ptr<Machine> Boot(const Settings& settings, FakeTerminal& terminal,
                              const TempDirectory& dir) {
    auto built = Machine::Build(settings, terminal, dir.str());
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<Machine>>(built));
    return std::move(std::get<std::unique_ptr<Machine>>(built));
}

TEST(Machine, MultiplexAnswersFollowTheDriverSetting) {
    TempDirectory dir;
    FakeTerminal terminal;
    auto with = Boot(Settings{}, terminal, dir);
    Registers check;
    check.ax = 0x4300;
    with->ThePc().Interrupt(0x2F, check);
    EXPECT_EQ(check.al(), 0x80);
    Registers entry;
    entry.ax = 0x4310;
    with->ThePc().Interrupt(0x2F, entry);
    // Function 4310h returns the driver's entry point in ES:BX; programs call that address for all
    // XMS functions.
    EXPECT_EQ((FarPtr{entry.es, entry.bx}), kXmsEntry);
    Registers version;
    version.set_ah(0x00);
    EXPECT_TRUE(with->ThePc().FarCall(kXmsEntry, version));
    // The version is in BCD: 0300h is 3.00.
    EXPECT_EQ(version.ax, 0x0300);

    Settings none;
    none.xms_installed = false;
    auto without = Boot(none, terminal, dir);
    EXPECT_EQ(without->Driver(), nullptr);
    Registers absent;
    absent.ax = 0x4300;
    without->ThePc().Interrupt(0x2F, absent);
    EXPECT_EQ(absent.ax, 0x4300);
    Registers no_entry;
    EXPECT_FALSE(without->ThePc().FarCall(kXmsEntry, no_entry));
}

TEST(Machine, DriverSettingsReachTheDriver) {
    TempDirectory dir;
    FakeTerminal terminal;
    Settings s;
    s.xms_kb = 100;
    s.xms_handles = 1;
    s.a20_on = true;
    auto m = Boot(s, terminal, dir);
    Registers free_memory;
    free_memory.set_ah(0x08);
    m->ThePc().FarCall(kXmsEntry, free_memory);
    // Function 08h returns the total free memory in DX, here the whole pool.
    EXPECT_EQ(free_memory.dx, 100);
    Registers a20;
    a20.set_ah(0x07);
    m->ThePc().FarCall(kXmsEntry, a20);
    EXPECT_EQ(a20.ax, 1);
    Registers first;
    first.set_ah(0x09);
    first.dx = 1;
    m->ThePc().FarCall(kXmsEntry, first);
    EXPECT_EQ(first.ax, 1);
    Registers second;
    second.set_ah(0x09);
    second.dx = 1;
    m->ThePc().FarCall(kXmsEntry, second);
    EXPECT_EQ(second.ax, 0);
    // The first block took 1 KB of 100, so memory is left and the failure can only come from the
    // handle limit; A1h means no free handle.
    EXPECT_EQ(second.bl(), 0xA1);  // one handle only
}

TEST(Machine, InitialScreenAndDump) {
    TempDirectory dir;
    FakeTerminal terminal;
    std::string screen(4000, '\0');
    // The cast wraps modulo 256, giving a pattern in which neighbouring bytes differ, so a shifted
    // load or dump would show.
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = char(i * 13);
    std::ofstream(dir.path() / "in.scr", std::ios::binary) << screen;
    Settings s;
    s.screen_file = (dir.path() / "in.scr").string();
    s.screen_dump_file = (dir.path() / "out.scr").string();
    auto m = Boot(s, terminal, dir);
    EXPECT_EQ(m->ThePc().Mem().read8(Memory::kTextScreen + 1), 13);
    // Changing one byte after loading proves that the dump comes from screen memory and is not a
    // copy of the input file.
    m->ThePc().Mem().write8(Memory::kTextScreen, 'Q');
    // An empty result means success. The dump file is read only after this call.
    EXPECT_EQ(m->Finish(), std::nullopt);
    std::string dumped = kf::test::ReadFile(dir.path() / "out.scr");
    screen[0] = 'Q';
    EXPECT_EQ(dumped, screen);
}

TEST(Machine, ScreenFilesOfTheWrongSizeAreRefused) {
    TempDirectory dir;
    FakeTerminal terminal;
    // The sizes are an empty file and one byte either side of the full 4000.
    for (size_t size : {0, 3999, 4001}) {
        std::ofstream(dir.path() / "in.scr", std::ios::binary | std::ios::trunc)
            << std::string(size, 'x');
        Settings s;
        s.screen_file = (dir.path() / "in.scr").string();
        auto built = Machine::Build(s, terminal, dir.str());
        ASSERT_TRUE(std::holds_alternative<SettingsError>(built)) << size;
        // rfind with position 0 tests for a prefix, so the message must begin with the setting's
        // name.
        EXPECT_EQ(std::get<SettingsError>(built).message.rfind("FERRY_SCREEN:", 0), 0u);
    }
}

}  // namespace
}  // namespace machine
