// demo_app in a real terminal (tmux, 80x25): the menu by keyboard and mouse,
// the About box, zoom, moving and resizing the window, and Alt-X.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

using kf::e2e::TmuxSession;

using kf::e2e::kTimeoutMs;

TEST(DemoAppE2E, MenusMessageBoxWindowAndQuit) {
    TmuxSession s({"sh", "-c", "\"$0\"; echo \"exit status $?\"; sleep 60", DEMO_APP_PATH});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Demo window", kTimeoutMs)) << s.Capture();
    // Menu bar on top, status line at the bottom, the window's title on row 3.
    auto lines = s.Lines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_NE(lines[0].find("File  Window"), std::string::npos) << s.Capture();
    EXPECT_NE(lines[24].find("Alt-X Exit  F10 Menu  F5 Zoom  Ctrl-F5 Move"), std::string::npos)
        << s.Capture();
    EXPECT_EQ(s.RowOf("Demo window"), 3) << s.Capture();

    // F10, Enter drops File; Enter on About opens the message box; Enter
    // presses its OK button.
    s.SendKeys({"F10"});
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("About...", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("Alt-X", kTimeoutMs));
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Information", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("A small program on the", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("OK", kTimeoutMs));
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Information", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForTextGone("About...", kTimeoutMs)) << s.Capture();

    // The mouse: a click on Window drops its box, a click on Zoom zooms the
    // window to the whole desktop (its title moves to row 1).
    s.Click(9, 0);
    ASSERT_TRUE(s.WaitForText("Zoom", kTimeoutMs)) << s.Capture();
    int zoomRow = s.RowOf("Zoom ");
    int zoomCol = s.ColumnOf(zoomRow, "Zoom ");
    ASSERT_GT(zoomRow, 0) << s.Capture();
    s.Click(zoomCol + 1, zoomRow);
    ASSERT_TRUE(s.WaitForRowText(1, "Demo window")) << s.Capture();
    EXPECT_TRUE(s.WaitForRow(1, [](const std::string& l) { return l.rfind("╔", 0) == 0; }))
        << s.Capture();

    // F5 gives the window its old place back.
    s.SendKeys({"F5"});
    ASSERT_TRUE(s.WaitForRowText(3, "Demo window")) << s.Capture();
    int titleCol = s.ColumnOf(3, "Demo window");

    // Dragging the title moves the window by the mouse's offset.
    s.MousePress(titleCol, 3);
    s.MouseDrag(titleCol + 5, 5);
    s.MouseDrag(titleCol + 10, 8);
    s.MouseRelease(titleCol + 10, 8);
    ASSERT_TRUE(s.WaitForRowText(8, "Demo window")) << s.Capture();
    EXPECT_EQ(s.ColumnOf(8, "Demo window"), titleCol + 10);

    // The window now spans columns 14..53 and rows 8..17; dragging the
    // resize corner (drawn "┘") resizes it to end at column 63, row 20.
    ASSERT_TRUE(s.WaitForRow(17, [](const std::string& l) {
        return l.find("┘") != std::string::npos;
    })) << s.Capture();
    s.MousePress(53, 17);
    s.MouseDrag(58, 19);
    s.MouseDrag(63, 20);
    s.MouseRelease(63, 20);
    ASSERT_TRUE(s.WaitForRow(20, [](const std::string& l) {
        return l.find("┘") != std::string::npos;
    })) << s.Capture();
    EXPECT_EQ(s.ColumnOf(20, "┘"), 63);

    // Ctrl-F5 moves it with the keys: one column left, Enter keeps it.
    int before = s.ColumnOf(8, "Demo window");
    s.SendKeys({"C-F5"});
    s.SendKeys({"Left"});
    s.SendKeys({"Enter"});
    EXPECT_TRUE(
        s.WaitForRow(20, [](const std::string& l) { return l.find("┘") != std::string::npos; }));
    EXPECT_TRUE(s.WaitForRow(20, [&](const std::string&) { return s.ColumnOf(20, "┘") == 62; }))
        << s.Capture();
    EXPECT_NE(s.ColumnOf(8, "Demo window"), before);

    // Alt-X ends the program normally and gives the terminal back.
    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
}

}  // namespace
