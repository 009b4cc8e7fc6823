// TNumInputLine: its length from the range, reading and writing numbers, the
// key filter, the range message on Tab and on OK, and Cancel and Esc passing
// an out-of-range value.
#include <gtest/gtest.h>

#include <cstring>

#include "kestrel/num_input_line.h"
#include "step_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/fake_terminal.h"
#include "tv/program.h"

namespace {

// The limit is the longer of the two bounds written out, sign included: -100 to 5 gives 4 for
// "-100", and INT32_MIN takes 11 characters. The data size stays at 4 bytes, one int32_t, whatever
// the length.
TEST(NumInputLineText, MaxLenIsTheLongerDecimalFormOfTheRange) {
    struct Case {
        int32_t min, max;
        int maxLen;
    } cases[] = {{0, 26, 2},   {0, 65535, 5}, {1, 50, 2},
                 {-100, 5, 4}, {0, 80, 2},    {INT32_MIN, INT32_MAX, 11}};
    for (const Case& c : cases) {
        TNumInputLine line(TRect(0, 0, 10, 1), c.min, c.max);
        EXPECT_EQ(line.MaxLen, c.maxLen) << c.min << " to " << c.max;
        EXPECT_EQ(line.DataSize(), 4u);
    }
}

// The whole text has to be a number: blanks may lead but not trail, and a sign needs digits after
// it. A number past the int32_t range reads as 0 instead of being held at the limit, so 2147483648
// gives 0 while 2147483647 is kept.
TEST(NumInputLineText, TextReadsBackAsASignedNumberOrZero) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"27", 27},
        {"  12", 12},
        {"-5", -5},
        {"+7", 7},
        {"-", 0},
        {"1-2", 0},
        {"5-", 0},
        {"12 ", 0},
        {"1a", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TextNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(NumberText(-100), "-100");
    EXPECT_EQ(NumberText(65535), "65535");
    EXPECT_EQ(RangeMessage(0, 26), "Value not within range 0 to 26");
}

// A dialog with a numeric field, a text field and Cancel / OK buttons, run
// modally from inside the event loop on the record {number, text}.
#pragma pack(push, 1)
struct Record {
    // The fields follow the order in which Build inserts the two input lines. Packing leaves no
    // padding: 4 + 11 = 15 bytes, where the usual alignment would round up to 16.
    int32_t number;
    uint8_t text[11];
};
#pragma pack(pop)

class NumDialogTest : public ::testing::Test {
protected:
    // The dialog owns the views inserted here, so num and other are only good until Run deletes
    // it.
    void Build(int32_t min, int32_t max) {
        dialog = new TDialog(TRect(10, 3, 60, 15), "Numbers");
        num = new TNumInputLine(TRect(3, 2, 20, 3), min, max);
        dialog->Insert(num);
        other = new TInputLine(TRect(3, 4, 20, 5), 10);
        dialog->Insert(other);
        dialog->Insert(new TButton(TRect(3, 8, 13, 10), "Cancel", cmCancel, bfNormal));
        dialog->Insert(new TButton(TRect(20, 8, 30, 10), "O~k~", cmOK, bfDefault));
        num->Select();
    }
    // Runs the dialog modally from inside the step; the later steps run in
    // its loop. The result lands in result and record.
    void Run() {
        // The record goes in before the modal loop starts and comes back only on OK, so after
        // Cancel it still holds what the test put there.
        dialog->SetData(&record);
        result = TProgram::DeskTop->ExecView(dialog);
        if (result == cmOK)
            dialog->GetData(&record);
        delete dialog;
        // The steps take a null dialog as the sign that it has closed.
        dialog = nullptr;
    }

    FakeTerminal term{80, 25};
    // Members are initialised in the order they are declared, so this installs the terminal after
    // term exists and before app is built; the comma operator makes the value true.
    bool installed = (term.Install(), true);
    TStepApp<TApplication> app{term};
    TDialog* dialog = nullptr;
    TNumInputLine* num = nullptr;
    TInputLine* other = nullptr;
    Record record{};
    uint16_t result = 0;
};

TEST_F(NumDialogTest, FiveDigitsAtMostAndAnOutOfRangeValueStopsTabAndOk) {
    Build(0, 65535);
    const char* message = "Value not within range 0 to 65535";
    app.RunSteps({
        [&] { Run(); },
        [&] { term.PushText("700001"); },
        [&] {
            // 65535 allows five characters, so the last 1 is dropped. 70000 fits the length yet
            // exceeds the range, which leaves it to the range check.
            EXPECT_EQ(num->Data, "70000");
            EXPECT_TRUE(term.Contains("70000"));
            EXPECT_FALSE(term.Contains("700001"));
            term.PushKey(kbTab);
        },
        [&] {
            EXPECT_TRUE(term.Contains(message)) << term.Screen();
            term.PushKey(kbEnter);  // closes the error box
        },
        [&] {
            EXPECT_FALSE(term.Contains(message));
            EXPECT_EQ(dialog->Current, num) << "Tab was refused";
            term.PushKey(kbEnter);  // OK through the default button
        },
        [&] {
            EXPECT_TRUE(term.Contains(message)) << "OK was refused";
            term.PushKey(kbEnter);
        },
        [&] {
            ASSERT_NE(dialog, nullptr) << "the dialog stays open";
            EXPECT_EQ(dialog->Current, num);
            term.PushKey(kbEsc);  // Esc is not range-checked
        },
        [&] { EXPECT_EQ(dialog, nullptr); },
    });
    EXPECT_EQ(result, cmCancel);
}

TEST_F(NumDialogTest, AValueInRangePassesTabAndOk) {
    Build(0, 65535);
    app.RunSteps({
        [&] { Run(); },
        [&] {
            term.PushText("65535");
            term.PushKey(kbTab);
        },
        [&] {
            EXPECT_FALSE(term.Contains("Value not within range"));
            EXPECT_EQ(dialog->Current, other);
            term.PushKey(kbEnter);
        },
    });
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(record.number, 65535);
}

TEST_F(NumDialogTest, AnEmptyFieldCountsAsZero) {
    struct Case {
        int32_t min, max;
        bool accepted;
    } cases[] = {{1, 50, false}, {0, 26, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        Build(c.min, c.max);
        // 7 differs from the 0 that an accepted empty field stores, so the last check can tell a
        // written record from an untouched one.
        record.number = 7;
        result = 0;
        std::string message = RangeMessage(c.min, c.max);
        app.RunSteps({
            [&] { Run(); },
            [&] { term.PushKey(kbBack); },  // the whole text is selected
            [&] {
                EXPECT_EQ(num->Data, "");
                term.PushKey(kbEnter);
            },
            [&] {
                // The empty text reads as 0, which lies outside 1 to 50 and inside 0 to 26.
                EXPECT_EQ(term.Contains(message), !c.accepted) << term.Screen();
                if (!c.accepted) {
                    term.PushKey(kbEnter);  // the error box
                }
            },
            [&] {
                EXPECT_EQ(dialog == nullptr, c.accepted);
                // An accepted dialog is already deleted here; only the refused one still needs Esc
                // to let Run return.
                if (dialog != nullptr)
                    term.PushKey(kbEsc);
            },
        });
        EXPECT_EQ(result, c.accepted ? cmOK : cmCancel);
        EXPECT_EQ(record.number, c.accepted ? 0 : 7);
    }
}

// The filter judges single characters, not their place: with Min at -100 the text "5-" is let in,
// reads as 0, and passes OK because 0 is within -100 to 5. From "1a 2.+3" only the digits stay,
// giving 123.
TEST_F(NumDialogTest, TheKeyFilter) {
    struct Case {
        const char* name;
        int32_t min, max;
        const char* typed;
        const char* shown;
        int32_t value;
    } cases[] = {
        {"minus refused when Min is 0", 0, 80, "-5", "5", 5},
        {"minus typed when Min is negative", -100, 5, "-5", "-5", -5},
        {"a misplaced minus reads as 0", -100, 5, "5-", "5-", 0},
        {"letters, blanks, plus and point ignored", 0, 65535, "1a 2.+3", "123", 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.min, c.max);
        app.RunSteps({
            [&] { Run(); },
            [&] { term.PushText(c.typed); },
            [&] {
                EXPECT_EQ(num->Data, c.shown);
                term.PushKey(kbEnter);
            },
        });
        EXPECT_EQ(result, cmOK);
        EXPECT_EQ(record.number, c.value);
    }
}

TEST_F(NumDialogTest, CtrlLettersReachTheInputLine) {
    Build(0, 65535);
    app.RunSteps({
        [&] { Run(); },
        [&] {
            term.PushText("45");
            term.PushKey(kbCtrlY);
        },
        [&] {
            EXPECT_EQ(num->Data, "") << "Ctrl-Y deleted the line";
            term.PushKey(kbEsc);
        },
    });
}

// SetData moves a value to the nearer bound: 100 becomes 80 in 0 to 80, and -3 becomes 1 in 1 to
// 50; -100 sits on its bound and stays.
TEST_F(NumDialogTest, SetDataClampsAndGetDataReturnsTheClampedValue) {
    struct Case {
        int32_t min, max, given;
        const char* shown;
    } cases[] = {{0, 80, 100, "80"}, {1, 50, -3, "1"}, {1, 50, 20, "20"}, {-100, 5, -100, "-100"}};
    for (const Case& c : cases) {
        TNumInputLine line(TRect(0, 0, 10, 1), c.min, c.max);
        line.SetData(&c.given);
        EXPECT_EQ(line.Data, c.shown);
        // 12345 lies outside every range in the table, so a GetData that wrote nothing would be
        // noticed.
        int32_t back = 12345;
        line.GetData(&back);
        EXPECT_EQ(back, TextNumber(c.shown));
    }
}

}  // namespace
