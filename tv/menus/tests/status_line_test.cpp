// The status line: the definition chosen by the help context, key-only items,
// the mouse, and the command set followed at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "menu_app.h"

namespace {

// The high hex digit of an attribute is the background and the low one the text colour. The first
// three share background 7 and differ only in the text; a pressed item changes the background too.
constexpr uint8_t cNormal = 0x70, cDisabled = 0x78, cShortcut = 0x74, cSelected = 0x20;
constexpr int statusRow = 24;
// Each item is drawn with a blank on both sides, hence the double gaps. " F1 Help " fills columns
// 0 to 8, " Alt-X Exit " 9 to 20, and the whole line is 64 columns long; the mouse tests depend on
// these positions.
const std::string designing = " F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order ";
const std::string ordering = " F1 Help  F8 Exit Ordering Mode ";
const std::string trying = " F1 Help  F9 Exit Try Mode ";

std::string Blank(size_t n) {
    return std::string(n, ' ');
}

// The terminal has to be installed before the application is built, so app is a pointer filled in
// SetUp. term is declared first and therefore outlives app.
class StatusLine : public ::testing::Test {
protected:
    void SetUp() override {
        term.Install();
        app = std::make_unique<TMenuTestApp>(term);
    }
    // Looks through everything received since the start of the test, so a false result rules out
    // earlier steps as well.
    bool Got(uint16_t command) const {
        return std::find(app->Received.begin(), app->Received.end(), command) !=
               app->Received.end();
    }
    FakeTerminal term{80, 25};
    std::unique_ptr<TMenuTestApp> app;
};

TEST_F(StatusLine, ShowsTheFirstDefinitionWithHighlightedKeys) {
    app->RunSteps({[&] {
        // Compares all 80 columns: 64 of text and 16 blanks.
        EXPECT_EQ(term.Row(statusRow), designing + Blank(80 - designing.size()));
        EXPECT_EQ(term.Attr(1, statusRow), cShortcut);  // F of F1
        EXPECT_EQ(term.Attr(2, statusRow), cShortcut);
        EXPECT_EQ(term.Attr(4, statusRow), cNormal);  // Help
        // Column 0 is the blank in front of F1; it belongs to the item but not to its highlighted
        // key.
        EXPECT_EQ(term.Attr(0, statusRow), cNormal);
    }});
}

struct ContextCase {
    uint16_t helpCtx;
    std::string shown;
    // Of F1, F7 and F10 (key only), the commands sent.
    std::vector<uint16_t> sent;
};

TEST(StatusLineContexts, TheFirstDefinitionHoldingTheContextIsUsed) {
    // The contexts 99/100, 199/200 and 299/300 lie on either side of a change of definition. No
    // definition holds 300, so the row is blank and none of the keys sends a command.
    const ContextCase cases[] = {
        {0, designing, {cmHelp, cmEditSelected, cmMenu}},
        {99, designing, {cmHelp, cmEditSelected, cmMenu}},
        {100, ordering, {cmHelp}},
        {150, ordering, {cmHelp}},
        {199, ordering, {cmHelp}},
        {200, trying, {cmHelp}},
        {299, trying, {cmHelp}},
        {300, "", {}},
    };
    // A new terminal and application for each case keep Received free of the previous case's
    // commands.
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.helpCtx);
        FakeTerminal term(80, 25);
        term.Install();
        TMenuTestApp app(term);
        auto* w = new TWindow(TRect(10, 5, 40, 15), "W", 1);
        // The context comes from the window in the desktop, not from the application itself.
        w->HelpCtx = c.helpCtx;
        app.DeskTop->Insert(w);
        app.RunSteps({
            [&] {
                EXPECT_EQ(term.Row(statusRow), c.shown + Blank(80 - c.shown.size()));
                term.PushKey(kbF1);
                term.PushKey(kbF7);
                term.PushKey(kbF10);
                term.PushKey(kbEsc);
            },
        });
        std::vector<uint16_t> sent = app.Received;
        // Esc and the window commands are not status-line keys.
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(StatusLine, FollowsTheContextOfTheHighlightedMenuItem) {
    app->RunSteps({
        [&] { term.PushKey(kbAltO); },
        [&] {
            EXPECT_EQ(term.Row(statusRow).substr(0, designing.size()), designing);  // Try, 44
            // Three presses move from Try to Pick, whose context 150 falls in the ordering range.
            term.PushKey(kbDown);
            term.PushKey(kbDown);
            term.PushKey(kbDown);
        },
        [&] {
            // The two extra blanks prove that the longer text was erased: columns 32 and 33 held
            // "le" of "selected" before.
            EXPECT_EQ(term.Row(statusRow).substr(0, ordering.size() + 2), ordering + "  ");  // Pick
            // The application reports it too (the help hook of GetEvent asks).
            EXPECT_EQ(app->GetHelpCtx(), 150);
            term.PushKey(kbDown);
        },
        [&] {
            EXPECT_EQ(term.Row(statusRow).substr(0, trying.size() + 2), trying + "  ");  // Query
            term.PushKey(kbEsc);
        },
        [&] { EXPECT_EQ(term.Row(statusRow).substr(0, designing.size()), designing); },
    });
}

TEST_F(StatusLine, PressHighlightsTheItemAndReleaseOnItSendsTheCommand) {
    app->RunSteps({
        [&] { term.MouseDown(25, statusRow); },
        [&] {
            // " F7 Edit selected " spans columns 21 to 38.
            EXPECT_EQ(term.Attr(21, statusRow), cSelected);
            EXPECT_EQ(term.Attr(38, statusRow), cSelected);
            EXPECT_EQ(term.Attr(39, statusRow), cNormal);
            // The press alone only highlights; the command waits for the release.
            EXPECT_TRUE(app->Received.empty());
            term.MouseUp(25, statusRow);
        },
        [&] {
            EXPECT_EQ(app->Received, std::vector<uint16_t>{cmEditSelected});
            EXPECT_EQ(term.Attr(25, statusRow), cNormal);
            // Dragged off the item before the release: nothing.
            term.MouseDown(25, statusRow);
            // Column 70 is beyond the 64 columns of text, so the release hits no item.
            term.MouseMove(70, statusRow);
            term.MouseUp(70, statusRow);
        },
        [&] {
            // Still the one command from the first click, so the drag added nothing.
            EXPECT_EQ(app->Received.size(), 1u);
            term.Click(12, statusRow);  // Alt-X Exit
        },
    });
    EXPECT_TRUE(Got(cmQuit));
}

TEST_F(StatusLine, DisabledCommandsAreDrawnDisabledAtOnceAndTheirKeysDoNothing) {
    app->RunSteps({
        [&] { TView::DisableCommand(cmEditSelected); },
        [&] {
            // Column 22 is in the key and column 25 in the text: a disabled item loses its key
            // highlight too.
            EXPECT_EQ(term.Attr(22, statusRow), cDisabled);
            EXPECT_EQ(term.Attr(25, statusRow), cDisabled);
            term.PushKey(kbF7);
            term.Click(25, statusRow);
        },
        [&] {
            EXPECT_FALSE(Got(cmEditSelected));
            // The command set is changed through static calls, not through this status line, which
            // has to notice the change by itself.
            TView::EnableCommand(cmEditSelected);
        },
        [&] {
            EXPECT_EQ(term.Attr(22, statusRow), cShortcut);
            term.PushKey(kbF7);
        },
        [&] { EXPECT_TRUE(Got(cmEditSelected)); },
    });
}

TEST(StatusLineItems, KeyOnlyItemsTakeNoRoomAndItemsThatDoNotFitAreNotShown) {
    FakeTerminal term(80, 25);
    term.Install();
    TApplication app;
    // The line is 20 columns wide. The F10 item has no text and takes none, " F1 Help " takes 9,
    // and the F2 item would need 19 more, 28 in all, so it is left out. The range 0 to 0xFFFF
    // covers every help context.
    TStatusLine line(
        TRect(0, 0, 20, 1),
        NewStatusDef(0, 0xFFFF,
                     NewStatusKey("", kbF10, cmMenu,
                                  NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                               NewStatusKey("~F2~ Very long text", kbF2, cmOK)))));
    app.Insert(&line);
    // No event loop runs in this test, so drawing and showing the screen are asked for explicitly.
    app.Redraw();
    app.UpdateScreen();
    EXPECT_EQ(term.Row(0).substr(0, 20), " F1 Help" + Blank(12));
    // The key of an item not shown still works.
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbF2;
    // The event is handed straight to the line, which turns the key into a command in the same
    // TEvent.
    line.HandleEvent(e);
    EXPECT_EQ(e.What, evCommand);
    EXPECT_EQ(e.Command, cmOK);
    // line is a local object destroyed before app, so it is taken out first and app keeps no
    // pointer to it.
    app.Delete(&line);
}

}  // namespace
