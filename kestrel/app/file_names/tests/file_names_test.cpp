// The default extension, trimming and the backup rule on a temporary tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_contents.h"
#include "kestrel/file_names.h"
#include "temp_tree.h"
#include "tv/dos/errors.h"
#include "tv/dos/replacement.h"

namespace {

TEST(ApplyDefaultExt, AddsTheExtensionOnlyWhenTheLastComponentHasNone) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"/work/TEST", "/work/TEST.DLG"},
        {"../TEST", "../TEST.DLG"},
        {"/work/TEST.X", "/work/TEST.X"},
        {"/my.dir/TEST", "/my.dir/TEST.DLG"},  // a dotted directory does not count
        {"/home/u/.config/a", "/home/u/.config/a.DLG"},
        {"/home/u/.profile", "/home/u/.profile.DLG"},  // a leading dot is no extension
        {"a.b.c", "a.b.c"},
        {"TEST", "TEST.DLG"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        ApplyDefaultExt("DLG", name);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(ApplyDefaultExt, NeverShortensALongName) {
    std::string name = "/" + std::string(254, 'a');
    // The last component grows from 254 to 258 characters; cutting it to fit could turn it into
    // another file's name.
    ApplyDefaultExt("SRC", name);
    EXPECT_EQ(name, "/" + std::string(254, 'a') + ".SRC");
}

TEST(TrimBlanks, RemovesCodesUpTo32AtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks("  hcOpen \t"), "hcOpen");
    // The blank between x and y stays, since trimming stops at the first other character from each
    // end.
    EXPECT_EQ(TrimBlanks("\x01\x1f x y \r"), "x y");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    // As a signed char, B0h is -80 and would pass a plain <= 32 test, so this catches a comparison
    // made without the cast to unsigned.
    EXPECT_EQ(TrimBlanks("\xB0q\xB0"), "\xB0q\xB0") << "codes above 127 are no blanks";
}

TEST(BackupRule, NamesAndTheBkpException) {
    EXPECT_EQ(BackupName("/d/A.DLG"), "/d/A.BKP");
    EXPECT_EQ(BackupName("/d.x/A"), "/d.x/A.BKP");
    // A leading dot belongs to the base name, so .hidden counts as having no extension and nothing
    // is replaced.
    EXPECT_EQ(BackupName("/d/.hidden"), "/d/.hidden.BKP");
    EXPECT_TRUE(IsBackupName("/d/A.BKP"));
    EXPECT_TRUE(IsBackupName("/d/a.bkp"));
    // Only the extension of the last component counts, and it must match in full: neither a
    // directory's .bkp nor a file's .BKPX is enough.
    EXPECT_FALSE(IsBackupName("/d.bkp/a"));
    EXPECT_FALSE(IsBackupName("/d/A.BKPX"));
}

TEST(ApplyDefaultExtToRead, FindsTheOneNameThatDiffersInTheCaseOfTheExtension) {
    // The tree needs a file system that tells case apart; otherwise both.H and both.h would be one
    // file, and so would x.dlg and x.Dlg.
    TempTree tree;
    tree.File("junk.h");
    tree.File("both.H");
    tree.File("both.h");
    tree.File("two.h");
    tree.File("two.hH");
    tree.File("x.dlg");
    tree.File("x.Dlg");
    tree.Dir("sub");
    tree.File("sub/login.dlg");
    struct Case {
        const char* typed;
        const char* ext;
        const char* read;
    } cases[] = {
        {"junk", "H", "junk.h"},       {"both", "H", "both.H"},  // the exact spelling wins
        {"two", "H", "two.h"},      // a longer extension is another name
        {"x", "DLG", "x.DLG"},      // two candidates: neither is taken
        {"JUNK", "H", "JUNK.H"},    // the base name's case counts
        {"junk.x", "H", "junk.x"},  // an extension of its own
        {"missing", "H", "missing.H"}, {"sub/login", "DLG", "sub/login.dlg"},
    };
    for (const Case& c : cases) {
        std::string name = tree.Path(c.typed);
        ApplyDefaultExtToRead(c.ext, name);
        EXPECT_EQ(name, tree.Path(c.read)) << c.typed;
    }
}

// Writes name by replacement with the backup rule, as the writers do.
int WriteWithBackupRule(const std::string& name, const std::string& bytes) {
    // The callback writes the whole new file under the name it is handed and reports success only
    // after the flush, so that a failure to write buffered bytes is seen.
    return WriteReplacing(name, BackupFor(name), [&](const std::string& newName) {
        std::ofstream out(newName, std::ios::binary | std::ios::trunc);
        out << bytes;
        return bool(out.flush());
    });
}

TEST(BackupRule, TheOldFileBecomesTheBackupReplacingAnOlderOne) {
    TempTree tree;
    tree.File("A.DLG", "old");
    tree.File("A.BKP", "older");
    EXPECT_EQ(BackupFor(tree.Path("A.DLG")), tree.Path("A.BKP"));
    // The contents move along one place: new goes to A.DLG, old to A.BKP, and older is gone.
    EXPECT_EQ(WriteWithBackupRule(tree.Path("A.DLG"), "new"), dosOk);
    EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "new");
    EXPECT_EQ(ReadAll(tree.Path("A.BKP")), "old");
}

TEST(BackupRule, LeavesABackupFileAlone) {
    TempTree tree;
    tree.File("A.bkp", "kept");
    EXPECT_EQ(BackupFor(tree.Path("A.bkp")), "");
    EXPECT_EQ(WriteWithBackupRule(tree.Path("A.bkp"), "new"), dosOk);
    EXPECT_EQ(ReadAll(tree.Path("A.bkp")), "new");
    // A.BKP differs from A.bkp only in case, so this shows that no second backup file was made
    // beside it.
    EXPECT_FALSE(FileExists(tree.Path("A.BKP")));
    // The resource writer's form has no exception: its backup is A.BKP.
    EXPECT_EQ(BackupName(tree.Path("A.bkp")), tree.Path("A.BKP"));
}

TEST(BackupRule, IgnoresWhatItCannotDo) {
    TempTree tree;
    tree.Dir("A.BKP");  // an older backup that cannot be replaced
    tree.File("A.DLG", "old");
    // dosOk is expected although the directory blocks the backup: going without the old copy is
    // accepted, failing to write the new file is not.
    EXPECT_EQ(WriteWithBackupRule(tree.Path("A.DLG"), "new"), dosOk);
    EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "new");
    EXPECT_TRUE(std::filesystem::is_directory(tree.Path("A.BKP")));
    EXPECT_EQ(WriteWithBackupRule(tree.Path("missing.DLG"), "x"), dosOk);  // nothing to keep
    EXPECT_FALSE(FileExists(tree.Path("missing.BKP")));
}

}  // namespace
