// The history round trip through real dialogs: text confirmed with OK is
// offered the next time, chosen from the list and returned in the data record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"

namespace {

struct TNameRec {
    unsigned char name[21];
};

// A dialog with a name field of 20 characters, its history arrow (id 3) and
// OK (default) and Cancel buttons.
TDialog* MakeNameDialog(TInputLine*& line, THistory*& arrow) {
    auto* d = new TDialog(TRect(10, 3, 50, 14), "Name");
    line = new TInputLine(TRect(3, 2, 25, 3), 20);
    d->Insert(line);
    arrow = new THistory(TRect(25, 2, 28, 3), line, 3);
    d->Insert(arrow);
    d->Insert(new TButton(TRect(3, 7, 13, 9), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(15, 7, 25, 9), "Cancel", cmCancel, bfNormal));
    line->Select();
    return d;
}

std::string Text(const TNameRec& r) {
    return std::string(reinterpret_cast<const char*>(r.name + 1), r.name[0]);
}

class HistoryRoundTrip : public ::testing::Test {
protected:
    HistoryRoundTrip() { ClearHistory(); }
    ~HistoryRoundTrip() override { ClearHistory(); }
    void Type(const std::string& s) {
        for (char c : s) app.Key(uint16_t(uint8_t(c)));
    }
    TScriptApp app;
};

TEST_F(HistoryRoundTrip, ConfirmedTextIsOfferedNextTime) {
    TInputLine* line;
    THistory* arrow;
    TNameRec rec{};
    // First run: type a name and confirm with Enter (the default OK button).
    Type("report.txt");
    app.Key(kbEnter);
    EXPECT_EQ(app.ExecuteDialog(MakeNameDialog(line, arrow), &rec), cmOK);
    EXPECT_EQ(Text(rec), "report.txt");
    ASSERT_EQ(HistoryCount(3), 1);
    EXPECT_EQ(HistoryStr(3, 0), "report.txt");

    // Closing a dialog takes the focus from its field, so the text of a
    // cancelled run is recorded too (it was typed, after all).
    Type("draft");
    app.Key(kbEsc);
    EXPECT_EQ(app.ExecuteDialog(MakeNameDialog(line, arrow), &rec), cmCancel);
    ASSERT_EQ(HistoryCount(3), 2);
    EXPECT_EQ(HistoryStr(3, 0), "draft");

    // Third run: the field starts empty; Down opens the list on the second
    // newest entry, Enter takes it, Enter again confirms the dialog.
    std::memset(&rec, 0, sizeof rec);
    app.Key(kbDown);
    app.Key(kbEnter);
    app.Key(kbEnter);
    EXPECT_EQ(app.ExecuteDialog(MakeNameDialog(line, arrow), &rec), cmOK);
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(Text(rec), "report.txt");
    // The chosen text moved to the front instead of being repeated.
    ASSERT_EQ(HistoryCount(3), 2);
    EXPECT_EQ(HistoryStr(3, 0), "report.txt");
    EXPECT_EQ(HistoryStr(3, 1), "draft");
}

}  // namespace
