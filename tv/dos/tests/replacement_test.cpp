// Writing a file by replacement: the new file beside the target, flushed and
// renamed over it when complete, the old file kept as the backup only then; a
// failure at any step leaves the target and its backup byte for byte and
// nothing else behind. Injected failures, and a small disk filled for real.
#include "tv/dos/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "kf/small_disk.h"
#include "kf/test_files.h"
#include "temp_tree.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a directory with its bytes ("/" for a directory).
std::map<std::string, std::string> Entries(const std::string& dir) {
    // The map sorts by name, so comparisons do not depend on the order the directory is read in.
    // Names starting with a dot are listed too, so a forgotten ".kf-" file shows up as an extra
    // entry.
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::directory_iterator(dir))
        entries[e.path().filename().string()] =
            e.is_directory() ? "/" : kf::test::ReadFile(e.path());
    return entries;
}

// Writes bytes to the new file the way the programs' streams do.
bool WriteBytes(const std::string& name, const std::string& bytes) {
    // No O_CREAT: the file has to exist already, made by Create. The name is in the program's form
    // and needs HostName before the host can open it.
    const int fd = open(HostName(name).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A short count is a failure too, as a nearly full disk may take only part of the bytes.
    const bool ok = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // close comes first in the condition so that the descriptor is released even after a failed
    // write.
    return close(fd) == 0 && ok;
}

TEST(Replacement, ReplacesTheTargetAndKeepsTheOldFileAsItsBackup) {
    TempTree tree;
    tree.File("A.DLG", "old");
    tree.File("A.BKP", "older");
    // The new file starts out as 0600 from mkostemp, so finding 0640 afterwards proves that the
    // mode was carried over.
    chmod(tree.Path("A.DLG").c_str(), 0640);
    EXPECT_EQ(WriteReplacing(tree.Path("A.DLG"), tree.Path("A.BKP"),
                             [](const std::string& n) { return WriteBytes(n, "new"); }),
              dosOk);
    // The bytes "older" are gone: the link kept to the old file was renamed over the previous
    // backup.
    EXPECT_EQ(Entries(tree.Root()),
              (std::map<std::string, std::string>{{"A.BKP", "old"}, {"A.DLG", "new"}}));
    struct stat st {};
    ASSERT_EQ(stat(tree.Path("A.DLG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the new file has the old one's permissions";
    if (geteuid() == 0) {  // the super-user keeps another user's file theirs
        ASSERT_EQ(chown(tree.Path("A.DLG").c_str(), 65534, 65534), 0);
        // With an empty backup name Commit keeps no link to the old file, so A.BKP still holds
        // "old" in the comparison at the end.
        EXPECT_EQ(WriteReplacing(tree.Path("A.DLG"), "",
                                 [](const std::string& n) { return WriteBytes(n, "new"); }),
                  dosOk);
        ASSERT_EQ(stat(tree.Path("A.DLG").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }

    // No backup asked for, and a target that did not exist.
    EXPECT_EQ(WriteReplacing(tree.Path("A.DLG"), "",
                             [](const std::string& n) { return WriteBytes(n, "newer"); }),
              dosOk);
    // There is no old B.SRC to keep, so no B.BKP may appear although one was named.
    EXPECT_EQ(WriteReplacing(tree.Path("B.SRC"), tree.Path("B.BKP"),
                             [](const std::string& n) { return WriteBytes(n, "b"); }),
              dosOk);
    EXPECT_EQ(Entries(tree.Root()), (std::map<std::string, std::string>{
                                        {"A.BKP", "old"}, {"A.DLG", "newer"}, {"B.SRC", "b"}}));
}

TEST(Replacement, AFailureAtAnyStepLeavesTheFilesAsTheyWere) {
    struct Case {
        const char* what;
        // The step that FailAt makes fail. The 255 belongs to the write case, whose failure is
        // played by the test itself and not by the hook.
        TReplaceStep failing;
        bool writeFails;
        int result;
        const char* target;  // afterwards
        const char* backup;
    } cases[] = {
        {"the new file cannot be made", TReplaceStep::Create, false, dosWriteFault, "old", "older"},
        {"the write fails", TReplaceStep(255), true, dosWriteFault, "old", "older"},
        {"the flush fails", TReplaceStep::Flush, false, dosWriteFault, "old", "older"},
        {"the rename fails", TReplaceStep::Replace, false, dosWriteFault, "old", "older"},
        // As the backup rule: a backup that cannot be made does not stop the save.
        {"the backup fails", TReplaceStep::Backup, false, dosOk, "new", "older"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        tree.File("A.DLG", "old");
        tree.File("A.BKP", "older");
        TReplacement r(tree.Path("A.DLG"), tree.Path("A.BKP"));
        // Create and Commit ask this before the step in question, and a true answer is handled
        // like a failure of the host's call.
        r.FailAt = [&](TReplaceStep step) { return step == c.failing; };
        int rc = r.Create();
        // A failed write is played as WriteReplacing would treat it: the new file is dropped and
        // dosWriteFault returned. The -1 marks a WriteBytes that went wrong in the test itself.
        if (rc == dosOk)
            rc = c.writeFails ? (r.Abandon(), dosWriteFault)
                              : (WriteBytes(r.NewName(), "new") ? r.Commit() : -1);
        EXPECT_EQ(rc, c.result);
        // r is still alive here, so its destructor has not cleaned up yet: the new file must
        // already be gone through Commit or Abandon.
        EXPECT_EQ(Entries(tree.Root()),
                  (std::map<std::string, std::string>{{"A.BKP", c.backup}, {"A.DLG", c.target}}));
    }
}

TEST(Replacement, AnUncommittedReplacementLeavesNothingBehind) {
    TempTree tree;
    tree.File("A.DLG", "old");
    {
        // The inner scope ends without a Commit, so the destructor's Abandon has to remove the
        // half-written file before the entries are compared.
        TReplacement r(tree.Path("A.DLG"));
        ASSERT_EQ(r.Create(), dosOk);
        EXPECT_NE(r.NewName(), tree.Path("A.DLG"));
        // The new file must lie beside its target because rename cannot move a file from one file
        // system to another.
        EXPECT_EQ(r.NewName().substr(0, tree.Root().size()), tree.Root()) << "same directory";
        ASSERT_TRUE(WriteBytes(r.NewName(), "half"));
    }
    EXPECT_EQ(Entries(tree.Root()), (std::map<std::string, std::string>{{"A.DLG", "old"}}));
}

TEST(Replacement, ALinkKeepsPointingAtTheReplacedFile) {
    TempTree tree;
    tree.Dir("real");
    tree.File("real/R.DLG", "old");
    tree.Link("L.DLG", "real/R.DLG");
    // The link's text is taken relative to the link's own directory, so the target becomes
    // real/R.DLG under the root. The new file is made in real and renamed over R.DLG, which leaves
    // L.DLG itself untouched. The backup goes where the caller named it, beside the link.
    EXPECT_EQ(WriteReplacing(tree.Path("L.DLG"), tree.Path("L.BKP"),
                             [](const std::string& n) { return WriteBytes(n, "new"); }),
              dosOk);
    EXPECT_TRUE(fs::is_symlink(tree.Path("L.DLG")));
    EXPECT_EQ(fs::read_symlink(tree.Path("L.DLG")), "real/R.DLG");
    EXPECT_EQ(Entries(tree.Path("real")), (std::map<std::string, std::string>{{"R.DLG", "new"}}));
    EXPECT_EQ(kf::test::ReadFile(tree.Path("L.BKP")), "old");
}

TEST(Replacement, TargetsThatCannotBeReplaced) {
    TempTree tree;
    tree.Dir("D.DLG");
    tree.Dir("ro");
    tree.File("ro/A.DLG", "old");
    // Create refuses the directory, so the callback is not called and its true does not matter.
    EXPECT_EQ(WriteReplacing(tree.Path("D.DLG"), "", [](const std::string&) { return true; }),
              dosAccessDenied);
    // Making the new file fails with ENOENT, and since stat finds no nodir either, the result is a
    // missing path and not a missing file.
    EXPECT_EQ(WriteReplacing(tree.Path("nodir/A.DLG"), "", [](const std::string&) { return true; }),
              dosPathNotFound);
    EXPECT_EQ(WriteReplacing(tree.Path(std::string(300, 'n')), "",
                             [](const std::string&) { return true; }),
              dosNameTooLong);
    // Short enough for the program, too long for the host once in UTF-8.
    const std::string wide = ProgramName(tree.Root()) + std::string(200, '\x94');
    // Each \x94 turns into two bytes of UTF-8, so 200 of them make 400, past the 255 bytes that
    // common Linux file systems allow in a name. The callback really writes, so that a name that
    // gets through Create meets the host's limit at the rename in Commit.
    EXPECT_EQ(WriteReplacing(wide, "", [](const std::string& n) { return WriteBytes(n, "x"); }),
              dosNameTooLong);
    // A device is written where it is, never replaced.
    TReplacement device("/dev/null");
    ASSERT_EQ(device.Create(), dosOk);
    EXPECT_EQ(device.NewName(), "/dev/null");
    // In place there is nothing to flush or rename, and Commit returns at once.
    EXPECT_EQ(device.Commit(), dosOk);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A directory the user may not write.
    chmod(tree.Path("ro").c_str(), 0555);
    // The ordinary user must be able to pass through the root, or the refusal would come from
    // there and not from ro.
    chmod(tree.Root().c_str(), 0755);
    const std::string target = tree.Path("ro/A.DLG");
    // Mode 0555 still lets the user look into ro but not add an entry, so Create fails at making
    // the new file. The super-user would not be stopped by the mode.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  return WriteReplacing(target, "",
                                        [](const std::string& n) { return WriteBytes(n, "new"); });
              }),
              dosAccessDenied);
    // Entries can be removed from ro again only with write permission, which the tree's cleanup
    // needs when it runs as an ordinary user.
    chmod(tree.Path("ro").c_str(), 0755);
    EXPECT_EQ(Entries(tree.Path("ro")), (std::map<std::string, std::string>{{"A.DLG", "old"}}));
    EXPECT_EQ(Entries(tree.Root()),
              (std::map<std::string, std::string>{{"D.DLG", "/"}, {"ro", "/"}}))
        << "nothing left behind";
}

TEST(Replacement, OnAFullDiskTheOldFilesStayWhole) {
    kf::test::TSmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string a = disk.Root() + "A.DLG", bkp = disk.Root() + "A.BKP";
    std::string old(3000, 'o'), older(2000, 'b');
    {
        const int fd = open(a.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(write(fd, old.data(), old.size()), ssize_t(old.size()));
        close(fd);
        const int fb = open(bkp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(write(fb, older.data(), older.size()), ssize_t(older.size()));
        close(fb);
    }
    ASSERT_TRUE(disk.Fill());
    // Taken after Fill, so the filler is part of what must stay the same.
    const auto before = Entries(disk.Root());
    // The second round starts from what the first failure left, so it also shows that a failed
    // save can be repeated without harm.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Where the space runs out is left open: ENOSPC while making the new file, a write cut
        // short and a failed flush all end as dosWriteFault.
        EXPECT_EQ(
            WriteReplacing(
                a, bkp, [](const std::string& n) { return WriteBytes(n, std::string(8000, 'n')); }),
            dosWriteFault);
        EXPECT_EQ(Entries(disk.Root()), before) << "attempt " << attempt;
    }
    // With room again, the same write goes through and keeps the backup.
    fs::remove(disk.Root() + ".filler");
    EXPECT_EQ(
        WriteReplacing(a, bkp,
                       [](const std::string& n) { return WriteBytes(n, std::string(8000, 'n')); }),
        dosOk);
    // The backup now has the 3000 bytes of the old target, not its own 2000 from before.
    EXPECT_EQ(kf::test::ReadFile(bkp), old);
    EXPECT_EQ(kf::test::ReadFile(a), std::string(8000, 'n'));
}

}  // namespace
