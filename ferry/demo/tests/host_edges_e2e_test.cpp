// ferry at the host's edges: output to a pipe nobody reads, standard
// descriptors closed at start, and signals that end it during the key wait.
// Whatever happens, the swap file must not stay behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ferry_run.h"
#include "kf/test_files.h"
#include "machine/temp_directory.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using ferry_test::KnownScreen;
using ferry_test::ProgramRun;
using ferry_test::RunFerry;

const char* const kSwapFile = "(▒▒)(╫╫).&&&";

// The screen files of one run, outside the program's directory.
struct ScreenFiles {
    machine::TempDirectory files;
    ScreenFiles() { std::ofstream(files.path() / "in.scr", std::ios::binary) << KnownScreen(); }
    std::vector<std::string> Settings(const std::string& memory) const {
        return {memory, "FERRY_SCREEN=" + (files.path() / "in.scr").string(),
                "FERRY_SCREEN_DUMP=" + (files.path() / "out.scr").string()};
    }
    // True when the run moved rows 12 onwards to the top, that is, it ran
    // through the restore with the block's data intact.
    bool Restored() const {
        std::string dump = kf::test::ReadFile(files.path() / "out.scr");
        return dump.size() == 4000 && dump.substr(0, 2048) == KnownScreen().substr(0x780, 2048);
    }
};

TEST(FerryHostEdges, OutputToAPipeNobodyReadsEndsThroughTheEndPhase) {
    // As in `echo | ferry | true`: the writes fail, the run goes on.
    for (const char* memory : {"FERRY_XMS_KB=16384", "FERRY_XMS_KB=1"}) {
        machine::TempDirectory dir;
        ScreenFiles screen;
        ProgramRun run = RunFerry(dir.path(), screen.Settings(memory), "\n", true);
        EXPECT_EQ(run.exit_code, 0) << memory << ": " << run.err;
        EXPECT_TRUE(screen.Restored()) << memory;
        EXPECT_TRUE(fs::is_empty(dir.path())) << memory << ": the swap file is left behind";
    }
}

TEST(FerryHostEdges, ClosedStandardDescriptorsDoNotBecomeTheProgramsFiles) {
    // With 0 and 1 closed, the directory and the swap file would take their
    // numbers and the text would be written into the swap file's blocks.
    const struct {
        const char* name;
        const char* shell;
    } cases[] = {
        {"input and output closed", "exec \"$0\" <&- >&-"},
        {"all three closed", "exec \"$0\" <&- >&- 2>&-"},
        {"output closed", "exec \"$0\" >&-"},
    };
    for (const auto& c : cases) {
        machine::TempDirectory dir;
        ScreenFiles screen;
        ProgramRun run =
            RunFerry(dir.path(), screen.Settings("FERRY_XMS_KB=1"), "\n", false, c.shell);
        EXPECT_EQ(run.exit_code, 0) << c.name << ": " << run.err;
        EXPECT_TRUE(screen.Restored()) << c.name;
        EXPECT_TRUE(fs::is_empty(dir.path())) << c.name << ": the swap file is left behind";
    }
}

TEST(FerryHostEdges, ADiskWithNoRoomLeavesNoSwapFile) {
    // The file can be made but nothing written to it: EMS_Open fails with 4
    // and takes the empty file away again.
    machine::TempDirectory dir;
    ProgramRun run =
        RunFerry(dir.path(), {"FERRY_CODEPAGE=866"}, "\n", false, "ulimit -f 0; exec \"$0\"");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, kf::test::ReadFile(fs::path(FERRY_GOLDEN_DIR) / "open_failed.cp866"));
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the swap file is left behind";
}

// The first child of process pid (Linux's /proc), or -1.
pid_t ChildOf(pid_t pid) {
    std::string task = std::to_string(pid);
    std::ifstream children("/proc/" + task + "/task/" + task + "/children");
    pid_t child = -1;
    children >> child;
    return child;
}

TEST(FerryHostEdges, ASignalDuringTheKeyWaitStillRemovesTheSwapFile) {
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        machine::TempDirectory dir;
        // The shell reports how the program ended.
        kf::e2e::TmuxSession s({"sh", "-c",
                                "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60",
                                FERRY_BINARY, dir.str()});
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForText("Strike any key")) << s.Capture();
        ASSERT_TRUE(fs::exists(dir.path() / kSwapFile));
        pid_t ferry = ChildOf(std::stoi(s.Format("#{pane_pid}")));
        ASSERT_GT(ferry, 0);
        ASSERT_EQ(kill(ferry, number), 0);
        // Ended by the signal itself, after the clean-up.
        EXPECT_TRUE(s.WaitForText("exit status " + std::to_string(128 + number))) << s.Capture();
        EXPECT_FALSE(fs::exists(dir.path() / kSwapFile)) << "the swap file is left behind";
    }
}

}  // namespace
