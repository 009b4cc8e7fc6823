/*
 * Exercises the DOS file and keyboard functions as a program would, by loading registers, making
 * the call and looking at carry and AX. Results are checked on both sides: through further DOS
 * calls and by examining the files left in the host directory. The fixture supplies that
 * directory, a Pc and a scripted terminal, so the tests can plant links, pipes and subdirectories
 * that DOS itself would not make.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos_fixture.h"
#include "machine/dos.h"

namespace machine {
namespace {

namespace fs = std::filesystem;
using namespace dos_error;

class DosFileTest : public DosFixture {};

TEST_F(DosFileTest, VersionCallAnswersDos5) {
    Registers in;
    in.ax = 0x3306;
    // Set beforehand, so the check below shows that the call clears carry and does not merely
    // leave it alone.
    in.carry = true;
    Registers r = Call(in);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.bl(), 5);
    EXPECT_EQ(r.bh(), 0);
    EXPECT_EQ(r.al(), 0x06);  // AL is left as it was
}

class FailingVersionTest : public DosFixture {
protected:
    // The argument selects the machine whose version call fails.
    FailingVersionTest() : DosFixture(true) {}
};

TEST_F(FailingVersionTest, VersionCallFailsWithCarryAndAx1) {
    Registers in;
    in.ax = 0x3306;
    Registers r = Call(in);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 1);
}

TEST_F(DosFileTest, CreateWriteReadCloseFromHandle5) {
    Registers c = Create("DATA.BIN");
    ASSERT_FALSE(c.carry);
    // DOS opens handles 0 to 4 for the standard devices, so the first file gets 5.
    EXPECT_EQ(c.ax, Dos::kFirstFileHandle);
    EXPECT_EQ(Write(c.ax, "hello").ax, 5);
    // Writing left the position at 5; without going back to 0 the read would find nothing.
    EXPECT_EQ(Seek(c.ax, 0, 0).ax, 0);
    Registers r = Transfer(0x3F, c.ax, 100);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 5);  // a short read at the end is no error
    EXPECT_EQ(Buffer(5), "hello");
    Registers eof = Transfer(0x3F, c.ax, 10);
    EXPECT_FALSE(eof.carry);
    EXPECT_EQ(eof.ax, 0);
    EXPECT_FALSE(Close(c.ax).carry);
    EXPECT_EQ(HostContent("DATA.BIN"), "hello");
    // The handle is free after the first close, so closing it again must be an error.
    Registers again = Close(c.ax);
    EXPECT_TRUE(again.carry);
    EXPECT_EQ(again.ax, kInvalidHandle);
}

TEST_F(DosFileTest, NamesAreCodepage866AndBecomeUtf8HostNames) {
    const std::string swap = "\x28\xB1\xB1\x29\x28\xD7\xD7\x29\x2E\x26\x26\x26";
    Registers c = Create(swap);
    ASSERT_FALSE(c.carry);
    Close(c.ax);
    // Each code page byte such as B1h becomes a whole UTF-8 character in the host name.
    EXPECT_TRUE(fs::exists(dir.path() / "(▒▒)(╫╫).&&&"));
    // Function 41h deletes a file, and must map the name the same way as create did.
    EXPECT_FALSE(WithName(0x41, swap).carry);
    EXPECT_FALSE(fs::exists(dir.path() / "(▒▒)(╫╫).&&&"));
}

TEST_F(DosFileTest, CreateTruncatesAnExistingFile) {
    HostFile("OLD.DAT", "old contents");
    Registers c = Create("OLD.DAT");
    ASSERT_FALSE(c.carry);
    Close(c.ax);
    EXPECT_EQ(HostContent("OLD.DAT"), "");
}

TEST_F(DosFileTest, ZeroLengthWriteCutsTheFileAtThePosition) {
    HostFile("CUT.DAT", "0123456789");
    Registers o = Open("CUT.DAT");
    ASSERT_FALSE(o.carry);
    Seek(o.ax, 0, 4);
    // Function 40h with a count of 0 sets the file's length to the current position, here 4.
    Registers w = Transfer(0x40, o.ax, 0);
    EXPECT_FALSE(w.carry);
    EXPECT_EQ(w.ax, 0);
    Close(o.ax);
    EXPECT_EQ(HostContent("CUT.DAT"), "0123");
}

TEST_F(DosFileTest, SeekOrigins) {
    HostFile("S.DAT", "0123456789");
    uint16_t h = Open("S.DAT").ax;
    Registers end = Seek(h, 2, 0);
    EXPECT_EQ(end.ax, 10);  // the size
    EXPECT_EQ(end.dx, 0);
    // Origin 1 counts from the current position: 10 - 3 = 7.
    EXPECT_EQ(Seek(h, 1, -3).ax, 7);
    EXPECT_EQ(Seek(h, 0, 2).ax, 2);
    Registers bad = Seek(h, 3, 0);
    EXPECT_TRUE(bad.carry);
    EXPECT_EQ(bad.ax, kInvalidFunction);
    // Below the start: allowed, the position wraps, and a read gets nothing.
    Registers below = Seek(h, 0, -8);
    EXPECT_FALSE(below.carry);
    // DX:AX holds the 32-bit position: -8 is FFFFFFF8h, split into FFFFh and FFF8h.
    EXPECT_EQ(below.dx, 0xFFFF);
    EXPECT_EQ(below.ax, 0xFFF8);
    Registers r = Transfer(0x3F, h, 8);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 0);
    // Past the end: the next write extends the file.
    Seek(h, 0, 12);
    Write(h, "AB");
    Close(h);
    // Bytes 10 and 11 were skipped over and read as zeros. The length 14 is given because the
    // literal would otherwise end at its first zero.
    EXPECT_EQ(HostContent("S.DAT"), std::string("0123456789\0\0AB", 14));
}

TEST_F(DosFileTest, OpenErrors) {
    HostFile("RO.DAT", "x");
    fs::create_directory(dir.path() / "SUB");
    fs::create_symlink("RO.DAT", dir.path() / "LINK.DAT");
    ASSERT_EQ(mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
    // The error depends on what is wrong: access code 3 is outside 0 to 2, while a name with a
    // directory part, an empty name or a wildcard counts as a bad path. SUB exists, so its path
    // error comes from the form of the name.
    struct Case {
        const char* name;
        uint8_t mode;
        uint16_t error;
    } cases[] = {
        {"NONE.DAT", 2, kFileNotFound},    {"SUB", 0, kAccessDenied},  // a directory
        {"LINK.DAT", 0, kAccessDenied},  // a symbolic link is not followed
        {"PIPE", 2, kAccessDenied},      // not a regular file
        {"RO.DAT", 3, kInvalidAccessCode}, {"SUB\\X.DAT", 0, kPathNotFound}, {"", 0, kPathNotFound},
        {"A*.DAT", 0, kPathNotFound},
    };
    for (const auto& c : cases) {
        Registers r = Open(c.name, c.mode);
        EXPECT_TRUE(r.carry) << c.name;
        EXPECT_EQ(r.ax, c.error) << c.name;
    }
    // None of the refused opens may have changed the file.
    EXPECT_EQ(HostContent("RO.DAT"), "x");
}

TEST_F(DosFileTest, CreateRefusesLinksAndNonRegularFiles) {
    HostFile("TARGET", "keep");
    fs::create_symlink("TARGET", dir.path() / "LINK");
    ASSERT_EQ(mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "SUB");
    for (const char* name : {"LINK", "PIPE", "SUB"}) {
        Registers r = Create(name);
        EXPECT_TRUE(r.carry) << name;
        EXPECT_EQ(r.ax, kAccessDenied) << name;
    }
    EXPECT_EQ(HostContent("TARGET"), "keep");  // not truncated through the link
    // Attribute bit 10h means a directory, which this call cannot create.
    Registers dir_attribute = Create("NEW", 0x10);
    EXPECT_TRUE(dir_attribute.carry);
    EXPECT_EQ(dir_attribute.ax, kAccessDenied);
}

TEST_F(DosFileTest, AccessModesAreEnforced) {
    HostFile("M.DAT", "abc");
    uint16_t reader = Open("M.DAT", 0).ax;
    Registers w = Write(reader, "x");
    EXPECT_TRUE(w.carry);
    EXPECT_EQ(w.ax, kAccessDenied);
    // The same file is open twice, and each handle keeps its own access mode.
    uint16_t writer = Open("M.DAT", 1).ax;
    EXPECT_NE(writer, reader);
    Registers r = Transfer(0x3F, writer, 1);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kAccessDenied);
    // Handle 19 was not opened in this test.
    Registers unknown = Transfer(0x3F, 19, 1);
    EXPECT_TRUE(unknown.carry);
    EXPECT_EQ(unknown.ax, kInvalidHandle);
}

TEST_F(DosFileTest, ReadOnlyAttributeTakesEffectAfterClose) {
    Registers c = Create("RO.NEW", 0x01);
    ASSERT_FALSE(c.carry);
    // The handle that created the file may still write to it, although the file is to be
    // read-only.
    EXPECT_EQ(Write(c.ax, "data").ax, 4);
    Close(c.ax);
    Registers w = Open("RO.NEW", 2);
    if (geteuid() != 0) {  // the superuser may write anyway
        EXPECT_TRUE(w.carry);
        EXPECT_EQ(w.ax, kAccessDenied);
    }
    // Checked for the superuser too: a POSIX host lets a read-only file be unlinked, so the
    // refusal has to come from the DOS side.
    Registers d = WithName(0x41, "RO.NEW");
    EXPECT_TRUE(d.carry);
    EXPECT_EQ(d.ax, kAccessDenied);
}

TEST_F(DosFileTest, AFileMadeWithNormalAttributesStaysNormalWhateverTheUmask) {
    // A umask that takes the owner's write permission away must not turn a
    // normal file into a read-only one that DOS then refuses to delete.
    mode_t old_mask = umask(0222);
    Registers c = Create("NORMAL.NEW", 0x00);
    Registers r = Create("RO.NEW", 0x01);
    // Put back before the assertions, since a failed ASSERT leaves the test at once and the mask
    // would stay in force for the whole process.
    umask(old_mask);
    ASSERT_FALSE(c.carry);
    ASSERT_FALSE(r.carry);
    Close(c.ax);
    Close(r.ax);
    Registers find = WithName(0x4E, "NORMAL.NEW");
    ASSERT_FALSE(find.carry);
    // The find call puts its result in the DTA, where offset 15h is the attribute byte and bit 0
    // means read-only.
    EXPECT_EQ(pc->Mem().read8(0x10000 + 0x80 + 0x15) & 0x01, 0);  // DTA at PSP:0080h
    EXPECT_FALSE(WithName(0x41, "NORMAL.NEW").carry);
    EXPECT_FALSE(fs::exists(dir.path() / "NORMAL.NEW"));
    EXPECT_EQ(WithName(0x41, "RO.NEW").ax, kAccessDenied);  // asked for read-only: so it is
}

TEST_F(DosFileTest, TooManyOpenFiles) {
    HostFile("F.DAT", "x");
    // Opens one file again and again until the handle table is full; the numbers must come out in
    // order without gaps.
    for (int h = Dos::kFirstFileHandle; h < Dos::kHandleCount; ++h) {
        Registers r = Open("F.DAT");
        ASSERT_FALSE(r.carry);
        EXPECT_EQ(r.ax, h);
    }
    Registers r = Open("F.DAT");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kTooManyOpenFiles);
    // Now 7 is the only free number, so the next open has to take it.
    Close(7);
    EXPECT_EQ(Open("F.DAT").ax, 7);  // a closed handle number comes back
}

TEST_F(DosFileTest, DeleteErrors) {
    fs::create_directory(dir.path() / "SUB");
    HostFile("TARGET", "keep");
    fs::create_symlink("TARGET", dir.path() / "LINK");
    Registers none = WithName(0x41, "NONE");
    EXPECT_TRUE(none.carry);
    EXPECT_EQ(none.ax, kFileNotFound);
    Registers sub = WithName(0x41, "SUB");
    EXPECT_TRUE(sub.carry);
    EXPECT_EQ(sub.ax, kAccessDenied);
    EXPECT_FALSE(WithName(0x41, "LINK").carry);  // the link goes, not its target
    EXPECT_EQ(HostContent("TARGET"), "keep");
}

TEST_F(DosFileTest, BuffersOutsideTheMegabyteAreRefused) {
    HostFile("B.DAT", "abc");
    uint16_t h = Open("B.DAT").ax;
    Registers r;
    r.set_ah(0x3F);
    r.bx = h;
    r.cx = 0x20;
    // FFFF:FFF0 is linear address 10FFE0h, beyond the last byte of the first megabyte, FFFFFh.
    r.ds = 0xFFFF;
    r.dx = 0xFFF0;
    r = Call(r);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kAccessDenied);
}

TEST_F(DosFileTest, StandardOutputGoesToTheConsole) {
    Registers r = Write(1, "\x8A\n");
    EXPECT_FALSE(r.carry);
    // Counts the program's bytes, not the host's: К is one byte here but two in the UTF-8 output.
    EXPECT_EQ(r.ax, 2);
    EXPECT_EQ(terminal.output, "К\n");
}

TEST_F(DosFileTest, KeyReadWithoutEcho) {
    // Three keys answer five calls, because each extended key takes two: a 0 first, then its scan
    // code. The sixth call meets the end of input.
    terminal.keys = {"a", "\x1b[A", "\x1b[99~"};
    Registers in;
    in.set_ah(0x08);
    EXPECT_EQ(Call(in).al(), 'a');
    Registers extended = Call(in);
    EXPECT_EQ(extended.al(), 0);
    EXPECT_EQ(Call(in).al(), 0x48);  // the arrow's scan code follows
    EXPECT_EQ(Call(in).al(), 0);
    EXPECT_EQ(Call(in).al(), 0);     // unknown function key: scan code 0
    EXPECT_EQ(Call(in).al(), 0x1A);  // end of input
    EXPECT_EQ(terminal.output, "");  // nothing echoed
}

TEST_F(DosFileTest, ANulKeyReadsAsCtrl2WithItsScanCode) {
    // Ctrl-Space and Ctrl-@ send a NUL byte; the PC's keyboard gives 0 and
    // then scan code 03h for it, so a reader that takes 0 as the start of an
    // extended key gets the whole key without waiting for another.
    terminal.keys = {std::string(1, '\0'), "a"};
    Registers in;
    in.set_ah(0x08);
    EXPECT_EQ(Call(in).al(), 0);
    // The second half of the key was kept from the first call, which is why the terminal has been
    // asked only once.
    EXPECT_EQ(Call(in).al(), 0x03);
    EXPECT_EQ(terminal.keys_read, 1);
    EXPECT_EQ(Call(in).al(), 'a');
}

TEST_F(DosFileTest, UnknownFunction) {
    Registers in;
    in.set_ah(0x99);
    Registers r = Call(in);
    // A function that is not provided reports an error in the same form as a failed one, so the
    // program can carry on.
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kInvalidFunction);
}

}  // namespace
}  // namespace machine
