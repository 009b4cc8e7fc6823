// The menu bar and the status line of the designer: every item as tabled,
// the disabled resource writer, and the status keys chosen by help context.
#include <string>
#include <vector>

#include "kestrel/commands.h"
#include "kestrel/proto_dialog.h"
#include "tv/commands.h"
#include "tv/menus.h"
#include "tv/status_line.h"
#include "workbench_fixture.h"

namespace {

// One expected menu item. The submenu's name and help context are repeated in each of its rows, so
// a flat table can be checked against the two-level menu.
struct MenuRow {
    const char* submenu;
    const char* name;  // "" for a separator
    const char* keyText;
    uint16_t submenuCtx;
    uint16_t keyCode;
    uint16_t command;
    uint16_t helpCtx;
};

// The order is part of what is tested: rows are matched to the items by position, submenu after
// submenu. Separators need rows too, with an empty name and zeros; their zero command is also what
// lets the ordering mode test skip them.
const MenuRow menuTable[] = {
    {"~F~ile", "~L~oad", "F3", 0, kbF3, cmLoad, 39},
    {"~F~ile", "~S~ave", "F2", 0, kbF2, cmSave, 40},
    {"~F~ile", "Save ~A~s", "", 0, 0, cmSaveAs, 40},
    {"~F~ile", "~N~ew", "", 0, 0, cmNew, 41},
    {"~F~ile", "", "", 0, 0, 0, 0},
    {"~F~ile", "~D~os", "", 0, 0, cmDosShell, 42},
    {"~F~ile", "E~x~it", "Alt-X", 0, kbAltX, cmQuit, 0},
    {"~F~ile", "", "", 0, 0, 0, 0},
    {"~F~ile", "A~b~out", "", 0, 0, cmAbout, 0},
    {"~O~ptions", "Load ~H~elp ctx file", "", 0, 0, cmLoadHelpCtx, 16},
    {"~O~ptions", "~2~5 Line display", "", 0, 0, cmLines25, 0},
    {"~O~ptions", "~4~3/50 Line display", "", 0, 0, cmLines4350, 0},
    {"~A~dd", "~S~tatic text", "", 23, 0, cmAddStaticText, 28},
    {"~A~dd", "~I~nput line", "", 23, 0, cmAddInputLine, 25},
    {"~A~dd", "~B~utton", "", 23, 0, cmAddButton, 27},
    {"~A~dd", "~C~heck boxes", "", 23, 0, cmAddCheckBoxes, 29},
    {"~A~dd", "~R~adio buttons", "", 23, 0, cmAddRadioButtons, 30},
    {"~A~dd", "List bo~x~", "", 23, 0, cmAddListBox, 26},
    {"~A~dd", "~L~abel", "", 23, 0, cmAddLabel, 24},
    {"~E~dit", "Dialog ~T~itle", "", 0, 0, cmDialogTitle, 10},
    {"~E~dit", "~E~dit selected", "F7", 0, kbF7, cmEditSelected, 11},
    {"~E~dit", "~D~elete selected", "", 0, 0, cmDeleteSelected, 12},
    {"~E~dit", "", "", 0, 0, 0, 0},
    {"~E~dit", "~U~ndo", "Alt-Backspace", 0, kbAltBack, cmUndo, 45},
    {"~E~dit", "~R~edo", "F4", 0, kbF4, cmRedo, 46},
    {"O~p~erations", "~T~ry", "F9", 0, kbF9, cmTry, 44},
    {"O~p~erations", "~O~rder", "F8", 0, kbF8, cmOrder, 43},
    {"O~p~erations", "Write ~s~ource code", "", 0, 0, cmWriteSource, 37},
    {"O~p~erations", "Write ~r~esource file", "", 0, 0, cmWriteResource, 38},
    {"~W~indow", "~R~esize/move", "Ctrl-F5", 0, kbCtrlF5, cmResize, 36},
    {"~W~indow", "~Z~oom", "F5", 0, kbF5, cmZoom, 0},
};

TEST_F(Workbench, MenuBarHoldsEveryItemAsTabled) {
    App();
    auto* bar = dynamic_cast<TMenuBar*>(TProgram::MenuBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetBounds(), TRect(0, 0, 80, 1));
    // Runs on across the submenus and is not reset: File fills rows 0 to 8, so the first item of
    // Options is compared with row 9.
    size_t row = 0;
    int submenus = 0;
    for (TMenuItem* sub = bar->Menu->Items; sub != nullptr; sub = sub->Next, ++submenus) {
        // Fatal, because the inner loop follows SubMenu on the next line.
        ASSERT_TRUE(sub->IsSubMenu()) << sub->Name;
        for (TMenuItem* item = sub->SubMenu->Items; item != nullptr; item = item->Next, ++row) {
            // Must come before the table is indexed: a surplus item would otherwise read past its
            // end.
            ASSERT_LT(row, std::size(menuTable)) << "more items than tabled";
            const MenuRow& m = menuTable[row];
            EXPECT_EQ(sub->Name, m.submenu) << m.name;
            EXPECT_EQ(sub->HelpCtx, m.submenuCtx) << m.submenu;
            EXPECT_EQ(item->Name, m.name);
            EXPECT_EQ(item->Param, m.keyText) << m.name;
            EXPECT_EQ(item->KeyCode, m.keyCode) << m.name;
            EXPECT_EQ(item->Command, m.command) << m.name;
            EXPECT_EQ(item->HelpCtx, m.helpCtx) << m.name;
        }
    }
    // The loop only notices surplus items; items missing at the end show up here, as a count below
    // the 31 rows.
    EXPECT_EQ(row, std::size(menuTable));
    // Counted separately because a submenu without items would use up no row and so pass the loop
    // unnoticed.
    EXPECT_EQ(submenus, 6);
    RunToEnd();
}

TEST_F(Workbench, WriteResourceIsShownDisabledAndCannotBeChosen) {
    TTestWorkbench& app = App();
    app.Key(kbAltP);
    app.Do([&] {
        int y = app.FindRow("Write resource file");
        // A negative row means the text was not found, and y is used as a row just below. The
        // fatal check leaves only this lambda; the test function itself goes on.
        ASSERT_GE(y, 0);
        int x = int(app.Row(y).find("Write resource file"));
        int ys = app.FindRow("Write source code");
        int xs = int(app.Row(ys).find("Write source code"));
        // Both cells hold the "W" of "Write", which is the shortcut letter of neither item, so a
        // difference in colour does not come from shortcut highlighting.
        EXPECT_NE(app.AttrAt(x, y), app.AttrAt(xs, ys)) << "disabled colour";
        EXPECT_FALSE(TView::CommandEnabled(cmWriteResource));
    });
    app.Key(kbEsc);
    app.Key(kbEsc);
    RunToEnd();
}

// Reads Items, the keys now in force, not the Defs they are chosen from. Without a status line the
// result is empty, which matches none of the expected lists, so the comparison fails instead of
// following a null pointer.
std::vector<std::string> StatusTexts() {
    std::vector<std::string> out;
    auto* line = dynamic_cast<TStatusLine*>(TProgram::StatusLine);
    if (line == nullptr)
        return out;
    for (TStatusItem* i = line->Items; i != nullptr; i = i->Next) out.push_back(i->Text);
    return out;
}

// The status line's texts in each mode, as the designer's table gives them.
const std::vector<std::string> designing = {
    "", "~F1~ Help", "~Alt-X~ Exit", "~F7~ Edit selected", "~F9~ Try", "~F8~ Change Order"};
// Unlike the designing list, this one and the next have no leading empty text: the F10 item, which
// has a key but no visible text, belongs to the range 0 to 99 only.
const std::vector<std::string> trying = {"~F1~ Help", "~F9~ Exit Try Mode"};
const std::vector<std::string> ordering = {"~F1~ Help", "~F8~ Exit Ordering Mode"};

// A list can be reached in two ways, and both are tried: by a mode flag while the dialog's context
// is 0, and by a context inside the range with both flags off, such as 150 for ordering.
TEST_F(Workbench, StatusLineFollowsTheHelpContextRanges) {
    TTestWorkbench& app = App();
    struct Case {
        uint16_t ctx;
        bool tryMode, orderMode;
        const std::vector<std::string>* expected;
        // Null where only the item texts are compared and not the screen row.
        const char* shown;
    } cases[] = {
        {0, false, false, &designing,
         " F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order"},
        {99, false, false, &designing, nullptr},
        {0, false, true, &ordering, " F1 Help  F8 Exit Ordering Mode"},
        {150, false, false, &ordering, nullptr},
        {0, true, false, &trying, " F1 Help  F9 Exit Try Mode"},
        {299, false, false, &trying, nullptr},
    };
    for (const Case& c : cases) {
        app.Do([&app, &c] {
            Design().ProtoDialog()->HelpCtx = c.ctx;
            SetDesignModes(c.tryMode, c.orderMode);
            // Comes after the context and the modes are set, and before Items and the screen row
            // are read, so that both reflect the new state.
            TProgram::StatusLine->Update();
            EXPECT_EQ(StatusTexts(), *c.expected) << "context " << c.ctx;
            if (c.shown != nullptr) {
                std::string row = app.Row(24);
                EXPECT_EQ(row.substr(0, std::string(c.shown).size()), c.shown);
                // The rest of the row must be blank, or remains of a longer line would go
                // unnoticed: the Try Mode text is 26 characters long, so columns 26 onwards may
                // hold only spaces.
                EXPECT_EQ(row.find_first_not_of(' ', std::string(c.shown).size()),
                          std::string::npos);
            }
        });
    }
    app.Do([&] {
        Design().ProtoDialog()->HelpCtx = 0;
        SetDesignModes(false, false);
    });
    RunToEnd();
}

struct StatusKey {
    const char* text;
    uint16_t keyCode;
    uint16_t command;
};
// Both ends belong to the range: 99 still gives the designing keys and 100 already the ordering
// ones.
struct StatusRange {
    uint16_t min, max;
    std::vector<StatusKey> keys;
};

// Walks all definitions, whichever is in force, and compares them by position; the range 200 to
// 299 therefore has to come before 100 to 199, as in the table.
TEST_F(Workbench, StatusDefinitionsAsTabledInTheirOrder) {
    App();
    auto* line = dynamic_cast<TStatusLine*>(TProgram::StatusLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBounds(), TRect(0, 24, 80, 25));
    const std::vector<StatusRange> table = {
        {0,
         99,
         {{"", kbF10, cmMenu},
          {"~F1~ Help", kbF1, cmHelp},
          {"~Alt-X~ Exit", kbAltX, cmQuit},
          {"~F7~ Edit selected", kbF7, cmEditSelected},
          {"~F9~ Try", kbF9, cmTry},
          {"~F8~ Change Order", kbF8, cmOrder}}},
        {200, 299, {{"~F1~ Help", kbF1, cmHelp}, {"~F9~ Exit Try Mode", kbF9, cmTry}}},
        {100, 199, {{"~F1~ Help", kbF1, cmHelp}, {"~F8~ Exit Ordering Mode", kbF8, cmOrder}}},
    };
    size_t d = 0;
    for (TStatusDef* def = line->Defs; def != nullptr; def = def->Next, ++d) {
        ASSERT_LT(d, table.size()) << "more definitions than tabled";
        const StatusRange& r = table[d];
        EXPECT_EQ(def->Min, r.min) << d;
        EXPECT_EQ(def->Max, r.max) << d;
        // Starts again for each definition, since every range has its own list of keys.
        size_t k = 0;
        for (TStatusItem* i = def->Items; i != nullptr; i = i->Next, ++k) {
            ASSERT_LT(k, r.keys.size()) << "more keys than tabled in " << r.min;
            EXPECT_EQ(i->Text, r.keys[k].text) << r.min;
            EXPECT_EQ(i->KeyCode, r.keys[k].keyCode) << i->Text;
            EXPECT_EQ(i->Command, r.keys[k].command) << i->Text;
        }
        // Catches keys missing at the end of a range, which the inner loop cannot see.
        EXPECT_EQ(k, r.keys.size()) << r.min;
    }
    EXPECT_EQ(d, table.size());
    RunToEnd();
}

// The modes are not touched here, so the context alone selects the keys, on each side of the
// borders 99/100 and 199/200 and at the upper end, 299.
TEST_F(Workbench, StatusKeysAtTheEdgesOfTheRanges) {
    TTestWorkbench& app = App();
    struct Case {
        uint16_t ctx;
        const std::vector<std::string>* expected;
    } cases[] = {
        {99, &designing}, {100, &ordering}, {199, &ordering}, {200, &trying}, {299, &trying}};
    for (const Case& c : cases) {
        // The captured reference is to an element of the local array, not to a copy made for one
        // pass, so it stays valid until the test returns.
        app.Do([&c] {
            Design().ProtoDialog()->HelpCtx = c.ctx;
            TProgram::StatusLine->Update();
            EXPECT_EQ(StatusTexts(), *c.expected) << "context " << c.ctx;
        });
    }
    app.Do([&] { Design().ProtoDialog()->HelpCtx = 0; });
    RunToEnd();
}

TEST_F(Workbench, OrderingModeLeavesOnlyHelpAndOrderAndThenRestoresTheMenus) {
    TTestWorkbench& app = App();
    // A copy taken before F8, so that the whole command set can be compared once the mode has been
    // left.
    TCommandSet before = TView::GetCommands();
    app.Key(kbF8);
    app.Do([&] { EXPECT_GE(app.FindRow("Entering ordering mode, F8 to exit"), 0); });
    // Closes the message first; the commands and the status line of the mode are checked only
    // after that.
    app.Key(kbEnter);
    app.Do([&] {
        // The 32nd character is the space after the 31 of the text, which shows that no further
        // key follows directly.
        EXPECT_EQ(app.Row(24).substr(0, 32), " F1 Help  F8 Exit Ordering Mode ");
        for (const MenuRow& m : menuTable) {
            if (m.command == 0)
                continue;
            // The one item left enabled is the one that ends the mode; even Try and Exit are off.
            EXPECT_EQ(TView::CommandEnabled(m.command), m.command == cmOrder) << m.name;
        }
        // These and the commands in the next loop are not in the menu table, so the loop above
        // does not cover them.
        for (uint16_t c : {cmHelp, cmInertButton}) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
        for (uint16_t c : {cmMenu, cmOK, cmCancel, cmClose})
            EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    });
    app.Key(kbAltX);
    // The status line still showing the mode tells that Alt-X neither ended the program nor left
    // ordering.
    app.Do([&] { EXPECT_GE(app.FindRow("F8 Exit Ordering Mode"), 0) << "Alt-X is off"; });
    app.Key(kbF8);
    app.Do([&] { EXPECT_GE(app.FindRow("Exiting ordering mode"), 0); });
    app.Key(kbEnter);
    app.Do([&] {
        // Compares the complete set, so a command switched on that was off before fails the test
        // just as one left off does.
        EXPECT_TRUE(TView::GetCommands() == before);
        EXPECT_FALSE(TView::CommandEnabled(cmWriteResource)) << "still disabled";
        EXPECT_TRUE(TView::CommandEnabled(cmTry));
        EXPECT_NE(app.Row(24).find("F8 Change Order"), std::string::npos);
    });
    RunToEnd();
}

TEST_F(Workbench, F10OpensTheMenuBar) {
    TTestWorkbench& app = App();
    app.Key(kbF10);
    app.Key(kbDown);
    // Name and key text are looked for together, with the gap between them, as they stand in one
    // row of the opened File menu.
    app.Do([&] { EXPECT_GE(app.FindRow("Load      F3"), 0); });
    app.Key(kbEsc);
    app.Key(kbEsc);
    RunToEnd();
}

}  // namespace
