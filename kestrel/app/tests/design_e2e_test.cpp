// The design surface in a real terminal (tmux, 80x25), with kestrel started
// as a user starts it: ordering mode with its notices and status line; a
// static text added and edited through the menus, dragged with the mouse,
// moved with the arrow keys, and the dialog tried.
#include <gtest/gtest.h>

#include <string>

#include "design_e2e_fixture.h"

namespace {

using kf::e2e::TmuxSession;

TEST_F(DesignE2E, OrderingModeAnnouncesItselfAndChangesTheStatusLine) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    s.SendKeys({"F8"});
    ASSERT_TRUE(s.WaitForText("Entering ordering mode, F8 to exit")) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRowText(24, "F1 Help  F8 Exit Ordering Mode")) << s.Capture();
    EXPECT_EQ(s.Capture().find("F9 Try"), std::string::npos);
    // The menus are out of reach: Alt-X is disabled. The keys are read in
    // order, so when F8's notice shows, Alt-X has been handled and has not
    // ended the program.
    s.SendKeys({"M-x"});
    s.SendKeys({"F8"});
    ASSERT_TRUE(s.WaitForText("Exiting ordering mode")) << s.Capture();
    EXPECT_EQ(s.Capture().find("exit status"), std::string::npos);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRowText(24, "F9 Try  F8 Change Order")) << s.Capture();
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

// Add|Static text "Hello", which starts at the dialog's (50,5), screen row
// 6; then dragged by the mouse: grabbed at its second cell, the pointer held
// at (61,10) while the auto-repeat events move it; the wait is for it to
// show there.
void AddAndDragHello(TmuxSession& s) {
    s.SendKeys({"M-a"});
    ASSERT_TRUE(s.WaitForText("Static text")) << s.Capture();
    s.SendKeys({"s"});
    ASSERT_TRUE(s.WaitForText("Add/Edit Static Text")) << s.Capture();
    s.SendText("Hello");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(WaitForAt(s, 6, "Hello", 50)) << s.Capture();
    s.MousePress(51, 6);
    s.MouseDrag(61, 10);
    ASSERT_TRUE(WaitForAt(s, 10, "Hello", 60)) << s.Capture();
    s.MouseRelease(61, 10);
}

TEST_F(DesignE2E, AddEditDragMoveAndTryAStaticText) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();

    AddAndDragHello(s);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(s.Lines()[6].find("Hello"), std::string::npos) << "the old place is redrawn";

    // Arrow keys: Shift+Right by four columns, Up by one row.
    s.SendKeys({"S-Right", "Up"});
    ASSERT_TRUE(WaitForAt(s, 9, "Hello", 64)) << s.Capture();

    // Edit|Edit selected through the menu: a new text.
    s.SendKeys({"M-e"});
    ASSERT_TRUE(s.WaitForText("Edit selected")) << s.Capture();
    s.SendKeys({"e"});
    ASSERT_TRUE(s.WaitForText("Add/Edit Static Text")) << s.Capture();
    s.SendKeys({"C-y"});
    s.SendText("World");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(WaitForAt(s, 9, "World", 64)) << s.Capture();

    // Try: the background goes and the status line shows the Try keys.
    s.SendKeys({"F9"});
    ASSERT_TRUE(s.WaitForRowText(24, "F1 Help  F9 Exit Try Mode")) << s.Capture();
    EXPECT_EQ(s.Lines()[12].find("░░░░"), std::string::npos);
    EXPECT_TRUE(WaitForAt(s, 9, "World", 64));
    // F1 inside the trial opens the help on Try mode (the help file lies
    // beside the program).
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("Try mode")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("F9          leaves Try mode")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("leaves Try mode")) << s.Capture();
    ASSERT_TRUE(s.WaitForRowText(24, "F1 Help  F9 Exit Try Mode")) << "still trying\n"
                                                                   << s.Capture();
    s.SendKeys({"F9"});
    ASSERT_TRUE(s.WaitForRowText(24, "F9 Try  F8 Change Order")) << s.Capture();
    EXPECT_NE(s.Lines()[12].find("░░░░"), std::string::npos);
    EXPECT_TRUE(WaitForAt(s, 9, "World", 64)) << "back where it was designed";

    // Alt-X asks about the unsaved design; No ends the program.
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("Save changes?")) << s.Capture();
    s.SendKeys({"n"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

TEST_F(DesignE2E, AddDragUndoUndoRedo) {
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    AddAndDragHello(s);
    if (HasFatalFailure())
        return;

    // The Edit menu offers both, with their keys.
    s.SendKeys({"M-e"});
    ASSERT_TRUE(s.WaitForText("Alt-Backspace")) << s.Capture();
    bool undoItem = false, redoItem = false;
    for (const std::string& row : s.Lines()) {
        undoItem = undoItem || (row.find("Undo") != std::string::npos &&
                                row.find("Alt-Backspace") != std::string::npos);
        redoItem = redoItem ||
                   (row.find("Redo") != std::string::npos && row.find("F4") != std::string::npos);
    }
    EXPECT_TRUE(undoItem && redoItem) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("Alt-Backspace")) << s.Capture();

    // The whole drag is one step back, the add the next.
    s.SendKeys({"M-BSpace"});
    ASSERT_TRUE(WaitForAt(s, 6, "Hello", 50)) << s.Capture();
    EXPECT_EQ(s.Lines()[10].find("Hello"), std::string::npos);
    s.SendKeys({"M-BSpace"});
    ASSERT_TRUE(s.WaitForTextGone("Hello")) << s.Capture();
    s.SendKeys({"F4"});
    ASSERT_TRUE(WaitForAt(s, 6, "Hello", 50)) << s.Capture();

    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("Save changes?")) << s.Capture();
    s.SendKeys({"n"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace
