// The program itself as a process: what RunKestrelc returns reaches the exit
// status, standard output and standard error, and an output that cannot be
// written is a failure too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "cli_fixture.h"
#include "file_contents.h"

namespace {

// Runs the shell command line; its exit status.
int Shell(const std::string& line) {
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Process, StatusOutputAndErrorsAsTheCommandGivesThem) {
    TDesignFiles files;
    const std::string k = KESTRELC_PATH, design = files.Design("faults");
    const std::string out = files.Path("out.txt"), err = files.Path("err.txt");
    const std::string redirect = " > " + out + " 2> " + err;
    EXPECT_EQ(Shell(k + " check " + design + redirect), 1);
    EXPECT_EQ(ReadAll(out), Kestrelc({"check", design}).Out);
    EXPECT_EQ(ReadAll(err), "");
    EXPECT_EQ(Shell(k + " dump " + files.Path("none.dlg") + redirect), 2);
    EXPECT_EQ(ReadAll(out), "");
    EXPECT_EQ(ReadAll(err), "kestrelc: " + files.Path("none.dlg") +
                                ": cannot be opened: No such file or directory\n");
    EXPECT_EQ(Shell(k + redirect), 2);
    EXPECT_EQ(ReadAll(err), "kestrelc: no command given (try kestrelc --help)\n");
    EXPECT_EQ(Shell(k + " source " + design + redirect), 0);
    EXPECT_EQ(ReadAll(out), Kestrelc({"source", design}).Out);
}

TEST(Process, AStandardOutputThatCannotBeWrittenIsAFailure) {
    TDesignFiles files;
    const std::string err = files.Path("err.txt");
    const struct {
        const char* redirect;
        const char* reason;
    } cases[] = {
        {" > /dev/full", "No space left on device"},
        {" >&-", "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.redirect);
        EXPECT_EQ(Shell(std::string(KESTRELC_PATH) + " --version" + c.redirect + " 2> " + err), 2);
        EXPECT_EQ(ReadAll(err),
                  std::string("kestrelc: standard output: cannot be written: ") + c.reason + "\n");
    }
}

TEST(Process, ADesignThroughAPipeIsReadAsFromItsFile) {
    TDesignFiles files;
    const std::string k = KESTRELC_PATH, design = files.Design("kinds_design");
    const std::string out = files.Path("out.txt"), err = files.Path("err.txt");
    const std::string fifo = files.Path("design.fifo");
    const std::string redirect = " > " + out + " 2> " + err;
    const std::string expected = Kestrelc({"dump", design}).Out;
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"standard input a pipe", "cat " + design + " | " + k + " dump /dev/stdin" + redirect},
        {"a named pipe", "mkfifo " + fifo + " && { cat " + design + " > " + fifo + " & } && " + k +
                             " dump " + fifo + redirect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(fifo.c_str());
        EXPECT_EQ(Shell(c.line), 0);
        EXPECT_EQ(ReadAll(err), "");
        EXPECT_EQ(ReadAll(out), expected);
    }
}

// The names in a directory.
std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(Process, ASourceThatCannotBeWrittenWholeLeavesTheOldFileAndNoPart) {
    TDesignFiles files;
    const std::string design = files.Design("designer_kinds");
    const std::string out = files.Path("out.cpp"), err = files.Path("err.txt");
    // The command's files are limited to one block of ulimit (512 or 1024
    // bytes, as the shell counts them); the source is longer.
    ASSERT_GT(Kestrelc({"source", design}).Out.size(), 1024u);
    files.File("out.cpp", "the old contents");
    files.File("err.txt", "");
    const std::set<std::string> before = Names(files.Path(""));
    EXPECT_EQ(Shell("trap '' XFSZ; ulimit -f 1; " + std::string(KESTRELC_PATH) + " source " +
                    design + " -o " + out + " 2> " + err),
              2);
    EXPECT_EQ(ReadAll(err), "kestrelc: " + out + ": cannot be written: File too large\n");
    EXPECT_EQ(ReadAll(out), "the old contents") << "the old file stays as it was";
    EXPECT_EQ(Names(files.Path("")), before) << "no part of the source is left behind";
}

}  // namespace
