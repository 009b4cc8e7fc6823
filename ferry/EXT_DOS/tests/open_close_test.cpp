/*
 * Checks what opening and closing the library do to the A20 line, the swap file and the library's
 * hidden state, including opens that fail halfway. The evidence is mostly the list of driver
 * functions the recorder saw and the swap file's bytes as the host reads them. An open deals with
 * the driver before it touches the swap file, so a driver failure leaves no file behind. Tests
 * that need another starting point reboot with changed settings, or reset the library to open
 * again on the same machine.
 */
#include <sys/stat.h>

#include "EXT_DOS/swap_file.h"
#include "file_size_limit.h"
#include "kf/test_files.h"
#include "library_fixture.h"

namespace ext_dos_test {
namespace {

namespace fs = std::filesystem;
// A file without blocks is one terminal header: mark 5Ah, not in use, and the value 8, the
// position just past the header, where the first block's data will start.
const std::string kFreshFile = Header(0x5A, 0, 8, 0);

TEST_F(LibraryTest, OpenFindsTheDriverEnablesA20AndMakesTheSwapFile) {
    EXPECT_EQ(EMS_Open(), 0);
    // XMS function 07h asks for the A20 state, 03h enables the line globally and 05h locally.
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x07, 0x03, 0x05}));
    EXPECT_EQ(Flag_A20, 0xFFFF);  // A20 was off
    EXPECT_EQ(SwapBytes(), kFreshFile);
    recorder->functions.clear();
    EXPECT_EQ(EMS_Close(), 0);
    // Flag_A20 is not 0, so only the local disable is issued.
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x06}));
    EXPECT_FALSE(SwapFileExists());
}

TEST_F(LibraryTest, NoDriver) {
    BootWith([](machine::Settings& s) { s.xms_installed = false; });
    EXPECT_EQ(EMS_Open(), 1);
    EXPECT_FALSE(SwapFileExists());
    EXPECT_EQ(Check_XMS(), 1);
    EXPECT_EQ(ext_dos::Hidden().driver_entry, 0u);
}

TEST_F(LibraryTest, CheckXmsStoresTheEntryPoint) {
    EXPECT_EQ(Check_XMS(), 0);
    EXPECT_EQ(ext_dos::Hidden().driver_entry, machine::kXmsEntry.packed());
    // The entry point starts with a short jump over three NOPs.
    uint32_t entry = machine::kXmsEntry.linear();
    EXPECT_EQ(Mem().read8(entry), 0xEB);
    EXPECT_EQ(Mem().read8(entry + 2), 0x90);
}

TEST_F(LibraryTest, A20AlreadyOnAtOpen) {
    BootWith([](machine::Settings& s) { s.a20_on = true; });
    EXPECT_EQ(EMS_Open(), 0);
    EXPECT_EQ(Flag_A20, 1);
    recorder->functions.clear();
    EXPECT_EQ(EMS_Close(), 0);
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x06}));
}

TEST_F(LibraryTest, CloseDisablesA20GloballyWhenTheFlagIs0) {
    ASSERT_EQ(EMS_Open(), 0);
    // Set by hand, because the open leaves FFFFh here; with 0 the close adds the global disable
    // 04h after the local 06h.
    Flag_A20 = 0;
    recorder->functions.clear();
    EXPECT_EQ(EMS_Close(), 0);
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x06, 0x04}));
    // This query goes to the driver itself, so the recorder does not note it.
    machine::Registers q;
    q.set_ah(0x07);
    computer->Driver()->call(q);
    EXPECT_EQ(q.ax, 0);  // A20 is off again
}

TEST_F(LibraryTest, CloseReturnsTheGlobalDisableError) {
    ASSERT_EQ(EMS_Open(), 0);
    // A second local enable keeps A20 held: the global disable answers 94h.
    machine::Registers extra;
    // The open has already issued one local enable and these calls add two more. The close issues
    // a single local disable, which cannot balance them.
    extra.set_ah(0x05);
    computer->Driver()->call(extra);
    extra.set_ah(0x05);
    computer->Driver()->call(extra);
    Flag_A20 = 0;
    EXPECT_EQ(EMS_Close(), 0x94);
}

TEST_F(LibraryTest, A20SetUpErrorsAreTheOpenResultAndNoSwapFileIsMade) {
    struct Case {
        uint8_t function;
        uint8_t code;
        // The calls up to and including the one that fails; the open asks nothing after it.
        std::vector<uint8_t> calls;
    } cases[] = {
        {0x03, 0x82, {0x07, 0x03}}, {0x05, 0x82, {0x07, 0x03, 0x05}}, {0x03, 0x8E, {0x07, 0x03}}};
    for (const auto& c : cases) {
        ext_dos::ResetLibrary();
        recorder->functions.clear();
        recorder->fail_with = {{c.function, c.code}};
        EXPECT_EQ(EMS_Open(), c.code);
        EXPECT_EQ(recorder->functions, c.calls);
        EXPECT_FALSE(SwapFileExists());
        // The driver entry is known although the library is not open.
        EXPECT_EQ(ext_dos::Hidden().driver_entry, machine::kXmsEntry.packed());
    }
}

TEST_F(LibraryTest, OldSwapFileIsReusedWithItsFirst8BytesReset) {
    // A block of 4 bytes at position 8, then at 12 the terminal header with the value 12 + 8 = 20,
    // then 4 stray bytes: 24 in all.
    std::string old = Header(0x4D, 1, 0x80000008, 4) + "DATA" + Header(0x5A, 0, 20, 0) + "tail";
    WriteSwapBytes(old);
    struct stat before {};
    ASSERT_EQ(stat(SwapPath().c_str(), &before), 0);
    EXPECT_EQ(EMS_Open(), 0);
    struct stat after {};
    ASSERT_EQ(stat(SwapPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // opened, not created anew
    // Only the first header is overwritten, which empties the chain; the old bytes behind it stay.
    EXPECT_EQ(SwapBytes(), kFreshFile + old.substr(8));
}

TEST_F(LibraryTest, OpenFailsWith4WhenTheSwapFileCannotBeMade) {
    fs::create_directory(SwapPath());
    EXPECT_EQ(EMS_Open(), 4);
    fs::remove(SwapPath());
    std::ofstream(dir.path() / "target") << "keep";
    fs::create_symlink("target", SwapPath());
    ext_dos::ResetLibrary();
    EXPECT_EQ(EMS_Open(), 4);  // a link is not followed
    EXPECT_EQ(kf::test::ReadFile(dir.path() / "target"), "keep");
}

TEST_F(LibraryTest, OpenOnAFullDiskRemovesTheFileItMadeAndKeepsAnOldOne) {
    {
        // Held only inside these braces, because the test writes a swap file of its own next.
        FileSizeLimit no_room(0);
        EXPECT_EQ(EMS_Open(), 4);
    }
    EXPECT_FALSE(SwapFileExists()) << "the empty swap file is left behind";

    const std::string old = Header(0x4D, 1, 0x80000008, 4) + "DATA";
    WriteSwapBytes(old);
    ext_dos::ResetLibrary();
    {
        FileSizeLimit no_room(0);
        EXPECT_EQ(EMS_Open(), 4);
    }
    EXPECT_EQ(SwapBytes(), old);
}

TEST_F(LibraryTest, CheckDosSetsSwapOnlyWhenTheVersionCallFails) {
    EXPECT_EQ(Check_Dos(), 0);
    EXPECT_EQ(ext_dos::Hidden().swap_only, 0);
    BootWith([](machine::Settings& s) { s.dos_version_fails = true; });
    EXPECT_EQ(Check_Dos(), 1);
    EXPECT_EQ(ext_dos::Hidden().swap_only, 0x0F);
}

TEST_F(LibraryTest, IdentificationTextLiesInTheLibrarysData) {
    std::string ident = EXT_DOS_Ident;
    EXPECT_EQ(ident.front(), '(');
    EXPECT_EQ(ident.back(), ')');
    EXPECT_NE(ident.find("Release"), std::string::npos);
    ASSERT_EQ(EMS_Open(), 0);
    EXPECT_EQ(Bytes(EMS_MK_FP(ext_dos::kDataSegment, ext_dos::kIdentOffset), ident.size()), ident);
    EMS_Close();
}

}  // namespace
}  // namespace ext_dos_test

namespace ext_dos_test {
namespace {

TEST_F(LibraryTest, EnableA20SwitchesTheLineOnGloballyAndLocally) {
    ASSERT_EQ(Check_XMS(), 0);
    EXPECT_EQ(Enable_A20(), 0);
    // The list was not cleared after Check_XMS, so it also shows that finding the driver calls
    // none of its functions.
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x07, 0x03, 0x05}));
    EXPECT_EQ(Flag_A20, 0xFFFF);  // it was off
    machine::Registers q;
    q.set_ah(0x07);
    computer->Driver()->call(q);
    EXPECT_EQ(q.ax, 1);
    // Asked again, the line is already on.
    EXPECT_EQ(Enable_A20(), 0);
    EXPECT_EQ(Flag_A20, 1);
}

}  // namespace
}  // namespace ext_dos_test
