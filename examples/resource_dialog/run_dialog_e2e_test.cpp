// run_dialog in a real terminal (tmux, 80x25): listing the keys of a resource
// file, running a dialog from it with keys typed into it, and a copy of the
// program that carries its dialog behind its own image and finds it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sample_resources.h"
#include "temp_dir.h"
#include "tmux_session.h"

namespace {

using kf::e2e::TmuxSession;

// Runs a command line in tmux, keeping the pane open after it ends.
std::vector<std::string> Shell(const std::string& command) {
    return {"sh", "-c", command + "; echo \"exit status $?\"; sleep 60"};
}

// Types a name and marks "Express" in the running "Order form", then ends it
// with Enter; waits for the printed data.
void FillAndConfirm(TmuxSession& s) {
    ASSERT_TRUE(s.WaitForText("Order form")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("[ ] Gift wrap")) << s.Capture();
    s.SendText("Ada");
    ASSERT_TRUE(s.WaitForText("Ada")) << s.Capture();
    s.SendKeys({"Tab", "Right", "Space"});
    ASSERT_TRUE(s.WaitForText("[X] Express")) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("ended with OK")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("data record: 23 bytes")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("input line: \"Ada\"")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("check boxes: 0x0002")) << s.Capture();
}

}  // namespace

TEST(RunDialogE2E, ListsTheKeysThenRunsTheDialogUnderOne) {
    TempDir dir;
    const std::string file = dir.File("sample.rez");
    WriteSampleResources(file);
    {
        TmuxSession s(Shell(std::string(RUN_DIALOG_PATH) + " -f " + file));
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
        EXPECT_EQ(s.RowOf("Button"), 0) << s.Capture();
        EXPECT_EQ(s.RowOf("Order"), 1) << s.Capture();
    }
    TmuxSession s(Shell(std::string(RUN_DIALOG_PATH) + " -f " + file + " Order"));
    ASSERT_TRUE(s.Started());
    FillAndConfirm(s);
}

TEST(RunDialogE2E, AProgramFindsTheDialogBehindItsOwnImage) {
    TempDir dir;
    const std::string program = dir.File("order_program");
    WriteSampleResources(program, ReadFileBytes(RUN_DIALOG_PATH));
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    TmuxSession s(Shell(program + " Order"));
    ASSERT_TRUE(s.Started());
    FillAndConfirm(s);
}

TEST(RunDialogE2E, EscapeCancels) {
    TempDir dir;
    const std::string file = dir.File("sample.rez");
    WriteSampleResources(file);
    TmuxSession s(Shell(std::string(RUN_DIALOG_PATH) + " -f " + file + " Order"));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Order form")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("ended with Cancel")) << s.Capture();
}
