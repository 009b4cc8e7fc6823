/*
 * Checks directory searches and the packed time format against a real temporary tree. Most tests
 * collect a whole search with FindAll and compare the names in order, so they also pin down the
 * sorting by bytes. Permission cases run as an ordinary user, because the superuser would get past
 * the mode bits.
 */
#include "tv/dos/find.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_tree.h"
#include "tv/dos/errors.h"

namespace {

// Every name find-first/find-next hands out, with its attributes.
std::vector<std::pair<std::string, uint8_t>> FindAll(const std::string& path, uint8_t attr,
                                                     int* firstResult = nullptr) {
    // Collects a complete search. A first call that fails gives an empty list, and its code is
    // passed out through firstResult when the caller wants it.
    std::vector<std::pair<std::string, uint8_t>> found;
    SearchRec s;
    int r = FindFirst(path, attr, s);
    if (firstResult) {
        *firstResult = r;
    }
    if (r != dosOk) {
        return found;
    }
    while (r == dosOk) {
        found.emplace_back(s.Name, s.Attr);
        r = FindNext(s);
    }
    // A search that has begun must end with this code and no other.
    EXPECT_EQ(r, dosNoMoreFiles);
    return found;
}

std::vector<std::string> Names(const std::vector<std::pair<std::string, uint8_t>>& found) {
    std::vector<std::string> names;
    for (const auto& f : found) {
        names.push_back(f.first);
    }
    return names;
}

// The tree mixes upper and lower case, a name without an extension, a hidden file, directories and
// two links, so that one pattern can meet several rules at once.
class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.File("old.dlg");
        tree.File("NEW.DLG");
        tree.File("notes.txt", "hello");
        tree.File("README");
        tree.File(".hidden.dlg");
        tree.Dir("sub.dlg");
        tree.Dir("Designs");
        tree.Link("dangling.dlg", "does-not-exist");
        // Its target is a regular file, so this link is listed like one; the dangling link above
        // never appears.
        tree.Link("linked.dlg", "old.dlg");
    }
    TempTree tree;
};

using Strings = std::vector<std::string>;

TEST_F(FindTest, AttributeZeroFindsOrdinaryFilesOnly) {
    // A pattern with a dot is matched in two halves, split at the last dot. "*.*" therefore finds
    // README, whose extension is empty, and "*." finds nothing else.
    const struct {
        const char* pattern;
        Strings names;
    } cases[] = {
        {"*.DLG", {"NEW.DLG", "linked.dlg", "old.dlg"}},
        {"*.dlg", {"NEW.DLG", "linked.dlg", "old.dlg"}},
        {"*.*", {"NEW.DLG", "README", "linked.dlg", "notes.txt", "old.dlg"}},
        {"*", {"NEW.DLG", "README", "linked.dlg", "notes.txt", "old.dlg"}},
        {"*.", {"README"}},
        {"?EW.*", {"NEW.DLG"}},
        {"*.bkp", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(FindAll(tree.Path(c.pattern), 0)), c.names) << c.pattern;
    }
}

TEST_F(FindTest, DirectoriesAndHiddenFilesOnRequest) {
    // The directory bit adds directories to the ordinary files; it does not leave the files out.
    auto found = FindAll(tree.Path("*.dlg"), faDirectory);
    EXPECT_EQ(Names(found), (Strings{"NEW.DLG", "linked.dlg", "old.dlg", "sub.dlg"}));
    // In byte order "sub.dlg" comes last and "NEW.DLG" first, so back is the directory and front a
    // file.
    EXPECT_EQ(found.back().second & faDirectory, faDirectory);
    EXPECT_EQ(found.front().second & faDirectory, 0);

    EXPECT_EQ(Names(FindAll(tree.Path("*.dlg"), faHidden)),
              (Strings{".hidden.dlg", "NEW.DLG", "linked.dlg", "old.dlg"}));
    // "." and ".." are directories; the hidden bit does not bring them.
    EXPECT_EQ(Names(FindAll(tree.Path("*"), faDirectory)),
              (Strings{".", "..", "Designs", "NEW.DLG", "README", "linked.dlg", "notes.txt",
                       "old.dlg", "sub.dlg"}));
    // The last dot splits the pattern into ".*" and "DLG", which fit ".hidden" and "dlg" without
    // regard to case.
    EXPECT_EQ(Names(FindAll(tree.Path(".*.DLG"), faHidden)), (Strings{".hidden.dlg"}));
}

TEST_F(FindTest, ReportsSizeReadOnlyAndTime) {
    // Without the owner's write bit the file counts as read-only. It is still found with attribute
    // 0.
    chmod(tree.Path("notes.txt").c_str(), 0444);
    SearchRec s;
    ASSERT_EQ(FindFirst(tree.Path("notes.txt"), 0, s), dosOk);
    EXPECT_EQ(s.Name, "notes.txt");
    // The five bytes of "hello" written in SetUp.
    EXPECT_EQ(s.Size, 5);
    EXPECT_EQ(s.Attr, faReadOnly);
    const DateTime t = UnpackTime(s.Time);
    EXPECT_GE(t.Year, 2020);
    EXPECT_GE(t.Month, 1);
    EXPECT_LE(t.Month, 12);
    EXPECT_EQ(FindNext(s), dosNoMoreFiles);
}

TEST_F(FindTest, ExactNamesAreMatchedExactly) {
    EXPECT_EQ(Names(FindAll(tree.Path("old.dlg"), 0)), (Strings{"old.dlg"}));
    EXPECT_EQ(Names(FindAll(tree.Path("OLD.DLG"), 0)), (Strings{}));
    EXPECT_EQ(Names(FindAll(tree.Path("Designs"), 0)), (Strings{}));
    EXPECT_EQ(Names(FindAll(tree.Path("Designs"), faDirectory)), (Strings{"Designs"}));
}

TEST_F(FindTest, RelativePatternsUseTheCurrentDirectory) {
    ScopedCwd cwd(tree.Root());
    EXPECT_EQ(Names(FindAll("*.txt", 0)), (Strings{"notes.txt"}));
    tree.File("Designs/a.dlg");
    EXPECT_EQ(Names(FindAll("Designs/*.DLG", 0)), (Strings{"a.dlg"}));
    // The root ends in a slash, which is cut off so that the search for the last slash finds the
    // start of the directory's own name.
    const std::string root = tree.Root().substr(0, tree.Root().size() - 1);
    const std::string leaf = root.substr(root.rfind('/') + 1);
    ScopedCwd inside(tree.Path("Designs"));
    // From Designs, two steps up lead to the tree's parent, and the leaf name leads back down into
    // the tree.
    EXPECT_EQ(Names(FindAll("../../" + leaf + "/*.txt", 0)), (Strings{"notes.txt"}));
}

TEST_F(FindTest, MissingDirectories) {
    int r = 0;
    FindAll(tree.Path("nowhere/*.*"), 0, &r);
    EXPECT_EQ(r, dosPathNotFound);
    // opendir fails on a regular file, and that is reported as a missing path.
    FindAll(tree.Path("README/*.*"), 0, &r);  // a file, not a directory
    EXPECT_EQ(r, dosPathNotFound);
    // The directory exists and just has no match, so the search is merely empty.
    FindAll(tree.Path("nothing.here"), 0, &r);
    EXPECT_EQ(r, dosNoMoreFiles);
}

TEST_F(FindTest, DirectoriesDeniedToUsAreReportedOrSkipped) {
    chmod(tree.Root().c_str(), 0755);
    tree.Dir("locked");
    tree.File("locked/a.dlg");
    chmod(tree.Path("locked").c_str(), 0);
    tree.Dir("unsearchable");  // names can be read, the files not examined
    tree.File("unsearchable/b.dlg");
    tree.File("visible.dlg");
    // Read without search permission: readdir still gives the names, but stat on each file fails,
    // so the entries are dropped and the search ends empty.
    chmod(tree.Path("unsearchable").c_str(), 0444);
    const std::string root = tree.Root();
    // The lambda takes its own copy of the root path. Its result, 1 to 3, names the search that
    // failed.
    const int result = AsOrdinaryUser([root] {
        SearchRec s;
        if (FindFirst(root + "locked/*.*", 0, s) != dosAccessDenied) {
            return 1;
        }
        if (FindFirst(root + "unsearchable/*.*", 0, s) != dosNoMoreFiles) {
            return 2;
        }
        if (FindFirst(root + "visible.*", 0, s) != dosOk || s.Name != "visible.dlg") {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(FindTest, LongNamesAreRefusedOrSkippedNeverCut) {
    int r = 0;
    FindAll(tree.Root() + std::string(300, 'x') + "/*.*", 0, &r);
    EXPECT_EQ(r, dosNameTooLong);

    // A file whose full name passes the limit is skipped; its neighbours are found.
    const std::string dir(250 - tree.Root().size(), 'd');
    tree.Dir(dir);
    tree.File(dir + "/a");
    tree.File(dir + "/" + std::string(20, 'n'));
    const std::string pattern = tree.Path(dir + "/*");
    // If the pattern itself were too long, FindFirst would refuse it and the skipping would not be
    // tested.
    ASSERT_LE(pattern.size(), MaxFileNameLen);
    EXPECT_EQ(Names(FindAll(pattern, 0)), (Strings{"a"}));
}

TEST(PackTime, RoundTrips) {
    // The seconds are even on purpose: the format keeps steps of two, so 59 would come back as 58.
    const DateTime t{2024, 2, 29, 23, 59, 58};
    const DateTime u = UnpackTime(PackTime(t));
    EXPECT_EQ(u.Year, 2024);
    EXPECT_EQ(u.Month, 2);
    EXPECT_EQ(u.Day, 29);
    EXPECT_EQ(u.Hour, 23);
    EXPECT_EQ(u.Min, 59);
    EXPECT_EQ(u.Sec, 58);
}

}  // namespace
