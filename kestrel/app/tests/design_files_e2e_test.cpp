// Design files with kestrel in a real terminal (tmux, 80x25): a design saved
// with F2 comes back cell for cell after a restart and F3, and its source is
// the golden file; ended from outside with unsaved changes, the program
// leaves an emergency copy and says where it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "design_e2e_fixture.h"
#include "file_contents.h"

namespace {

namespace fs = std::filesystem;
using kf::e2e::TmuxSession;

class DesignFilesE2E : public ::testing::Test {
protected:
    DesignFilesE2E() {
        char tmpl[] = "/tmp/kestrel-files-e2e-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~DesignFilesE2E() override { fs::remove_all(dir); }

    // kestrel in dir, started in the background of a shell that writes its
    // process id to kestrel.pid and reports how it ended.
    std::vector<std::string> Command() const {
        const char* script =
            "cd \"$1\" && { \"$0\" </dev/tty & echo $! > kestrel.pid; wait $!; "
            "echo \"exit status $?\"; sleep 60; }";
        return {"sh", "-c", script, KESTREL_PATH, dir};
    }
    pid_t KestrelPid() const {
        if (!WaitForFile(dir + "/kestrel.pid"))
            return -1;
        return pid_t(std::stol(ReadAll(dir + "/kestrel.pid")));
    }
    std::string dir;
};

TEST_F(DesignFilesE2E, SavedQuitLoadedAndWrittenAsSource) {
    std::vector<std::string> saved;
    {
        TmuxSession s(Command());
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
        AddStaticText(s, "Hello");
        ASSERT_TRUE(s.WaitForRowText(6, "Hello")) << s.Capture();
        s.SendKeys({"F2"});
        TypeName(s, "Save as", "e2e");
        ASSERT_TRUE(WaitForFile(dir + "/e2e.DLG"));
        saved = s.Lines();
        s.SendKeys({"M-x"});  // saved: no question
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    }
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    s.SendKeys({"F3"});
    TypeName(s, "Open a file", "e2e");
    ASSERT_TRUE(s.WaitForRowText(6, "Hello")) << s.Capture();
    std::vector<std::string> loaded = s.Lines();
    ExpectSameScreen(loaded, saved);

    EXPECT_EQ(WriteSourceThroughMenu(s, dir, "e2e"),
              ReadAll(std::string(KESTREL_SOURCE_GOLDEN) + "/hello.src"));
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

TEST_F(DesignFilesE2E, SigtermWithUnsavedChangesLeavesKestrelSav) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    AddStaticText(s, "Unsaved");
    const pid_t pid = KestrelPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(s.WaitForText("exit status 143")) << s.Capture();
    const std::string copy = dir + "/KESTREL.SAV";
    std::string shown;  // the pane's text with the wrapped line joined again
    for (const std::string& line : s.Lines()) shown += line;
    EXPECT_NE(shown.find("kestrel: the unsaved design was saved to " + copy), std::string::npos)
        << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0") << "the terminal is restored";
    const std::string bytes = ReadAll(copy);
    EXPECT_EQ(bytes.substr(0, 4), "\xCD\xAB\x34\x12");
    EXPECT_NE(bytes.find("Unsaved"), std::string::npos);
}

TEST_F(DesignFilesE2E, NothingIsWrittenWithoutUnsavedChanges) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    const pid_t pid = KestrelPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(s.WaitForText("exit status 143")) << s.Capture();
    EXPECT_EQ(s.Capture().find("unsaved design"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir + "/KESTREL.SAV"));
}

TEST_F(DesignFilesE2E, AClosedTerminalLeavesTheCopyNextToTheDesignFile) {
    {
        TmuxSession s(Command());
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
        AddStaticText(s, "First");
        s.SendKeys({"F2"});
        TypeName(s, "Save as", "named");
        ASSERT_TRUE(WaitForFile(dir + "/named.DLG"));
        AddStaticText(s, "Second");
    }  // the session ends: the terminal is gone
    ASSERT_TRUE(WaitForFile(dir + "/named.SAV"));
    const std::string copy = ReadAll(dir + "/named.SAV");
    EXPECT_NE(copy.find("Second"), std::string::npos);
    EXPECT_EQ(ReadAll(dir + "/named.DLG").find("Second"), std::string::npos);
}

}  // namespace
