// demo_app's dialogs in a real terminal (tmux, 80x25): the controls dialog
// by keyboard and mouse, the file dialog changing directories and returning
// a name, and the help window following a cross reference; each opens and
// closes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

using kf::e2e::TmuxSession;

using kf::e2e::kTimeoutMs;

// A directory with a few files for the file dialog, removed afterwards.
class Playground {
public:
    Playground() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kfdemo.XXXXXX").string();
        if (mkdtemp(tmpl.data()) != nullptr)
            root = tmpl;
        std::ofstream(root + "/notes.txt") << "notes";
        std::ofstream(root + "/plan.DLG") << "plan";
        std::filesystem::create_directory(root + "/sub");
        std::ofstream(root + "/sub/inner.txt") << "inner";
    }
    ~Playground() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

// Runs demo_app in dir with extra environment settings ("NAME=value"), and
// reports its exit status when it ends.
std::vector<std::string> DemoIn(const std::string& dir, const std::string& env = "") {
    return {"sh", "-c", "cd \"$1\" && env " + env + " \"$0\"; echo \"exit status $?\"; sleep 60",
            DEMO_APP_PATH, dir};
}

TEST(DemoDialogsE2E, TheControlsDialogOpensTakesInputAndCloses) {
    Playground p;
    TmuxSession s(DemoIn(p.root));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Demo window", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F7"});
    ASSERT_TRUE(s.WaitForText("Controls", kTimeoutMs)) << s.Capture();
    ASSERT_TRUE(s.WaitForText("[ ] Bold", kTimeoutMs)) << s.Capture();
    EXPECT_NE(s.RowOf("( ) Medium"), -1) << s.Capture();
    EXPECT_NE(s.RowOf("Pear"), -1) << s.Capture();
    EXPECT_NE(s.RowOf("Blue"), -1) << s.Capture();  // the sorted list's first

    // Alt-N focuses the name field through its label; a click checks Bold;
    // Alt-L presses Large; Enter presses the default OK button.
    s.SendKeys({"M-n"});
    s.SendText("Kim");
    const int boldRow = s.RowOf("[ ] Bold");
    s.Click(s.ColumnOf(boldRow, "[ ] Bold") + 1, boldRow);
    ASSERT_TRUE(s.WaitForText("[X] Bold", kTimeoutMs)) << s.Capture();
    s.SendKeys({"M-l"});
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Information", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("\"Kim\"", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("options 1, size 2", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Information", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.RowOf("[X] Bold"), -1) << s.Capture();

    // Opened again and cancelled with Esc: it closes without a message.
    s.SendKeys({"F7"});
    ASSERT_TRUE(s.WaitForText("[ ] Bold", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("[ ] Bold", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.RowOf("Information"), -1);

    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
}

TEST(DemoDialogsE2E, TheFileDialogChangesDirectoriesAndReturnsTheChosenName) {
    Playground p;
    TmuxSession s(DemoIn(p.root));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Demo window", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F3"});
    ASSERT_TRUE(s.WaitForText("Open a file", kTimeoutMs)) << s.Capture();
    ASSERT_TRUE(s.WaitForText("notes.txt", kTimeoutMs)) << s.Capture();
    EXPECT_NE(s.RowOf("plan.DLG"), -1);
    EXPECT_NE(s.RowOf("sub/"), -1);
    EXPECT_NE(s.RowOf(p.root.substr(p.root.size() - 12) + "/*"), -1) << s.Capture();

    // A typed wildcard filters without regard to case.
    s.SendKeys({"C-y"});
    s.SendText("*.dlg");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("notes.txt", kTimeoutMs)) << s.Capture();
    EXPECT_NE(s.RowOf("plan.DLG"), -1) << s.Capture();

    // A typed directory changes into it; ".." comes back.
    s.SendKeys({"C-y"});
    s.SendText("sub/*");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("inner.txt", kTimeoutMs)) << s.Capture();
    s.SendKeys({"C-y"});
    s.SendText("..");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("notes.txt", kTimeoutMs)) << s.Capture();

    // A double click on a file chooses it.
    const int row = s.RowOf("notes.txt");
    const int col = s.ColumnOf(row, "notes.txt");
    s.Click(col + 1, row);
    s.Click(col + 1, row);
    ASSERT_TRUE(s.WaitForText("You chose", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("/notes.txt", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("You chose", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.RowOf("Open a file"), -1) << s.Capture();

    // Esc closes it without a name.
    s.SendKeys({"F3"});
    ASSERT_TRUE(s.WaitForText("Open a file", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("Open a file", kTimeoutMs)) << s.Capture();

    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
}

TEST(DemoDialogsE2E, TheHelpWindowShowsTheContextAndFollowsACrossReference) {
    Playground p;
    TmuxSession s(DemoIn(p.root));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Demo window", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("This is the help of the demonstration", kTimeoutMs)) << s.Capture();
    EXPECT_NE(s.RowOf(" Help "), -1) << s.Capture();
    // The first reference is selected: Tab goes to the second, Enter follows.
    s.SendKeys({"Tab"});
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("The file dialog lists the files", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("The file dialog lists the files", kTimeoutMs)) << s.Capture();

    // F1 inside the controls dialog shows its topic; a second F1 in the help
    // window opens no second one.
    s.SendKeys({"F7"});
    ASSERT_TRUE(s.WaitForText("[ ] Bold", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("The controls dialog holds", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F1"});
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("The controls dialog holds", kTimeoutMs)) << s.Capture();
    EXPECT_NE(s.RowOf("[ ] Bold"), -1) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("[ ] Bold", kTimeoutMs)) << s.Capture();

    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
}

TEST(DemoDialogsE2E, AMissingHelpFileIsReported) {
    Playground p;
    TmuxSession s(DemoIn(p.root, "KF_DEMO_HELP=" + p.root + "/NOWHERE.HLP"));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Demo window", kTimeoutMs)) << s.Capture();
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("Could not open help file.", kTimeoutMs)) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Could not open help file.", kTimeoutMs)) << s.Capture();
    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
}

}  // namespace
