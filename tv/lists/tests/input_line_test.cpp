// TInputLine: typing, editing keys, insert and overwrite, scrolling, the
// mouse, the selection and the data record.
#include <cstring>
#include <vector>

#include "list_fixture.h"
#include "tv/input_line.h"

namespace {

// Inserting the line also makes it the dialog's current view, so tests can type at once without
// calling Select.
class InputLineTest : public ListFixture {
protected:
    InputLineTest() {
        line = new TInputLine(TRect(3, 2, 15, 3), 20);  // 12 columns: 10 characters shown
        dialog->Insert(line);
        app.Redraw();
    }
    TInputLine* line;
};

TEST_F(InputLineTest, TypingInsertsUpToMaxLen) {
    Type("hello");
    EXPECT_EQ(line->Data, "hello");
    EXPECT_EQ(line->CurPos, 5);
    Type("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(line->Data, "helloABCDEFGHIJKLMNO");  // 20 characters, the rest dropped
    EXPECT_EQ(line->CurPos, 20);
    // Ten characters fit, so with the cursor at 20 the first one shown is 20 - 10 = 10.
    EXPECT_EQ(line->FirstPos, 10);  // the cursor stays in view
}

// Each case starts from "abcd" with the cursor at 4. Two Lefts bring it to 2, for example, and
// Backspace then removes 'b', leaving "acd" with the cursor at 1.
TEST_F(InputLineTest, EditingKeys) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        const char* text;
        int cur;
    } cases[] = {
        {"home types at start", {kbHome, 'X'}, "Xabcd", 1},
        {"left twice, backspace", {kbLeft, kbLeft, kbBack}, "acd", 1},
        {"home, del", {kbHome, kbDel}, "bcd", 0},
        {"end, del does nothing", {kbEnd, kbDel}, "abcd", 4},
        {"ctrl-y clears", {kbCtrlY}, "", 0},
        {"right at end stays", {kbRight}, "abcd", 4},
        {"ins overwrites", {kbHome, kbIns, 'X', 'Y'}, "XYcd", 2},
        {"ins twice inserts again", {kbHome, kbIns, kbIns, 'X'}, "Xabcd", 1},
        {"ctrl-s and ctrl-g are left and del", {kbCtrlS, kbCtrlG}, "abc", 3},
        {"backspace at start does nothing", {kbHome, kbBack}, "abcd", 0},
    };
    for (const Case& c : cases) {
        line->Data = "abcd";
        // Overwrite mode and the selection outlive a case, so both are reset; End then moves the
        // cursor, since assigning Data does not.
        line->SetState(sfCursorIns, false);
        line->SelectAll(false);
        Key(kbEnd);
        // app.Key only queues a key; Pump delivers the whole sequence.
        for (uint16_t k : c.keys) app.Key(k);
        Pump();
        EXPECT_EQ(line->Data, c.text) << c.name;
        EXPECT_EQ(line->CurPos, c.cur) << c.name;
    }
}

TEST_F(InputLineTest, SelectionIsReplacedByTypingAndDeletedByDelAndBackspace) {
    line->Data = "abcdef";
    line->SelectAll(true);
    EXPECT_EQ(line->SelEnd, 6);
    Type("Z");
    EXPECT_EQ(line->Data, "Z");
    // Shift+Left marks characters; Del removes them.
    line->Data = "abcdef";
    line->SelectAll(false);
    Key(kbEnd);
    Key(kbLeft, kbLeftShift);
    Key(kbLeft, kbLeftShift);
    EXPECT_EQ(line->SelStart, 4);
    EXPECT_EQ(line->SelEnd, 6);
    Key(kbDel);
    EXPECT_EQ(line->Data, "abcd");
    // Shift+Home from position 4 marks all of "abcd", so the Backspace below empties the line.
    Key(kbHome, kbRightShift);
    EXPECT_EQ(line->SelStart, 0);
    Key(kbBack);
    EXPECT_EQ(line->Data, "");
}

TEST_F(InputLineTest, GainingTheSelectionSelectsAll) {
    line->Data = "text";
    auto* other = new TInputLine(TRect(3, 4, 15, 5), 10);
    // The new line takes the selection on insertion, so the Select below is a real gain for the
    // first line.
    dialog->Insert(other);
    line->Select();
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 4);
    app.Redraw();
    // Column 0 is kept for the left arrow. The text fills columns 1 to 4, and column 5 is the
    // first cell outside the selection.
    EXPECT_EQ(AttrOf(line, 1, 0), DialogColor(20));  // selected text
    EXPECT_EQ(AttrOf(line, 5, 0), DialogColor(19));
    other->Select();
    EXPECT_EQ(line->SelEnd, 0);
}

TEST_F(InputLineTest, ScrollArrowsShowWhenTheTextIsWider) {
    Type("0123456789abcdef");
    app.Redraw();
    // Cursor at 16: FirstPos 6; the left arrow shows there is more before.
    EXPECT_EQ(Cells(line, 0), std::string("\x11") + "6789abcdef ");
    EXPECT_EQ(AttrOf(line, 0, 0), DialogColor(21));
    Key(kbHome);
    EXPECT_EQ(Cells(line, 0), std::string(" 0123456789\x10"));
    // The cursor column is CurPos - FirstPos + 1, here 0 - 0 + 1.
    EXPECT_EQ(line->Cursor, (TPoint{1, 0}));
    // A press on the right arrow scrolls one character, and more while held.
    TPoint arrow = At(line, 11, 0);
    // The release is queued before Pump, so it is already waiting when the press is handled. One
    // press and two repeats scroll FirstPos from 0 to 3.
    app.MouseDown(arrow.X, arrow.Y);
    app.MouseAuto(arrow.X, arrow.Y);
    app.MouseAuto(arrow.X, arrow.Y);
    app.MouseUp(arrow.X, arrow.Y);
    Pump();
    EXPECT_EQ(line->FirstPos, 3);
}

TEST_F(InputLineTest, MousePlacesTheCursorDragSelectsDoubleClickSelectsAll) {
    line->Data = "abcdefgh";
    line->SelectAll(false);
    // Column x stands for text position FirstPos + x - 1, so column 3 gives 2, and the drag from
    // column 2 to 6 selects 1 up to 5.
    TPoint third = At(line, 3, 0);
    app.Click(third.X, third.Y);
    Pump();
    EXPECT_EQ(line->CurPos, 2);
    EXPECT_EQ(line->SelStart, line->SelEnd);
    app.Drag(At(line, 2, 0), At(line, 6, 0));
    Pump();
    EXPECT_EQ(line->SelStart, 1);
    EXPECT_EQ(line->SelEnd, 5);
    EXPECT_EQ(line->CurPos, 5);
    // Past the end of the text the cursor stops at the end.
    app.Click(At(line, 10, 0).X, third.Y);
    Pump();
    EXPECT_EQ(line->CurPos, 8);
    // The third argument marks the press as a double click.
    app.MouseDown(third.X, third.Y, true);
    app.MouseUp(third.X, third.Y);
    Pump();
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 8);
}

TEST_F(InputLineTest, DraggingPastTheEdgeScrollsOnAutoRepeat) {
    line->Data = "0123456789abcdef";
    line->SelectAll(false);
    TPoint start = At(line, 1, 0), edge = At(line, 11, 0);
    app.MouseDown(start.X, start.Y);
    app.MouseMove(edge.X, edge.Y);
    // The move alone does not scroll; each repeat moves FirstPos by one, to 4. Column 11 then
    // stands for 4 + 11 - 1 = 14, where the selection ends.
    for (int i = 0; i < 4; ++i) app.MouseAuto(edge.X, edge.Y);
    app.MouseUp(edge.X, edge.Y);
    Pump();
    EXPECT_EQ(line->FirstPos, 4);
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 14);  // the character under the arrow cell
    EXPECT_EQ(line->CurPos, 14);
}

TEST_F(InputLineTest, DataRecordIsALengthByteString) {
    // One length byte plus MaxLen characters, whatever the text's current length.
    EXPECT_EQ(line->DataSize(), 21u);
    line->Data = "abc";
    // The nonzero fill shows that GetData clears the bytes after the text instead of leaving them
    // as they were.
    std::vector<unsigned char> rec(21, 0xEE);
    line->GetData(rec.data());
    EXPECT_EQ(rec[0], 3);
    EXPECT_EQ(std::memcmp(rec.data() + 1, "abc", 3), 0);
    EXPECT_EQ(rec[4], 0);  // past the text
    EXPECT_EQ(rec[20], 0);
    const unsigned char in[21] = {5, 'h', 'e', 'l', 'l', 'o'};
    line->SetData(in);
    EXPECT_EQ(line->Data, "hello");
    EXPECT_EQ(line->SelEnd, 5);  // set data is selected
    // A length byte over MaxLen is cut to MaxLen.
    unsigned char longer[21];
    std::memset(longer, 'x', sizeof longer);
    // The claimed length exceeds the 21-byte buffer, so SetData must cut it before copying or it
    // would read past the end.
    longer[0] = 200;
    line->SetData(longer);
    EXPECT_EQ(line->Data, std::string(20, 'x'));
    // A text longer than MaxLen (MaxLen lowered) goes out cut.
    line->MaxLen = 4;
    std::vector<unsigned char> small(line->DataSize());
    line->GetData(small.data());
    EXPECT_EQ(small[0], 4);
    EXPECT_TRUE(line->Valid(cmOK));
}

// The last case pastes 24 characters and keeps the first 20.
TEST_F(InputLineTest, PastedTextIsTypedWithLineBreaksAndTabsAsBlanks) {
    struct Case {
        const char* name;
        std::string pasted;
        std::string data;
    } cases[] = {
        {"two lines", "Line one\nLine two", "Line one Line two"},
        {"a tab", "a\tb", "a b"},
        {"control characters dropped", "a\x01\x1b b", "a b"},
        {"no more than MaxLen", "0123456789abcdefghijKLMN", "0123456789abcdefghij"},
    };
    for (const Case& c : cases) {
        // Ctrl-Y empties the line, so no text from the previous case takes up room under MaxLen.
        line->SelectAll(true);
        Key(kbCtrlY);
        app.Paste(c.pasted);
        Pump();
        EXPECT_EQ(line->Data, c.data) << c.name;
        // The paste must be used up entirely, including characters that were dropped or did not
        // fit; leftovers would reach the next case.
        EXPECT_TRUE(app.ScriptDone()) << c.name;
    }
}

TEST_F(InputLineTest, PasteReplacesTheSelectionAsTyping) {
    Type("old text");
    line->SelectAll(true);
    app.Paste("new");
    Pump();
    EXPECT_EQ(line->Data, "new");
    // The cursor ends after the three new characters, not at its old place in the longer text.
    EXPECT_EQ(line->CurPos, 3);
}

TEST_F(InputLineTest, KeysAreIgnoredWhileNotSelected) {
    auto* other = new TInputLine(TRect(3, 4, 15, 5), 10);
    dialog->Insert(other);
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = 'q';
    // The event goes straight to the unselected line, bypassing the dialog, which would route keys
    // to the current view.
    line->HandleEvent(e);
    EXPECT_EQ(line->Data, "");
    // An ignored key must stay uncleared so that another view can still handle it.
    EXPECT_EQ(e.What, evKeyDown);
}

}  // namespace
