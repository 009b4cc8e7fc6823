// RunProgram, the harness's way of running a program with piped input: large
// input and output together, children that stop reading, hang or die of a
// signal, and descriptors when a pipe cannot be made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tmux_session.h"

namespace {

using kf::e2e::RunProgram;

int OpenDescriptors() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

bool SigpipeIsDefault() {
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

TEST(RunProgram, FeedsAndReadsTogetherSoThatOutputBeyondThePipeDoesNotBlock) {
    // cat echoes while it reads: its output fills the pipe long before its
    // input is all written.
    std::string input;
    for (int i = 0; input.size() < (1u << 20); ++i) input += std::to_string(i) + "\n";
    auto r = RunProgram({"cat"}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(), input.size());
    EXPECT_TRUE(r.out == input);
}

TEST(RunProgram, AChildThatStopsReadingEndsTheInputAndLeavesSigpipeAlone) {
    ASSERT_TRUE(SigpipeIsDefault());
    auto r = RunProgram({"head", "-c", "3"}, std::string(1 << 20, 'x'));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "xxx");
    EXPECT_TRUE(SigpipeIsDefault()) << "the test process's SIGPIPE handling was changed";
}

TEST(RunProgram, TheChildGetsTheDefaultSigpipeEvenWhenTheCallerIgnoresIt) {
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    auto r = RunProgram({"sh", "-c", "kill -PIPE $$; exit 3"}, "");
    sigaction(SIGPIPE, &old, nullptr);
    EXPECT_EQ(r.status, 128 + SIGPIPE);
}

TEST(RunProgram, AHungChildIsKilledAtTheDeadline) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"reads nothing, writes nothing", "sleep 30"},
        {"closes its output, then hangs", "exec >&- 2>&-; sleep 30"},
    };
    for (const auto& c : cases) {
        auto r = RunProgram({"sh", "-c", c.script}, "some input", 200);
        EXPECT_EQ(r.status, 128 + SIGKILL) << c.name;
    }
}

TEST(RunProgram, AProgramThatCannotBeExecutedGives127) {
    EXPECT_EQ(RunProgram({"/nonexistent/program"}, "").status, 127);
}

TEST(RunProgram, NoDescriptorIsLeftOpenWhenTheThirdPipeFails) {
    // Allow exactly four more descriptors: the first two pipes, not the third.
    int free_seen = 0, limit = 0;
    for (int fd = 0; free_seen < 4; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            ++free_seen;
            limit = fd + 1;
        }
    }
    int before = OpenDescriptors();
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(limit);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    auto r = RunProgram({"true"}, "");
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(RunProgram, RunsInTheGivenDirectoryWithExactlyTheGivenEnvironment) {
    kf::e2e::RunRequest request;
    request.argv = {"/bin/sh", "-c", "pwd; echo \"$ONLY\" \"${HOME-none}\""};
    request.directory = "/";
    request.replaceEnvironment = true;
    request.environment = {"ONLY=this"};
    auto r = RunProgram(request);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "/\nthis none\n");
}

}  // namespace
