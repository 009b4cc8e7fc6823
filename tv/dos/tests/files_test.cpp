/*
 * Checks FileExists, Rename and Erase on real files in a temporary tree. Besides the returned
 * code, the tests look at what is left on disk, since a refused operation must leave its files as
 * they were.
 */
#include "tv/dos/files.h"

#include <sys/stat.h>


#include <gtest/gtest.h>

#include "temp_tree.h"
#include "tv/dos/errors.h"
#include "kf/test_files.h"

namespace {

// A name that begins with a dot is hidden from listings and wildcards, but
// named exactly it is an existing file (so it is backed up, not overwritten).
TEST(FileExists, OrdinaryFilesAndWildcards) {
    TempTree tree;
    tree.File("a.dlg");
    tree.File(".hidden");
    tree.Dir("dir");
    tree.Link("dangling", "nowhere");
    // "A.DLG" fails where "*.DLG" succeeds, because only wildcard matching ignores case. ".hid*"
    // finds nothing, since a wildcard search does not ask for hidden files. The dangling link
    // counts as missing because its target cannot be examined.
    const std::pair<std::string, bool> cases[] = {
        {"a.dlg", true},     {"A.DLG", false},   {"*.DLG", true},
        {"*.bkp", false},    {".hidden", true},  {".HIDDEN", false},
        {".hid*", false},    {"dir", false},
        {"dangling", false}, {"missing", false}, {"nodir/a.dlg", false},
    };
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(FileExists(tree.Path(name)), exists) << name;
    }
    EXPECT_FALSE(FileExists(tree.Root() + std::string(300, 'a')));
}

TEST(Rename, MovesAFileAndNeverReplacesOne) {
    TempTree tree;
    tree.File("a.dlg", "A");
    tree.File("b.dlg", "B");
    tree.Dir("dir");

    EXPECT_EQ(Rename(tree.Path("a.dlg"), tree.Path("a.bkp")), dosOk);
    EXPECT_FALSE(FileExists(tree.Path("a.dlg")));
    EXPECT_EQ(kf::test::ReadFile(tree.Path("a.bkp")), "A");

    // The target exists, so the rename is refused, and both files must keep their contents.
    EXPECT_EQ(Rename(tree.Path("a.bkp"), tree.Path("b.dlg")), dosAccessDenied);
    EXPECT_EQ(kf::test::ReadFile(tree.Path("b.dlg")), "B");
    EXPECT_EQ(kf::test::ReadFile(tree.Path("a.bkp")), "A");

    EXPECT_EQ(Rename(tree.Path("missing"), tree.Path("x")), dosFileNotFound);
    // The old name is examined first, so its missing directory is reported here; on the next line
    // the old name exists and the new one's directory is to blame.
    EXPECT_EQ(Rename(tree.Path("nodir/missing"), tree.Path("x")), dosPathNotFound);
    EXPECT_EQ(Rename(tree.Path("a.bkp"), tree.Path("nodir/a")), dosPathNotFound);
    EXPECT_EQ(Rename(tree.Path("a.bkp"), tree.Path("dir/a.bkp")), dosOk);
    EXPECT_EQ(kf::test::ReadFile(tree.Path("dir/a.bkp")), "A");

    // The length is tested before anything on disk, for either name.
    const std::string tooLong = tree.Root() + std::string(300, 'n');
    EXPECT_EQ(Rename(tree.Path("b.dlg"), tooLong), dosNameTooLong);
    EXPECT_EQ(Rename(tooLong, tree.Path("c.dlg")), dosNameTooLong);
    EXPECT_EQ(kf::test::ReadFile(tree.Path("b.dlg")), "B");
}

TEST(Erase, DeletesFilesOnly) {
    TempTree tree;
    tree.File("a.dlg");
    tree.Dir("dir");
    tree.Link("dangling", "nowhere");
    EXPECT_EQ(Erase(tree.Path("a.dlg")), dosOk);
    EXPECT_FALSE(FileExists(tree.Path("a.dlg")));
    // The same name a second time: the directory is still there, so it is the file that is missing
    // and not the path.
    EXPECT_EQ(Erase(tree.Path("a.dlg")), dosFileNotFound);
    EXPECT_EQ(Erase(tree.Path("nodir/a.dlg")), dosPathNotFound);
    EXPECT_EQ(Erase(tree.Path("dir")), dosAccessDenied);
    EXPECT_EQ(Erase(tree.Path("dangling")), dosOk);  // the link itself goes
    EXPECT_EQ(Erase(tree.Root() + std::string(300, 'a')), dosNameTooLong);
    EXPECT_EQ(Erase(""), dosFileNotFound);
}

TEST(Rename, RefusedInADirectoryWeMayNotWrite) {
    TempTree tree;
    // The ordinary user has to be able to pass through the tree's root to reach the directory
    // under test.
    chmod(tree.Root().c_str(), 0755);
    tree.Dir("readonly");
    tree.File("readonly/a.dlg", "A");
    // Renaming and deleting need write permission on the directory, not on the file. The superuser
    // is not held by these bits, hence the change of user below.
    chmod(tree.Path("readonly").c_str(), 0555);
    const std::string dir = tree.Path("readonly/");
    // The number returned tells which step went wrong: 1 for the rename, 2 for the erase.
    const int result = AsOrdinaryUser([dir] {
        if (Rename(dir + "a.dlg", dir + "a.bkp") != dosAccessDenied) {
            return 1;
        }
        if (Erase(dir + "a.dlg") != dosAccessDenied) {
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kf::test::ReadFile(tree.Path("readonly/a.dlg")), "A");
}

}  // namespace
