// The help-file search: its order of places, what counts as found, names
// with a path, PATH splitting, and the name left when nothing is found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kestrel/file_search.h"

namespace {

namespace fs = std::filesystem;

// Builds a temporary tree with one directory for each place the search knows, and a TSearchPlaces
// that points into it. Tests put files into some of the directories, change the places where
// needed and compare what Found() returns. The process works in the tree's cwd directory
// meanwhile, as the current directory is itself one of the places.
class FileSearch : public ::testing::Test {
protected:
    FileSearch() {
        oldDir = fs::current_path();
        char tmpl[] = "/tmp/kestrel-find-XXXXXX";
        base = mkdtemp(tmpl);
        // create_directory makes one level at a time, so share has to come before share/kestrel.
        for (const char* d : {"cwd", "prog", "share", "share/kestrel", "root", "p1", "p2", "empty"})
            fs::create_directory(base + "/" + d);
        fs::current_path(base + "/cwd");
        places.ProgramPath = base + "/prog/kestrel";
        places.Root = base + "/root";
        // The second entry ends in a slash and the first does not; both must give a path with a
        // single slash before the file name.
        places.PathValue = base + "/p1:" + base + "/p2/";
    }
    ~FileSearch() override {
        // The process goes back to its old directory first, so that it does not stand inside the
        // tree being removed.
        fs::current_path(oldDir);
        fs::permissions(base, fs::perms::owner_all);
        fs::remove_all(base);
    }
    void Put(const std::string& dir, const std::string& name = "KESTHELP.HLP") {
        std::ofstream(base + "/" + dir + "/" + name) << "help";
    }
    std::string Found() {
        std::string full;
        // On failure the result still shows what the search left in full, so a test can check the
        // last name tried as well.
        return FindFile("KESTHELP.HLP", full, places) ? full : "not found: " + full;
    }

    fs::path oldDir;
    std::string base;
    TSearchPlaces places;
};

// All six places start with a file, and each is removed once found, so every round must move on to
// the next place. The current directory gives the bare name, without a path.
TEST_F(FileSearch, PlacesAreTriedInOrder) {
    const char* dirs[] = {"cwd", "prog", "share/kestrel", "root", "p1", "p2"};
    for (const char* d : dirs) Put(d);
    const std::string expected[] = {"KESTHELP.HLP",
                                    base + "/prog/KESTHELP.HLP",
                                    base + "/share/kestrel/KESTHELP.HLP",
                                    base + "/root/KESTHELP.HLP",
                                    base + "/p1/KESTHELP.HLP",
                                    base + "/p2/KESTHELP.HLP"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Found(), expected[i]);
        fs::remove(base + "/" + dirs[i] + "/KESTHELP.HLP");
    }
    EXPECT_EQ(Found(), "not found: " + base + "/p2/KESTHELP.HLP") << "the last candidate stays";
}

// The program's directory is searched although PATH names only an empty one. With the program path
// cleared that place drops out, and the file still lying in prog is not found.
TEST_F(FileSearch, ProgramDirectoryCountsWhenNotOnThePath) {
    Put("prog");
    places.PathValue = base + "/empty";
    EXPECT_EQ(Found(), base + "/prog/KESTHELP.HLP");
    places.ProgramPath.clear();  // a system that does not tell the program's name
    EXPECT_EQ(Found(), "not found: " + base + "/empty/KESTHELP.HLP");
}

TEST_F(FileSearch, AReadOnlyFileIsFoundButDirectoriesAndUnreadableFilesAreNot) {
    Put("prog");
    chmod((base + "/prog/KESTHELP.HLP").c_str(), 0444);
    EXPECT_EQ(Found(), base + "/prog/KESTHELP.HLP");

    // The current directory is tried before prog, so this directory has to be passed over for the
    // file in prog to be found.
    fs::create_directory(base + "/cwd/KESTHELP.HLP");  // a directory of that name
    EXPECT_EQ(Found(), base + "/prog/KESTHELP.HLP");
    // Opening a pipe for reading waits for a writer, so a search that tried it would hang here.
    // Root comes before PATH, so the pipe is met before the file in p1.
    mkfifo((base + "/root/KESTHELP.HLP").c_str(), 0644);  // a pipe: never opened
    places.ProgramPath.clear();
    places.PathValue = base + "/p1";
    Put("p1");
    EXPECT_EQ(Found(), base + "/p1/KESTHELP.HLP");

    if (geteuid() != 0) {  // the super-user reads everything
        chmod((base + "/p1/KESTHELP.HLP").c_str(), 0);
        EXPECT_EQ(Found(), "not found: " + base + "/p1/KESTHELP.HLP");
    }
}

TEST_F(FileSearch, AFileThatOnlyOpensForReadingIsFound) {
    // The running test program cannot be opened for writing, by anybody,
    // while it runs (ETXTBSY): a read-and-write test would not find it.
    std::string self = fs::canonical("/proc/self/exe");
    int fd = open(self.c_str(), O_RDWR);
    ASSERT_LT(fd, 0) << "precondition: the running program opens for writing";
    // The search is given the program's own file name, so the program's directory is the place
    // where it must turn up.
    places.ProgramPath = self;
    std::string full;
    EXPECT_TRUE(FindFile(fs::path(self).filename().string(), full, places));
    EXPECT_EQ(full, self);
}

// H.HLP exists in prog, yet sub/H.HLP is not found, since a name with a slash is tried as it
// stands and nowhere else. An empty name fails without touching full.
TEST_F(FileSearch, ANameWithAPathIsLookedUpOnlyWhereItSays) {
    Put("prog", "H.HLP");
    std::string full;
    EXPECT_FALSE(FindFile("sub/H.HLP", full, places));
    EXPECT_EQ(full, "sub/H.HLP");
    EXPECT_TRUE(FindFile(base + "/prog/H.HLP", full, places));
    EXPECT_EQ(full, base + "/prog/H.HLP");
    full = "untouched";
    EXPECT_FALSE(FindFile("", full, places));
    EXPECT_EQ(full, "untouched");
}

// An empty entry between two colons or one of 300 characters must not end the search: the entries
// after it are still tried.
TEST_F(FileSearch, PathEntries) {
    struct Case {
        std::string path;
        const char* dir;  // where the file is
        std::string found;
    } cases[] = {
        {"", "root", base + "/root/KESTHELP.HLP"},  // an empty PATH is the root
        {base + "/p1::" + base + "/p2", "p2", base + "/p2/KESTHELP.HLP"},
        {base + "/empty:" + base + "/p2/", "p2", base + "/p2/KESTHELP.HLP"},
        {std::string(300, 'x') + ":" + base + "/p1", "p1", base + "/p1/KESTHELP.HLP"},
    };
    // Without a program path the search has only the current directory, root and PATH left.
    places.ProgramPath.clear();
    for (const Case& c : cases) {
        places.PathValue = c.path;
        Put(c.dir);
        EXPECT_EQ(Found(), c.found) << c.path;
        fs::remove(base + "/" + c.dir + "/KESTHELP.HLP");
    }
}

TEST_F(FileSearch, CurrentPlacesUseTheEnvironmentAndTheRunningProgram) {
    setenv("PATH", "/a:/b", 1);
    TSearchPlaces p = CurrentSearchPlaces();
    EXPECT_EQ(p.PathValue, "/a:/b");
    EXPECT_EQ(p.Root, "/");
    EXPECT_FALSE(p.ProgramPath.empty());
    EXPECT_TRUE(fs::exists(p.ProgramPath));
}

// The slash is kept, so a file name can be appended directly. A name without a slash gives an
// empty string, and appending to that leaves the name relative.
TEST(DirOf, UpToTheLastSlash) {
    EXPECT_EQ(DirOf("/usr/bin/kestrel"), "/usr/bin/");
    EXPECT_EQ(DirOf("/kestrel"), "/");
    EXPECT_EQ(DirOf("kestrel"), "");
    EXPECT_EQ(DirOf(""), "");
    EXPECT_EQ(DirOf("a/b/"), "a/b/");
}

}  // namespace
