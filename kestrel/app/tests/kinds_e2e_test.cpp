// Check boxes, radio buttons and a list box with its scroll bar in a real
// terminal (tmux, 80x25): added through the Add menu, moved aside with the
// arrow keys, and tried: a box toggled, a button pressed, the list scrolled;
// then saved, loaded by a new run with the same geometry and the same filler
// words scrolled as the trial left them, and written as source, which is the
// golden file.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "design_e2e_fixture.h"
#include "file_contents.h"

namespace {

using kf::e2e::Cells;
using kf::e2e::TmuxSession;

std::vector<std::string> Repeat(const std::string& key, int n) {
    return std::vector<std::string>(size_t(n), key);
}

TEST_F(DesignE2E, TheThreeKindsAddedTriedSavedLoadedAndWrittenAsSource) {
    std::string shownWords;
    {
        TmuxSession s(Command());
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();

        // Add|Check boxes: three items in two columns.
        s.SendKeys({"M-a"});
        ASSERT_TRUE(s.WaitForText("Check boxes")) << s.Capture();
        s.SendKeys({"c"});
        ASSERT_TRUE(s.WaitForText("Add/Edit Checkboxes")) << s.Capture();
        s.SendKeys({"Tab"});
        for (const char* item : {"One", "Two", "Three"}) {
            s.SendText(item);
            s.SendKeys({"Tab"});
        }
        s.SendKeys(Repeat("Tab", 17));  // to the columns
        s.SendText("2");
        s.SendKeys({"Enter"});
        // At the dialog's (50,5), screen row 6: two rows, the second column six
        // cells right of "One" and "Two".
        ASSERT_TRUE(WaitForAt(s, 6, "[ ] One", 51)) << s.Capture();
        ASSERT_TRUE(WaitForAt(s, 6, "[ ] Three", 60)) << s.Capture();
        ASSERT_TRUE(WaitForAt(s, 7, "[ ] Two", 51)) << s.Capture();
        // Moved aside: 40 columns left.
        s.Click(52, 6);
        s.SendKeys(Repeat("S-Left", 10));
        ASSERT_TRUE(WaitForAt(s, 6, "[ ] One", 11)) << s.Capture();

        // Add|Radio buttons: the second of three pressed by default.
        s.SendKeys({"M-a"});
        ASSERT_TRUE(s.WaitForText("Radio buttons")) << s.Capture();
        s.SendKeys({"r"});
        ASSERT_TRUE(s.WaitForText("Add/Edit Radiobuttons")) << s.Capture();
        s.SendKeys({"Down", "Tab"});
        for (const char* item : {"Left", "Centre", "Right"}) {
            s.SendText(item);
            s.SendKeys({"Tab"});
        }
        s.SendKeys({"Enter"});
        ASSERT_TRUE(WaitForAt(s, 7, "(•) Centre", 51)) << s.Capture();
        s.Click(52, 6);
        s.SendKeys(Repeat("S-Left", 5));
        ASSERT_TRUE(WaitForAt(s, 7, "(•) Centre", 31)) << s.Capture();

        // Add|List box: four rows with a scroll bar.
        s.SendKeys({"M-a"});
        ASSERT_TRUE(s.WaitForText("List box")) << s.Capture();
        s.SendKeys({"x"});
        ASSERT_TRUE(s.WaitForText("Add/Edit Listbox")) << s.Capture();
        s.SendText("4");
        s.SendKeys({"Tab", "Tab", "Tab", "Space", "Enter"});
        // The box at (50,7), 20 wide, screen rows 8 to 11; the bar in column 70.
        ASSERT_TRUE(s.WaitForRow(8, [](const std::string& row) {
            return row.find("▲") != std::string::npos;
        })) << s.Capture();
        EXPECT_EQ(s.ColumnOf(8, "▲"), 70) << s.Capture();
        EXPECT_EQ(s.ColumnOf(11, "▼"), 70) << s.Capture();
        const std::string topWord = Cells(s.Lines()[8], 51, 19);
        ASSERT_NE(topWord.find_first_not_of(' '), std::string::npos) << "filler words shown";
        EXPECT_EQ(s.ColumnOf(9, "■"), 70) << "the indicator at the top";

        // Try from the list box, the newest control: the trial starts on the
        // first one, the check boxes.
        s.Click(52, 9);
        s.SendKeys({"F9"});
        ASSERT_TRUE(s.WaitForRowText(24, "F1 Help  F9 Exit Try Mode")) << s.Capture();
        s.SendKeys({"Space"});
        ASSERT_TRUE(WaitForAt(s, 6, "[X] One", 11)) << s.Capture();
        // The cursor starts on the first item: two steps down press the third.
        s.SendKeys({"Tab", "Down", "Down"});
        ASSERT_TRUE(WaitForAt(s, 8, "(•) Right", 31)) << s.Capture();
        ASSERT_TRUE(WaitForAt(s, 7, "( ) Centre", 31)) << s.Capture();
        // The list box: Down past its last row scrolls it.
        s.SendKeys({"Tab"});
        s.SendKeys(Repeat("Down", 5));
        ASSERT_TRUE(s.WaitForRow(8, [&](const std::string& row) {
            return Cells(row, 51, 19) != topWord;
        })) << s.Capture();
        EXPECT_NE(s.ColumnOf(9, "■"), 70) << "the indicator has moved down\n" << s.Capture();
        s.SendKeys({"Escape"});
        ASSERT_TRUE(s.WaitForRowText(24, "F9 Try  F8 Change Order")) << s.Capture();
        shownWords = Cells(s.Lines()[8], 51, 19);

        // Saved, and the program ended without a question.
        s.SendKeys({"F2"});
        TypeName(s, "Save as", "kinds");
        ASSERT_TRUE(WaitForFile(dir + "/kinds.DLG"));
        s.SendKeys({"M-x"});
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    }

    // A new run loads it: the same places, the values the trial left, the
    // same filler words (they follow the list box's record) at the same row.
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    s.SendKeys({"F3"});
    TypeName(s, "Open a file", "kinds");
    ASSERT_TRUE(WaitForAt(s, 6, "[X] One", 11)) << s.Capture();
    EXPECT_TRUE(WaitForAt(s, 6, "[ ] Three", 20)) << s.Capture();
    EXPECT_TRUE(WaitForAt(s, 8, "(•) Right", 31)) << s.Capture();
    EXPECT_EQ(s.ColumnOf(8, "▲"), 70) << s.Capture();
    EXPECT_EQ(s.ColumnOf(11, "▼"), 70) << s.Capture();
    EXPECT_EQ(Cells(s.Lines()[8], 51, 19), shownWords) << "the same filler words\n" << s.Capture();

    // Operations|Write source code: the golden file, with the defaults the
    // property dialogs set, not the values of the trial.
    EXPECT_EQ(WriteSourceThroughMenu(s, dir, "kinds"),
              ReadAll(std::string(KESTREL_KINDS_GOLDEN) + "/kinds_e2e.src"));
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace
