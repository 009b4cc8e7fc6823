/*
 * Runs the DOS find-first (4Eh) and find-next (4Fh) calls against real files in a temporary host
 * directory. Each test creates host files, starts a search through WithName and reads the match
 * out of the transfer area in emulated memory; the registers only tell success or the error code.
 * The helpers ask DOS for the current transfer area on each read, so they describe the latest
 * match and follow the area if it has been moved.
 */
#include <sys/stat.h>

#include <filesystem>

#include "dos_fixture.h"
#include "machine/dos.h"

namespace machine {
namespace {

namespace fs = std::filesystem;
using namespace dos_error;

class DosFindTest : public DosFixture {
protected:
    // The name in the DTA after a successful search.
    std::string FoundName() {
        // The name sits at offset 1Eh of the search record and ends with a zero. Thirteen bytes
        // hold the longest DOS name (8 + dot + 3) and its zero, so the loop stays inside the field
        // even without a terminator.
        uint32_t at = pc->DosServices().TransferArea().linear() + 0x1E;
        std::string s;
        for (uint32_t i = 0; i < 13 && pc->Mem().read8(at + i); ++i)
            s += char(pc->Mem().read8(at + i));
        return s;
    }
    uint8_t FoundAttribute() {
        return pc->Mem().read8(pc->DosServices().TransferArea().linear() + 0x15);
    }
    uint32_t FoundSize() {
        return pc->Mem().read32(pc->DosServices().TransferArea().linear() + 0x1A);
    }
    // Names come back in the order DOS returns them, so comparing with a list also checks the
    // order. A pattern without matches gives an empty list, because the first call then already
    // fails with kNoMoreFiles.
    std::vector<std::string> All(const std::string& pattern, uint16_t mask) {
        std::vector<std::string> names;
        Registers r = WithName(0x4E, pattern, mask);
        while (!r.carry) {
            names.push_back(FoundName());
            Registers next;
            // Find-next gets no name or mask; it continues the search begun by the last 4Eh call.
            next.set_ah(0x4F);
            r = Call(next);
        }
        EXPECT_EQ(r.ax, kNoMoreFiles);
        return names;
    }
};

TEST_F(DosFindTest, NormalSearchSkipsDirectoriesAndSpecialFiles) {
    HostFile("A.TXT", "12345");
    HostFile("RO.TXT", "1");
    fs::permissions(dir.path() / "RO.TXT", fs::perms::owner_read);
    fs::create_directory(dir.path() / "SUBDIR");
    fs::create_symlink("A.TXT", dir.path() / "LINK.TXT");
    ASSERT_EQ(mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
    // The base name has 12 characters, more than the 8 DOS allows, so it is absent from all three
    // lists below.
    HostFile("LONGFILENAME.TXT", "not a DOS name");

    EXPECT_EQ(All("*.*", 0), (std::vector<std::string>{"A.TXT", "RO.TXT"}));
    EXPECT_EQ(All("*.*", 0x10), (std::vector<std::string>{"A.TXT", "RO.TXT", "SUBDIR"}));
    // 16h is directory (10h) plus system (04h) plus hidden (02h). The link and the pipe show up
    // only with this mask, while a read-only file needs no mask bit.
    EXPECT_EQ(All("*.*", 0x16),
              (std::vector<std::string>{"A.TXT", "LINK.TXT", "PIPE", "RO.TXT", "SUBDIR"}));
}

TEST_F(DosFindTest, TheTransferAreaDescribesTheFile) {
    HostFile("A.TXT", "12345");
    HostFile("RO.TXT", "1");
    fs::permissions(dir.path() / "RO.TXT", fs::perms::owner_read);
    Registers r = WithName(0x4E, "A.TXT", 0);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(pc->DosServices().TransferArea(), (FarPtr{0x1000, 0x0080}));  // PSP:0080h
    EXPECT_EQ(FoundName(), "A.TXT");
    EXPECT_EQ(FoundAttribute(), 0x20);
    EXPECT_EQ(FoundSize(), 5u);
    uint16_t date = pc->Mem().read16(pc->DosServices().TransferArea().linear() + 0x18);
    // The top seven bits count years from 1980, so 40 stands for 2020. The check relies on the
    // host clock.
    EXPECT_GE(date >> 9, 40);  // a year after 2020
    ASSERT_FALSE(WithName(0x4E, "RO.TXT", 0).carry);
    // Archive (20h) plus read-only (01h), taken from the host permissions.
    EXPECT_EQ(FoundAttribute(), 0x21);
}

TEST_F(DosFindTest, WildcardsAndCodepage866Names) {
    HostFile("(▒▒)(╫╫).&&&", "");
    HostFile("AB.TXT", "");
    HostFile("ABC.DAT", "");
    EXPECT_EQ(All("A?.*", 0), (std::vector<std::string>{"AB.TXT"}));
    EXPECT_EQ(All("*.DAT", 0), (std::vector<std::string>{"ABC.DAT"}));
    // In code page 866, B1h and D7h are the two box characters. Each is one byte here, so the base
    // name is exactly 8 characters although its UTF-8 form is longer.
    EXPECT_EQ(All("\x28\xB1\xB1\x29\x28\xD7\xD7\x29\x2E\x26\x26\x26", 0),
              (std::vector<std::string>{"\x28\xB1\xB1\x29\x28\xD7\xD7\x29\x2E\x26\x26\x26"}));
}

TEST_F(DosFindTest, NotFoundAndMissingDirectory) {
    Registers none = WithName(0x4E, "NONE.TXT", 0);
    EXPECT_TRUE(none.carry);
    EXPECT_EQ(none.ax, kNoMoreFiles);
    // A missing directory has its own error code, distinct from a directory without a match.
    Registers path = WithName(0x4E, "NODIR\\*.*", 0);
    EXPECT_TRUE(path.carry);
    EXPECT_EQ(path.ax, kPathNotFound);
}

TEST_F(DosFindTest, TheTransferAreaCanBeMoved) {
    HostFile("A.TXT", "");
    Registers set;
    set.set_ah(0x1A);
    set.ds = 0x7000;
    set.dx = 0x0010;
    Call(set);
    Registers get;
    get.set_ah(0x2F);
    get = Call(get);
    EXPECT_EQ(get.es, 0x7000);
    EXPECT_EQ(get.bx, 0x0010);
    ASSERT_FALSE(WithName(0x4E, "A.TXT", 0).carry);
    // 7000h * 16 + 0010h is 70010h, so this reads the moved area directly and not through
    // FoundName.
    EXPECT_EQ(pc->Mem().read8(0x70010 + 0x1E), 'A');
}

}  // namespace
}  // namespace machine
