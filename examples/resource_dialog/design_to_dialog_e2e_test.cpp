// The whole way from a design to a running dialog, in a real terminal (tmux,
// 80x25): a static text added in kestrel and the design saved with F2;
// dlg2rez puts the design into a resource file under a key; run_dialog runs
// the dialog from there and shows the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "temp_dir.h"
#include "tmux_session.h"

namespace {

using kf::e2e::TmuxSession;

std::vector<std::string> Shell(const std::string& dir, const std::string& command) {
    return {"sh", "-c", "cd '" + dir + "' && " + command + "; echo \"exit status $?\"; sleep 60"};
}

}  // namespace

TEST(DesignToDialogE2E, SavedDesignWrittenAsResourceRunsFromItsKey) {
    TempDir dir;
    const std::string folder = dir.File("");
    {
        TmuxSession s(Shell(folder, KESTREL_PATH));
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForText("Sketchpad")) << s.Capture();
        s.SendKeys({"M-a"});
        ASSERT_TRUE(s.WaitForText("Static text")) << s.Capture();
        s.SendKeys({"s"});
        ASSERT_TRUE(s.WaitForText("Add/Edit Static Text")) << s.Capture();
        s.SendText("Hello from a resource");
        s.SendKeys({"Enter"});
        ASSERT_TRUE(s.WaitForTextGone("Add/Edit Static Text")) << s.Capture();
        s.SendKeys({"F2"});
        ASSERT_TRUE(s.WaitForText("Save as")) << s.Capture();
        s.SendKeys({"C-y"});
        s.SendText("greeting");
        s.SendKeys({"Enter"});
        ASSERT_TRUE(s.WaitForTextGone("Save as")) << s.Capture();
        // Saved: the program ends without asking.
        s.SendKeys({"M-x"});
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    }
    const std::string convert = std::string(DLG2REZ_PATH) + " '" + dir.File("greeting.DLG") +
                                "' '" + dir.File("dialogs.rez") + "' Greeting";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;

    TmuxSession s(Shell(folder, std::string(RUN_DIALOG_PATH) + " -f dialogs.rez Greeting"));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Hello from a resource")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("Sketchpad")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("ended with Cancel")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("data record: 0 bytes")) << s.Capture();
}
