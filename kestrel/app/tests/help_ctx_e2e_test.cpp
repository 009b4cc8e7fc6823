// Options|Load Help ctx file in a real terminal (tmux, 80x25): a header file
// named by typing, one picked from the file list, a missing one and one that
// cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using kf::e2e::TmuxSession;

class HelpCtxE2E : public ::testing::Test {
protected:
    HelpCtxE2E() {
        // Short enough for the message box to show the whole name on one line.
        char tmpl[] = "/tmp/khc-XXXXXX";
        dir = mkdtemp(tmpl);
        std::ofstream(dir + "/names.H") << "hcOpen = 1000,\n";
        std::ofstream(dir + "/other.H") << "hcSave = 1001;\n";
        // Exists and opens, but reading it fails.
        fs::create_symlink("/proc/self/mem", dir + "/bad.H");
    }
    ~HelpCtxE2E() override { fs::remove_all(dir); }

    // Opens the file dialog through the Options menu.
    void OpenDialog(TmuxSession& s) {
        s.SendKeys({"M-o"});
        ASSERT_TRUE(s.WaitForText("Load Help ctx file")) << s.Capture();
        s.SendKeys({"h"});
        ASSERT_TRUE(s.WaitForText("Open a file")) << s.Capture();
    }
    // The dialog has closed and no message is shown.
    void ExpectLoaded(TmuxSession& s) {
        ASSERT_TRUE(s.WaitForTextGone("Open a file")) << s.Capture();
        std::string screen = s.Capture();
        EXPECT_EQ(screen.find("Error"), std::string::npos) << screen;
    }
    // The error box shows the message and the file name (on its line or the
    // next, as the box wraps it); Enter closes it.
    void ExpectMessage(TmuxSession& s, const std::string& message, const std::string& name) {
        ASSERT_TRUE(s.WaitForText(name)) << s.Capture();
        int row = s.RowOf(name);
        auto lines = s.Lines();
        bool shown = lines[size_t(row)].find(message + " " + name) != std::string::npos ||
                     (row > 0 && lines[size_t(row - 1)].find(message) != std::string::npos);
        EXPECT_TRUE(shown) << s.Capture();
        s.SendKeys({"Enter"});
        ASSERT_TRUE(s.WaitForTextGone(name)) << s.Capture();
    }

    std::string dir;
};

TEST_F(HelpCtxE2E, TypedPickedMissingAndUnreadable) {
    TmuxSession s(
        {"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60", KESTREL_PATH, dir});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();

    // A name typed without its extension.
    OpenDialog(s);
    s.SendKeys({"C-y"});
    s.SendText("names");
    s.SendKeys({"Enter"});
    ExpectLoaded(s);

    // A name picked from the list: bad.H, names.H, other.H.
    OpenDialog(s);
    ASSERT_TRUE(s.WaitForText("other.H")) << s.Capture();
    s.SendKeys({"Tab", "Down", "Down"});
    int nameRow = s.RowOf("Name") + 1;
    ASSERT_TRUE(s.WaitForRowText(nameRow, "other.H")) << s.Capture();
    s.SendKeys({"Enter"});
    ExpectLoaded(s);

    OpenDialog(s);
    s.SendKeys({"C-y"});
    s.SendText("missing");
    s.SendKeys({"Enter"});
    ExpectMessage(s, "Can't find", dir + "/missing.H");

    OpenDialog(s);
    s.SendKeys({"C-y"});
    s.SendText("bad.H");
    s.SendKeys({"Enter"});
    ExpectMessage(s, "Problem reading", dir + "/bad.H");

    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace
