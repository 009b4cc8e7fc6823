/*
 * Runs real host programs through Exec and checks the error, the exit code and the order of the
 * hooks. The fixture's hooks write to a log string, so a test can see whether the terminal was
 * handed over and taken back.
 */
#include "tv/dos/exec.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "temp_tree.h"
#include "tv/dos/errors.h"

namespace {

class ExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetExecHooks([this] { log += "suspend;"; }, [this] { log += "resume;"; });
    }
    // The hooks hold a pointer to this fixture and must be gone before it is destroyed.
    void TearDown() override { SetExecHooks(nullptr, nullptr); }
    std::string log;
};

TEST_F(ExecTest, RunsAProgramWithTheTerminalHandedOver) {
    const ExecResult r = Exec("/bin/true", "");
    EXPECT_EQ(r.DosError, dosOk);
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(log, "suspend;resume;");
}

TEST_F(ExecTest, ShowsTheNoticeOnceTheTerminalIsHandedOver) {
    SetExecHooks(
        [this] {
            // Exec writes its notice directly to the descriptor, so text still in the stdio buffer
            // has to go out first.
            std::fflush(stdout);
            log += "suspend;";
        },
        [this] { log += "resume;"; });
    // The capture works on the descriptor itself, so it also collects what the child prints.
    testing::internal::CaptureStdout();
    const ExecResult r = Exec("/bin/echo", "from the program", "Type EXIT to return...\n");
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.DosError, dosOk);
    EXPECT_EQ(shown, "Type EXIT to return...\nfrom the program\n");
    EXPECT_EQ(log, "suspend;resume;");
}

TEST_F(ExecTest, PassesArgumentsAndReturnsTheExitCode) {
    TempTree tree;
    // The script exits with 3 only when its arguments are "one" and "two", else with 9. The extra
    // blanks in the command line must therefore not produce empty arguments.
    tree.File("script", "[ \"$1\" = one ] && [ \"$2\" = two ] && exit 3\nexit 9\n");
    const ExecResult r = Exec("/bin/sh", tree.Path("script") + "  one   two");
    EXPECT_EQ(r.DosError, dosOk);
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(Exec("/bin/false", "").ExitCode, 1);

    const ExecResult touched = Exec("/usr/bin/touch", tree.Path("made"));
    EXPECT_EQ(touched.DosError, dosOk);
    EXPECT_TRUE(std::ifstream(tree.Path("made")).good());
}

TEST_F(ExecTest, AMissingProgramLeavesTheTerminalAlone) {
    TempTree tree;
    tree.File("not-executable", "#!/bin/sh\n");
    tree.Dir("dir");
    const std::pair<std::string, int> cases[] = {
        {tree.Path("missing"), dosFileNotFound},
        {tree.Path("nodir/missing"), dosPathNotFound},
        {tree.Path("not-executable"), dosAccessDenied},
        {tree.Path("dir"), dosAccessDenied},
        {"", dosFileNotFound},
        {tree.Root() + std::string(300, 'p'), dosNameTooLong},
    };
    for (const auto& [path, error] : cases) {
        EXPECT_EQ(Exec(path, "").DosError, error) << path;
    }
    // Still empty after all the cases: a path refused by the check calls neither hook.
    EXPECT_EQ(log, "");
}

}  // namespace
