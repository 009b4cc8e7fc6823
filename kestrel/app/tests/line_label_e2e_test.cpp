// Buttons, input lines with histories and labels in a real terminal (tmux,
// 80x25), made through the menus and dialogs as a user makes them: a button
// whose command is picked from its combo box, an input line with a history,
// a label on the line; then the dialog tried: the label's shortcut focuses
// the line, text is typed into it and its history list opens; then the
// design saved, loaded again as it was, and written as source, which is the
// golden file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_e2e_fixture.h"
#include "file_contents.h"

namespace {

using kf::e2e::TmuxSession;

class LineLabelE2E : public DesignE2E {
protected:
    // Opens Add and picks the item by its shortcut; waits for its dialog or
    // for the text that comes first.
    void AddMenu(TmuxSession& s, const std::string& letter, const std::string& shows) {
        s.SendKeys({"M-a"});
        ASSERT_TRUE(s.WaitForText("Radio buttons")) << s.Capture();
        s.SendKeys({letter});
        ASSERT_TRUE(s.WaitForText(shows)) << s.Capture();
    }
};

TEST_F(LineLabelE2E, AButtonAnInputLineWithAHistoryAndALabelMadeAndTried) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();

    // A button "Yes" with the command cmYes picked from the list.
    AddMenu(s, "b", "Add/Edit Button");
    s.SendText("~Y~es");
    s.SendKeys({"Tab", "Tab", "Tab", "Tab"});
    s.SendText("*");
    ASSERT_TRUE(s.WaitForText("cmDefault")) << s.Capture();
    s.SendKeys({"Down", "Down", "Down", "Down", "Enter"});
    // The dialog at (17,2) on the screen: the command on its row 12.
    ASSERT_TRUE(WaitForAt(s, 14, "cmYes", 21)) << s.Capture();
    ASSERT_TRUE(WaitForAt(s, 14, "12", 48)) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Add/Edit Button")) << s.Capture();
    // At the dialog's (20,19), screen row 20: "Yes" centred on the button.
    ASSERT_TRUE(WaitForAt(s, 20, "Yes", 23)) << s.Capture();

    // An input line with history ID 5: the history left of it.
    AddMenu(s, "i", "Add/Edit Inputline");
    s.SendKeys({"Tab", "Tab"});
    s.SendText("5");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Add/Edit Inputline")) << s.Capture();
    ASSERT_TRUE(s.WaitForRow(8, [&](const std::string& r) {
        return r.find("▐↓▌") != std::string::npos;
    })) << s.Capture();

    // A label on the line, which is selected first.
    s.Click(52, 8);
    AddMenu(s, "l", "Label will be attached");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Add/Edit Label")) << s.Capture();
    s.SendText("~N~ame");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Add/Edit Label")) << s.Capture();
    ASSERT_TRUE(WaitForAt(s, 6, "Name", 51)) << s.Capture();

    // Tried: the label's shortcut focuses the line, the text goes in, and the
    // history list shows it.
    s.SendKeys({"F9"});
    ASSERT_TRUE(s.WaitForRowText(24, "F9 Exit Try Mode")) << s.Capture();
    s.SendKeys({"M-n"});
    s.SendText("hello");
    ASSERT_TRUE(WaitForAt(s, 8, "hello", 51)) << s.Capture();
    // The list opens over the line, its one entry inside the frame.
    s.Click(47, 8);
    ASSERT_TRUE(s.WaitForText("║ hello")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("║ hello")) << s.Capture();
    EXPECT_EQ(s.ColumnOf(8, "hello"), 51);
    s.SendKeys({"F9"});
    ASSERT_TRUE(s.WaitForRowText(24, "F9 Try  F8 Change Order")) << s.Capture();

    // Saved, then loaded again: the same screen.
    s.SendKeys({"F2"});
    TypeName(s, "Save as", "kinds");
    ASSERT_TRUE(WaitForFile(dir + "/kinds.DLG"));
    std::vector<std::string> saved = s.Lines();
    s.SendKeys({"F3"});
    TypeName(s, "Open a file", "kinds");
    ASSERT_TRUE(WaitForAt(s, 6, "Name", 51)) << s.Capture();
    std::vector<std::string> loaded = s.Lines();
    ExpectSameScreen(loaded, saved);

    // The source of the loaded design.
    EXPECT_EQ(WriteSourceThroughMenu(s, dir, "kinds"),
              ReadAll(std::string(KESTREL_SOURCE_GOLDEN) + "/button_line_label.src"));

    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace
