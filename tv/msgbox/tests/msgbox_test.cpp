// Message boxes: titles, buttons, the command of each button and of Esc, and
// the wrapped, centred text.
#include <gtest/gtest.h>

#include <memory>

#include "../src/msgbox_wrap.h"
#include "msgbox_app.h"
#include "screen_rows.h"

namespace {

// A 40x9 box centred on the 80x23 desktop (screen rows 1 to 23) lies at
// screen columns 20..59, rows 8..16; the text starts at column 23, row 10,
// 35 columns wide; the buttons are on row 14.
constexpr int boxLeft = 20, boxTop = 8, textLeft = 23, textTop = 10, textWidth = 35, buttonRow = 14;

// The parentheses pick the count-and-character constructor: Blank(5) is five spaces. Braces would
// build a two-character string instead.
std::string Blank(size_t n) {
    return std::string(n, ' ');
}

// Gives the cell where label first starts on the screen, not its middle, or {-1, -1} when the
// screen does not show it.
TPoint Center(const FakeTerminal& t, const char* label) {
    TPoint p = t.Find(label);
    return p;
}

// One way of closing a box and the single command that must come back from it.
struct Answer {
    const char* name;
    uint16_t options;
    uint16_t result;
    // Keys typed into the box, or (when empty) a click on the button label.
    std::vector<uint16_t> keys;
    // This pointer selects the branch in the test: when it is not null the label is clicked and
    // keys is ignored.
    const char* click;
};

// The box runs its own event loop, so the second step acts while it is open and the third looks at
// the screen after the input has closed it.
TEST(MessageBoxAnswers, EachButtonAndEscReturnTheirCommand) {
    // The scan code is in the high byte and the character in the low byte: 0x316E carries 0x6E,
    // the letter n.
    const uint16_t kbLowerN = 0x316E, kbLowerK = 0x256B, kbUpperY = 0x1559;
    // Focus starts on the first button, so one Tab reaches No and two reach Cancel. Esc gives
    // cmCancel even where OK is the only button.
    const Answer cases[] = {
        {"Esc", mfConfirmation | mfYesNoCancel, cmCancel, {kbEsc}, nullptr},
        {"Enter on the first button", mfConfirmation | mfYesNoCancel, cmYes, {kbEnter}, nullptr},
        {"Tab then Enter", mfConfirmation | mfYesNoCancel, cmNo, {kbTab, kbEnter}, nullptr},
        {"Tab Tab Space",
         mfConfirmation | mfYesNoCancel,
         cmCancel,
         {kbTab, kbTab, kbSpace},
         nullptr},
        {"letter n", mfConfirmation | mfYesNoCancel, cmNo, {kbLowerN}, nullptr},
        {"letter Y", mfConfirmation | mfYesNoCancel, cmYes, {kbUpperY}, nullptr},
        {"Alt-N", mfConfirmation | mfYesNoCancel, cmNo, {kbAltN}, nullptr},
        {"click Yes", mfConfirmation | mfYesNoCancel, cmYes, {}, "Yes"},
        {"click No", mfConfirmation | mfYesNoCancel, cmNo, {}, "No "},
        {"click Cancel", mfConfirmation | mfYesNoCancel, cmCancel, {}, "Cancel"},
        {"OK by Enter", mfError | mfOKButton, cmOK, {kbEnter}, nullptr},
        {"OK by its letter", mfError | mfOKButton, cmOK, {kbLowerK}, nullptr},
        {"OK box, Esc", mfError | mfOKButton, cmCancel, {kbEsc}, nullptr},
        {"click OK", mfInformation | mfOKCancel, cmOK, {}, "OK"},
        {"OK/Cancel, Esc", mfInformation | mfOKCancel, cmCancel, {kbEsc}, nullptr},
    };
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTerminal term(80, 25);
        // Makes the terminal the host and starts the video and event managers, so it comes before
        // the application. Being declared later, the application is also destroyed first, while
        // its host still exists.
        term.Install();
        TMsgBoxTestApp app(term);
        app.BoxOptions = c.options;
        app.RunSteps({
            [&] { app.Post(cmShowBox); },
            [&] {
                if (c.click != nullptr) {
                    TPoint at = Center(term, c.click);
                    // A label that was not found has Y -1 and fails here, as does the same text
                    // outside the button row. A failed assertion leaves just this lambda, so no
                    // stray click is sent.
                    ASSERT_EQ(at.Y, buttonRow) << term.Screen();
                    term.Click(at.X, at.Y);
                } else {
                    for (uint16_t k : c.keys) term.PushKey(k);
                }
            },
            [&] {
                // The box is gone.
                EXPECT_FALSE(term.Contains("Shall we?"));
            },
        });
        // Comparing the whole vector also catches a box that never returned or was shown twice.
        EXPECT_EQ(app.BoxResults, std::vector<uint16_t>{c.result});
    }
}

TEST(MessageBoxLook, TitleButtonsAndCentredText) {
    struct Look {
        uint16_t options;
        const char* title;
        // The button row inside the frame: buttons 10 wide, 2 apart, centred
        // as a group; each label centred on its button's face.
        std::string buttons;
    } looks[] = {
        {mfError | mfOKButton, " Error ", "                  OK      "},
        {mfWarning | mfOKCancel, " Warning ", "            OK        Cancel  "},
        {mfInformation | mfOKButton, " Information ", "                  OK      "},
        {mfConfirmation | mfYesNoCancel, " Confirm ", "     Yes          No        Cancel "},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.title);
        FakeTerminal term(80, 25);
        term.Install();
        TMsgBoxTestApp app(term);
        app.BoxOptions = l.options;
        app.BoxText = "Could not open help file.";
        app.RunSteps({
            [&] { app.Post(cmShowBox); },
            [&] {
                std::string top = RowAt(term, boxTop, boxLeft, 40);
                EXPECT_NE(top.find(l.title), std::string::npos) << top;
                // Centred in the text area: (35 - 25) / 2 = 5 columns in.
                EXPECT_EQ(RowAt(term, textTop, textLeft, textWidth),
                          Blank(5) + "Could not open help file." + Blank(5));
                // Leaving out both frame columns turns 40 into 38. Three buttons take 3 * 10 + 2 *
                // 2 = 34 columns, so their group starts 2 columns in; a single one starts 14 in.
                std::string row = RowAt(term, buttonRow, boxLeft + 1, 38);
                std::string labels;
                // The half block 0xDC counts as a blank, so that the comparison sees where the
                // labels stand and not the shading around them.
                for (char ch : row) labels += (ch == '\xDC' ? ' ' : ch);
                // The expected strings are shorter than the row, so only that many columns are
                // compared.
                EXPECT_EQ(labels.substr(0, l.buttons.size()), l.buttons) << row;
                term.PushKey(kbEsc);
            },
        });
    }
}

TEST(MessageBoxLook, LongTextIsWrappedAtWordsAndEachLineCentred) {
    FakeTerminal term(80, 25);
    term.Install();
    TMsgBoxTestApp app(term);
    app.BoxOptions = mfError | mfOKButton;
    // At 35 columns the first line stops at 28 characters, because "operation." would make it 39.
    // The second stops at 33, because "try" would make it 37.
    app.BoxText = "Insufficient memory for this operation. Close some windows and try again.";
    app.RunSteps({
        [&] { app.Post(cmShowBox); },
        [&] {
            // An odd remainder puts the extra blank on the right: 35 - 28 = 7 gives 3 before and 4
            // after.
            EXPECT_EQ(RowAt(term, textTop, textLeft, textWidth),
                      Blank(3) + "Insufficient memory for this" + Blank(4));
            EXPECT_EQ(RowAt(term, textTop + 1, textLeft, textWidth),
                      Blank(1) + "operation. Close some windows and" + Blank(1));
            EXPECT_EQ(RowAt(term, textTop + 2, textLeft, textWidth),
                      Blank(12) + "try again." + Blank(13));
            term.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(app.BoxResults, std::vector<uint16_t>{cmOK});
}

TEST(MessageBoxLook, TextLongerThanTheBoxMakesItTaller) {
    FakeTerminal term(80, 25);
    term.Install();
    TMsgBoxTestApp app(term);
    app.BoxOptions = mfInformation | mfOKButton;
    // Six lines from row 10 would reach row 15, past the button row 14 of a nine-row box.
    app.BoxText = "one\ntwo\nthree\nfour\nfive\nsix";
    app.RunSteps({
        [&] { app.Post(cmShowBox); },
        [&] {
            for (const char* word : {"one", "two", "three", "four", "five", "six"})
                EXPECT_TRUE(term.Contains(word)) << word;
            TPoint six = term.Find("six"), ok = term.Find("OK");
            // Compares positions with each other, since the fixed rows hold for the nine-row box.
            // A missing "six" would have Y -1 and pass here, but the loop above reports it.
            EXPECT_LT(six.Y, ok.Y);
            term.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(app.BoxResults, std::vector<uint16_t>{cmOK});
}

// Runs of spaces shrink to one, an empty line between newlines is kept, a final newline adds no
// line, and a width of 0 gives no lines. Twelve letters at width 5 are cut into 5, 5 and 2.
TEST(MessageBoxText, WrapTable) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"two words", 5, {"two", "words"}},
        {"a  b   c", 10, {"a b c"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"line\n\nafter", 10, {"line", "", "after"}},
        {"end\n", 10, {"end"}},
        {"anything", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(msgbox::WrapText(c.text, c.width), c.lines);
    }
}

TEST(MessageBoxFormat, FormatsLikePrintf) {
    FakeTerminal term(80, 25);
    term.Install();
    TMsgBoxTestApp app(term);
    // Captured by reference and assigned when the box closes, so it is read only after RunSteps
    // returns. BoxResults is not used, as this box is opened directly.
    uint16_t result = 0;
    app.RunSteps({
        // The box runs inside this step; the next step runs in its loop.
        [&] { result = MessageBoxF(mfWarning | mfOKButton, "File %s has %d lines.", "A.DSN", 12); },
        [&] {
            EXPECT_TRUE(term.Contains("File A.DSN has 12 lines.")) << term.Screen();
            term.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(result, cmOK);
}

}  // namespace
