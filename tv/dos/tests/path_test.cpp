/*
 * Checks the path functions mostly through tables of input and expected output. Only the tests for
 * relative names touch the disk, since their results depend on the current directory.
 */
#include "tv/dos/path.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace {

// One row for FSplit: the input path, then the three parts expected from it.
struct SplitCase {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(FSplit, SplitsDirectoryNameAndExtension) {
    // The rows cover the places where a dot does not start an extension: in a directory name, at
    // the start of a name and in "..". For "name." the extension is the lone dot.
    const SplitCase cases[] = {
        {"/work/test.dlg", "/work/", "test", ".dlg"},
        {"test.DLG", "", "test", ".DLG"},
        {"a.b.c", "", "a.b", ".c"},
        {"/my.dir/test", "/my.dir/", "test", ""},
        {"/work/", "/work/", "", ""},
        {".profile", "", ".profile", ""},
        {"dir/..", "dir/", "..", ""},
        {"name.", "", "name", "."},
        {"", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        std::string dir, name, ext;
        FSplit(c.path, dir, name, ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

TEST(WithTrailingSlash, AddsTheSlashOnlyWhenItIsMissing) {
    // An empty name becomes "/", not an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"", "/"}, {"/", "/"}, {"/work", "/work/"}, {"/work/", "/work/"}, {"sub", "sub/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WithTrailingSlash(in), out) << in;
}

TEST(FExpand, NormalisesAbsoluteNames) {
    // A ".." at the root has nothing to remove. "/a/b/." loses its final dot together with the
    // slash, since the input does not end in one.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b//c", "/a/b/c"},
        {"/..", "/"},
        {"/../../x", "/x"},
        {"/", "/"},
        {"/a/b/", "/a/b/"},
        {"/a/b/c/../../..", "/"},
        {"/a/b/.", "/a/b"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FExpand(in), out) << in;
    }
}

TEST(FExpand, TakesRelativeNamesFromTheCurrentDirectory) {
    TempTree tree;
    tree.Dir("sub/deeper");
    ScopedCwd cwd(tree.Path("sub/deeper"));
    // Ends in a slash, as the tree's root does, so the names below can be appended directly.
    const std::string root = FExpand(tree.Root());  // the same tree, without a trailing dot or so
    EXPECT_EQ(FExpand("."), root + "sub/deeper");
    EXPECT_EQ(FExpand(".."), root + "sub");
    // Two steps up reach the root itself, but the input has no trailing slash, so neither has the
    // result.
    EXPECT_EQ(FExpand("../.."), root.substr(0, root.size() - 1));
    EXPECT_EQ(FExpand("file.dlg"), root + "sub/deeper/file.dlg");
    EXPECT_EQ(FExpand("../x/./y.txt"), root + "sub/x/y.txt");
    // An empty name gives the current directory with its slash, unlike "." above.
    EXPECT_EQ(FExpand(""), root + "sub/deeper/");
    EXPECT_EQ(CurrentDir(), root + "sub/deeper/");
}

TEST(FExpand, NeverShortensALongName) {
    const std::string longName = "/" + std::string(300, 'a') + "/b";
    // FExpand sets no length limit; FindFirst, Rename and others refuse long names themselves.
    EXPECT_EQ(FExpand(longName), longName);
}

}  // namespace
