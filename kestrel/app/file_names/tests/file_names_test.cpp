// The default extension, trimming and the backup rule on a temporary tree.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "file_contents.h"
#include "kestrel/file_names.h"
#include "temp_tree.h"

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
    // The table is run for one extension; names that already have another one, such as "TEST.X",
    // must come back unchanged.
    for (const Case& c : cases) {
        std::string name = c.name;
        ApplyDefaultExt("DLG", name);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(ApplyDefaultExt, NeverShortensALongName) {
    // With ".SRC" the last component reaches 258 characters, more than the 255 many file systems
    // allow. Only the string is built; no file is touched.
    std::string name = "/" + std::string(254, 'a');
    ApplyDefaultExt("SRC", name);
    EXPECT_EQ(name, "/" + std::string(254, 'a') + ".SRC");
}

TEST(TrimBlanks, RemovesCodesUpTo32AtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks("  hcOpen \t"), "hcOpen");
    // Control codes go like spaces, while the blank between x and y stays.
    EXPECT_EQ(TrimBlanks("\x01\x1f x y \r"), "x y");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    // Where char is signed, B0h is negative and would pass for a code below 32 if compared without
    // a cast.
    EXPECT_EQ(TrimBlanks("\xB0q\xB0"), "\xB0q\xB0") << "codes above 127 are no blanks";
}

TEST(BackupRule, NamesAndTheBkpException) {
    EXPECT_EQ(BackupName("/d/A.DLG"), "/d/A.BKP");
    EXPECT_EQ(BackupName("/d.x/A"), "/d.x/A.BKP");
    // The leading dot belongs to the base name, so the extension is added and does not replace
    // "hidden".
    EXPECT_EQ(BackupName("/d/.hidden"), "/d/.hidden.BKP");
    EXPECT_TRUE(IsBackupName("/d/A.BKP"));
    EXPECT_TRUE(IsBackupName("/d/a.bkp"));
    EXPECT_FALSE(IsBackupName("/d.bkp/a"));
    EXPECT_FALSE(IsBackupName("/d/A.BKPX"));
}

TEST(BackupRule, MovesTheFileAndReplacesAnOlderBackup) {
    TempTree tree;
    tree.File("A.DLG", "new");
    tree.File("A.BKP", "older");
    // The older backup has to go first; afterwards its name holds the contents of A.DLG.
    MakeBackup(tree.Path("A.DLG"));
    EXPECT_FALSE(FileExists(tree.Path("A.DLG")));
    EXPECT_EQ(ReadAll(tree.Path("A.BKP")), "new");
}

TEST(BackupRule, LeavesABackupFileAlone) {
    TempTree tree;
    // The lower-case extension shows that the exception ignores case.
    tree.File("A.bkp", "kept");
    MakeBackup(tree.Path("A.bkp"));
    EXPECT_EQ(ReadAll(tree.Path("A.bkp")), "kept");
    // On a case-sensitive file system A.BKP is a different name from A.bkp, so erasing the old
    // backup finds nothing and the rename keeps the contents.
    MoveToBackup(tree.Path("A.bkp"));  // the resource writer's form has no exception
    EXPECT_EQ(ReadAll(tree.Path("A.BKP")), "kept");
}

TEST(BackupRule, IgnoresWhatItCannotDo) {
    TempTree tree;
    // A directory under the backup name can neither be erased as a file nor replaced by renaming a
    // file onto it. Both steps fail silently and A.DLG stays where it was.
    tree.Dir("A.BKP");  // an older backup that cannot be deleted
    tree.File("A.DLG", "stays");
    MakeBackup(tree.Path("A.DLG"));
    EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "stays");
    MakeBackup(tree.Path("missing.DLG"));  // nothing to move: no error
    EXPECT_FALSE(FileExists(tree.Path("missing.BKP")));
}

}  // namespace
