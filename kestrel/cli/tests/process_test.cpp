// The program itself as a process: what RunKestrelc returns reaches the exit
// status, standard output and standard error, and an output that cannot be
// written is a failure too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "cli_fixture.h"
#include "file_contents.h"
#include "kestrel/design_file.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "kestrelc/design_controls.h"

namespace {

// Runs the shell command line; its exit status.
int Shell(const std::string& line) {
    // std::system gives a wait status, not the exit code itself: an exit with 2 comes back as 512
    // on Linux, so it has to be taken apart with the wait macros.
    const int status = std::system(line.c_str());
    // A shell that was ended by a signal or could not be started gives -1, which equals none of
    // the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The expected output comes from Kestrelc called inside the test, so a difference can only arise
// on the way out of the process. Each run empties both files before it writes, so ReadAll sees the
// last run alone.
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
    // Without a command word the line is the program's path and the redirections, so the program
    // gets no arguments at all.
    EXPECT_EQ(Shell(k + redirect), 2);
    EXPECT_EQ(ReadAll(err), "kestrelc: no command given (try kestrelc --help)\n");
    EXPECT_EQ(Shell(k + " source " + design + redirect), 0);
    EXPECT_EQ(ReadAll(out), Kestrelc({"source", design}).Out);
}

// /dev/full can be opened but refuses each write, and ">&-" starts the program with standard
// output closed. Standard error has a file of its own, so the message can still be read, and the
// status must be 2 although the command itself has nothing to complain of.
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

// A pipe has no size to ask for and cannot be sought in, so the design must be read in order up to
// its end. Both dumps must equal the one made from the plain file.
TEST(Process, ADesignThroughAPipeIsReadAsFromItsFile) {
    TDesignFiles files;
    const std::string k = KESTRELC_PATH, design = files.Design("kinds_design");
    const std::string out = files.Path("out.txt"), err = files.Path("err.txt");
    const std::string fifo = files.Path("design.fifo");
    const std::string redirect = " > " + out + " 2> " + err;
    const std::string expected = Kestrelc({"dump", design}).Out;
    // With an empty expectation a dump that printed nothing would pass below.
    ASSERT_FALSE(expected.empty());
    // The named pipe's writer runs in the background, because opening a fifo blocks until its
    // other end is opened too: in the foreground cat would wait for a dump that never starts. In
    // both lines dump comes last, so the status is that of dump and not of cat.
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
        // mkfifo fails on a name that exists. When there is no fifo yet, remove fails and that
        // does not matter.
        std::remove(fifo.c_str());
        EXPECT_EQ(Shell(c.line), 0);
        EXPECT_EQ(ReadAll(err), "");
        EXPECT_EQ(ReadAll(out), expected);
    }
}

// The names in a directory.
std::set<std::string> Names(const std::string& dir) {
    // A directory is listed in no fixed order; a set makes two listings comparable with ==.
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
    // The error file is made before the listing is taken. Otherwise the redirection below would
    // add a name, and the comparison at the end would fail for a reason of its own.
    files.File("err.txt", "");
    const std::set<std::string> before = Names(files.Path(""));
    // Going over the limit raises SIGXFSZ, which would end the program. Ignored in the shell, the
    // signal stays ignored in the program it starts, so the write fails with an error that can be
    // reported. The limit holds for that shell and its children, not for the test.
    EXPECT_EQ(Shell("trap '' XFSZ; ulimit -f 1; " + std::string(KESTRELC_PATH) + " source " +
                    design + " -o " + out + " 2> " + err),
              2);
    EXPECT_EQ(ReadAll(err), "kestrelc: " + out + ": cannot be written: File too large\n");
    EXPECT_EQ(ReadAll(out), "the old contents") << "the old file stays as it was";
    EXPECT_EQ(Names(files.Path("")), before) << "no part of the source is left behind";
}

// The two lines of the README's section on designs in version control make
// git diff show a moved control as its changed bounds line.
TEST(Process, GitDiffShowsAMovedControlAsItsBoundsLine) {
    TDesignFiles files;
    const std::string repo = files.Path("repo");
    std::filesystem::create_directories(repo);
    const std::string design = repo + "/greeting.DLG";
    std::filesystem::copy_file(files.Design("small_design"), design);
    // The name and address are given on the command line, so the commit needs no git settings of
    // the user running the test.
    const std::string git = "git -C " + repo + " -c user.name=t -c user.email=t@t ";
    const std::string out = files.Path("diff.txt");
    ASSERT_EQ(Shell(git + "init -q"), 0);
    {
        std::FILE* f = std::fopen((repo + "/.gitattributes").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("*.DLG diff=kestrel\n", f);
        std::fclose(f);
    }
    // Git appends the name of a file to the textconv command and compares what it prints. The
    // single quotes keep the path and "dump" together as one value.
    ASSERT_EQ(Shell(git + "config diff.kestrel.textconv '" + std::string(KESTRELC_PATH) + " dump'"),
              0);
    ASSERT_EQ(Shell(git + "add . && " + git + "commit -q -m design"), 0);

    // The design is read here in the test's own process, not by the command, so the stream types
    // are registered first.
    RegisterStreamTypes();
    TDesignRead read = ReadDesignFile(design);
    ASSERT_NE(read.Dialog, nullptr);
    const std::vector<TDesignEntry> entries = DesignEntries(*read.Dialog);
    // With a single control, entries[0] is the one to move and just one bounds line can change.
    ASSERT_EQ(entries.size(), 1u);
    // MoveTo keeps the size, so both corners shift by (3,1): (5,3)-(7,4) becomes (8,4)-(10,5).
    entries[0].View->MoveTo(entries[0].View->Origin.X + 3, entries[0].View->Origin.Y + 1);
    ASSERT_TRUE(WriteDesignFile(design, read.Dialog.get()));

    ASSERT_EQ(Shell(git + "diff --no-color -U0 > " + out), 0);
    std::string changed;
    std::istringstream lines(ReadAll(out));
    // -U0 leaves out the unchanged lines around a change. Of the rest, the file headers "---" and
    // "+++" begin like changed lines and have to be passed over.
    for (std::string line; std::getline(lines, line);)
        if ((line.starts_with("-") || line.starts_with("+")) && !line.starts_with("---") &&
            !line.starts_with("+++"))
            changed += line + "\n";
    EXPECT_EQ(changed, "-  bounds (5,3)-(7,4)\n+  bounds (8,4)-(10,5)\n") << ReadAll(out);
}

}  // namespace
