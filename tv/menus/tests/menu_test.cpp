// Menus driven through the fake terminal: the keyboard, the mouse, hot keys,
// disabled items and the command set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "menu_app.h"

namespace {

// Menu colours of the colour palette.
constexpr uint8_t cNormal = 0x70, cDisabled = 0x78, cShortcut = 0x74, cSelected = 0x20,
                  cSelectedDisabled = 0x28, cSelectedShortcut = 0x24;
// The desktop's fill character. Finding it where a box would be shows that the box is closed.
constexpr uint8_t deskChar = 0xB0;

// Gives each test a fresh terminal and application. The tests queue input in one step and check
// its effect in the next, once the application has handled it.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        // The terminal is installed before the application is built on it.
        term.Install();
        app = std::make_unique<TMenuTestApp>(term);
    }
    // The commands received apart from cmMenu (which only opens the bar).
    std::vector<uint16_t> Chosen() const {
        std::vector<uint16_t> v;
        for (uint16_t c : app->Received)
            if (c != cmMenu)
                v.push_back(c);
        return v;
    }
    // Declared before app, so it is destroyed after the application that refers to it. The fixed
    // size matters, since the tests use absolute columns and rows.
    FakeTerminal term{80, 25};
    std::unique_ptr<TMenuTestApp> app;
};

TEST_F(Menus, BarShowsTheSubmenuNamesWithTheirLetters) {
    app->RunSteps({[&] {
        // RowAt takes the row first, then the column and the length, while Attr and Char take the
        // column first. The names start at columns 2, 8 and 20.
        EXPECT_EQ(RowAt(term, 0, 0, 28), "  File  Operations  Window  ");
        EXPECT_EQ(term.Attr(2, 0), cShortcut);   // F
        EXPECT_EQ(term.Attr(3, 0), cNormal);     // i
        EXPECT_EQ(term.Attr(8, 0), cShortcut);   // O
        EXPECT_EQ(term.Attr(20, 0), cShortcut);  // W
        // The bar's colour must reach the last column, far past the names.
        EXPECT_EQ(term.Attr(79, 0), cNormal);
    }});
}

TEST_F(Menus, KeyboardOpensDrawsMovesAndClosesTheDropDown) {
    app->RunSteps({
        [&] { term.PushKey(kbF10); },
        [&] {
            // The bar is active on File; nothing is dropped yet.
            EXPECT_EQ(term.Attr(2, 0), cSelectedShortcut);
            EXPECT_EQ(term.Attr(3, 0), cSelected);
            // The highlight also covers the blank before the name.
            EXPECT_EQ(term.Attr(1, 0), cSelected);
            EXPECT_EQ(term.Attr(8, 0), cShortcut);
            EXPECT_EQ(term.Char(0, 1), deskChar);
            term.PushKey(kbEnter);
        },
        [&] {
            // The box is 16 columns wide and six rows high: two frame rows, three items and the
            // separator. Its text starts at column 2, right under the F of File.
            EXPECT_EQ(RowAt(term, 1, 0, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
            EXPECT_EQ(RowAt(term, 2, 0, 16), "\xB3 Load      F3 \xB3");
            EXPECT_EQ(RowAt(term, 3, 0, 16), "\xB3 Save      F2 \xB3");
            EXPECT_EQ(RowAt(term, 4, 0, 16), "\xC3" + std::string(14, '\xC4') + "\xB4");
            EXPECT_EQ(RowAt(term, 5, 0, 16), "\xB3 Exit   Alt-X \xB3");
            EXPECT_EQ(RowAt(term, 6, 0, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
            // The first item is highlighted across the box; the key text too.
            EXPECT_EQ(term.Attr(2, 2), cSelectedShortcut);
            EXPECT_EQ(term.Attr(3, 2), cSelected);
            // Column 13 is the 3 of "F3", so this checks the key text at the right side.
            EXPECT_EQ(term.Attr(13, 2), cSelected);
            EXPECT_EQ(term.Attr(0, 2), cNormal);  // the frame
            EXPECT_EQ(term.Attr(2, 3), cShortcut);
            term.PushKey(kbDown);
        },
        [&] {
            // The highlight must leave the old row as well as reach the new one.
            EXPECT_EQ(term.Attr(2, 2), cShortcut);
            EXPECT_EQ(term.Attr(2, 3), cSelectedShortcut);
            term.PushKey(kbEsc);
        },
        [&] {
            // Esc in the drop-down closes the whole menu.
            EXPECT_EQ(term.Char(0, 2), deskChar);
            EXPECT_EQ(term.Attr(2, 0), cShortcut);
            EXPECT_EQ(term.Attr(3, 0), cNormal);
            EXPECT_TRUE(Chosen().empty());
        },
    });
}

// One row of the table: the keys to push and the commands expected from them, cmMenu left out. The
// name is printed when the row fails.
struct KeyCase {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> chosen;
};

TEST(MenuKeys, EachSequenceChoosesItsCommand) {
    // The low byte is the character, 0x73 for 's' and 0x53 for 'S'; the high byte is the same for
    // both.
    const uint16_t kbLowerS = 0x1F73, kbUpperS = 0x1F53, kbLowerO = 0x186F;
    // Alt+F opens the box on Load. From there one Up wraps to Exit and a second passes the
    // separator to Save, while two Downs go by way of Save to Exit. In Operations, End lands on
    // Query and Up from there on Pick. After Esc the last Enter no longer belongs to a menu, so
    // nothing is chosen.
    const KeyCase cases[] = {
        {"F10 Enter Enter", {kbF10, kbEnter, kbEnter}, {cmLoad}},
        {"F10 Enter Down Enter", {kbF10, kbEnter, kbDown, kbEnter}, {cmSave}},
        {"Up wraps and skips the separator", {kbAltF, kbUp, kbUp, kbEnter}, {cmSave}},
        {"Down skips the separator", {kbAltF, kbDown, kbDown, kbEnter}, {cmQuit}},
        {"a letter in the box", {kbAltF, kbLowerS}, {cmSave}},
        {"an upper-case letter", {kbAltF, kbUpperS}, {cmSave}},
        {"a letter on the bar drops its box", {kbF10, kbLowerO, kbEnter}, {cmTry}},
        {"End and Up", {kbAltO, kbEnd, kbUp, kbEnter}, {cmPick}},
        {"Home", {kbAltO, kbDown, kbDown, kbHome, kbEnter}, {cmTry}},
        {"Right goes to the next box", {kbAltF, kbRight, kbEnter}, {cmTry}},
        {"Right on the bar, then Enter", {kbF10, kbRight, kbEnter, kbDown, kbEnter}, {cmOrder}},
        {"Alt+letter of another submenu", {kbAltF, kbAltO, kbDown, kbEnter}, {cmOrder}},
        {"a hot key while the box is open", {kbAltF, kbF2}, {cmSave}},
        {"Esc chooses nothing", {kbAltF, kbDown, kbEsc, kbEnter}, {}},
        {"the box remembers the last item", {kbAltF, kbDown, kbEsc, kbAltF, kbEnter}, {cmSave}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own application, because a menu remembers its last item and would
        // carry it into the next row.
        FakeTerminal term(80, 25);
        term.Install();
        TMenuTestApp app(term);
        app.RunSteps({[&] {
            // All keys are queued in one step, so later keys must wait for the menu that earlier
            // ones open.
            for (uint16_t k : c.keys) term.PushKey(k);
        }});
        std::vector<uint16_t> chosen;
        // The same filter as Chosen in the fixture, which this plain TEST does not have.
        for (uint16_t cmd : app.Received)
            if (cmd != cmMenu)
                chosen.push_back(cmd);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(Menus, ClickOnTheBarThenOnAnItem) {
    app->RunSteps({
        [&] { term.Click(3, 0); },
        [&] {
            // The box stays open after the click, on its first item.
            EXPECT_EQ(RowAt(term, 2, 2, 4), "Load");
            EXPECT_EQ(term.Attr(3, 2), cSelected);
            EXPECT_TRUE(Chosen().empty());
            // Column 4, row 3 is on Save, the second item, while the highlight is still on Load.
            // The click alone must move the choice.
            term.Click(4, 3);
        },
        [&] {
            EXPECT_EQ(Chosen(), std::vector<uint16_t>{cmSave});
            EXPECT_EQ(term.Char(0, 2), deskChar);
        },
    });
}

// One press is held through the whole test: it opens File, slides to Operations, goes down to
// Order and is released there. Only the release may send a command.
TEST_F(Menus, PressDragAndReleaseChoosesTheItemUnderTheMouse) {
    app->RunSteps({
        [&] {
            // Press on File, slide along the bar to Operations.
            term.MouseDown(3, 0);
            term.MouseMove(5, 0);
            term.MouseMove(8, 0);
            term.MouseMove(10, 0);
        },
        [&] {
            // File's box went, Operations' box came.
            EXPECT_EQ(term.Char(0, 2), deskChar);
            // Operations starts at column 8, and so does the text of its box; Try is in row 2 and
            // Order in row 3.
            EXPECT_EQ(RowAt(term, 2, 8, 3), "Try");
            EXPECT_EQ(term.Attr(9, 0), cSelected);
            term.MouseMove(10, 1);
            term.MouseMove(10, 2);
            term.MouseMove(10, 3);
        },
        [&] {
            EXPECT_EQ(term.Attr(9, 3), cSelected);  // Order follows the mouse
            EXPECT_EQ(term.Attr(9, 2), cNormal);
            term.MouseUp(10, 3);
        },
        [&] {
            EXPECT_EQ(Chosen(), std::vector<uint16_t>{cmOrder});
            // Try was drawn at this cell, so the desktop showing here means the box has gone.
            EXPECT_EQ(term.Char(8, 2), deskChar);
        },
    });
}

TEST_F(Menus, ClickOutsideOrReleaseOnTheSeparatorClosesWithoutCommand) {
    app->RunSteps({
        [&] { term.Click(3, 0); },
        [&] {
            ASSERT_EQ(RowAt(term, 2, 2, 4), "Load");
            // This point is on the empty desktop, away from both the bar and the box.
            term.Click(40, 12);
        },
        [&] {
            EXPECT_EQ(term.Char(0, 2), deskChar);
            term.MouseDown(3, 0);
            term.MouseMove(3, 2);
            term.MouseMove(3, 4);
            // Row 4 of File's box is the separator between Save and Exit. Releasing there closes
            // the menu just like a click outside.
            term.MouseUp(3, 4);
        },
        [&] {
            EXPECT_EQ(term.Char(0, 2), deskChar);
            EXPECT_TRUE(Chosen().empty());
        },
    });
}

// F3 and F2 are found only in the menu, while F9 and Alt-X are status line keys as well. The test
// asks only that the right command arrives first, whichever view sends it.
TEST(MenuHotKeys, WorkWhileTheMenuIsClosed) {
    struct Case {
        uint16_t key;
        uint16_t command;
    } cases[] = {{kbF3, cmLoad}, {kbF2, cmSave}, {kbF9, cmTry}, {kbAltX, cmQuit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FakeTerminal term(80, 25);
        term.Install();
        TMenuTestApp app(term);
        app.RunSteps({[&] { term.PushKey(c.key); }});
        // An assert and not an expect, because front() on an empty vector is undefined.
        ASSERT_FALSE(app.Received.empty());
        EXPECT_EQ(app.Received.front(), c.command);
    }
}

// Tries Enter, the letter and the mouse on a disabled item in turn; each must leave the box open
// and send nothing. Then the command is switched on and off while the box is open.
TEST_F(Menus, DisabledItemIsDrawnDisabledAndCannotBeChosen) {
    TView::DisableCommand(cmWriteResource);
    app->RunSteps({
        [&] { term.PushKey(kbAltO); },
        [&] {
            EXPECT_EQ(RowAt(term, 4, 8, 19), "Write resource file");
            EXPECT_EQ(term.Attr(8, 4), cDisabled);
            // The letter r of "Write ~r~esource file" is at column 8 + 6 = 14.
            EXPECT_EQ(term.Attr(14, 4), cDisabled);  // its letter too
            EXPECT_EQ(term.Attr(9, 3), cNormal);
            term.PushKey(kbDown);
            // The box opens on Try, so two Downs pass Order and reach the disabled item. Unlike a
            // separator, it can be highlighted.
            term.PushKey(kbDown);
        },
        [&] {
            EXPECT_EQ(term.Attr(8, 4), cSelectedDisabled);
            term.PushKey(kbEnter);
        },
        [&] {
            // Still open, nothing chosen; its letter does not find it either.
            EXPECT_EQ(RowAt(term, 4, 8, 5), "Write");
            term.PushText("r");
        },
        [&] {
            EXPECT_EQ(RowAt(term, 4, 8, 5), "Write");
            term.Click(9, 4);
        },
        [&] {
            EXPECT_EQ(RowAt(term, 4, 8, 5), "Write");
            EXPECT_TRUE(Chosen().empty());
            // Enabled while the box is open: drawn enabled at once.
            TView::EnableCommand(cmWriteResource);
        },
        [&] {
            // No key or mouse event comes between the change and this check, so the box has to
            // repaint by itself. The item is still highlighted, hence the selected colours.
            EXPECT_EQ(term.Attr(8, 4), cSelected);
            EXPECT_EQ(term.Attr(14, 4), cSelectedShortcut);
            TView::DisableCommand(cmWriteResource);
        },
        [&] { EXPECT_EQ(term.Attr(8, 4), cSelectedDisabled); },
    });
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(Menus, HotKeyOfADisabledItemDoesNothing) {
    TView::DisableCommand(cmLoad);
    // Checks Received itself and not Chosen, so even a cmMenu would fail the test.
    app->RunSteps({[&] { term.PushKey(kbF3); }, [&] { EXPECT_TRUE(app->Received.empty()); }});
}

TEST_F(Menus, WindowCommandsFollowTheSelectedWindow) {
    app->RunSteps({
        [&] { term.PushKey(kbAltW); },
        [&] {
            // No window: Resize/move and Zoom are disabled.
            EXPECT_EQ(RowAt(term, 3, 20, 4), "Zoom");
            // Zoom is the second item of the Window box, which puts it in row 3. The highlight is
            // on the first item, so the plain disabled colour is expected.
            EXPECT_EQ(term.Attr(20, 3), cDisabled);
            term.PushKey(kbEsc);
        },
        [&] {
            // The desktop owns the window once it is inserted. With a window selected the same
            // item must be enabled when the menu opens again.
            app->DeskTop->Insert(new TWindow(TRect(10, 5, 40, 15), "W", 1));
            term.PushKey(kbAltW);
        },
        [&] {
            // The shortcut colour on the Z shows that the item is enabled and not highlighted.
            EXPECT_EQ(term.Attr(20, 3), cShortcut);
            term.PushText("z");
        },
        [&] {
            EXPECT_EQ(Chosen(), std::vector<uint16_t>{cmZoom});
            // The command must also have done its work on the desktop's current window, not merely
            // have been recorded.
            auto* w = dynamic_cast<TWindow*>(app->DeskTop->Current);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->IsZoomed());
        },
    });
}

TEST_F(Menus, ClosingTheMenuLeavesTheDesktopSelectedAndFocused) {
    auto* w = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->DeskTop->Insert(w);
    app->RunSteps({
        [&] {
            // Opens and closes the menu with nothing chosen. The checks in the next step are about
            // what has the focus afterwards.
            term.PushKey(kbAltF);
            term.PushKey(kbEsc);
        },
        [&] {
            EXPECT_TRUE(app->DeskTop->GetState(sfSelected | sfFocused));
            EXPECT_EQ(app->Current, app->DeskTop);
            // So the first click on the window's title drags it.
            term.MouseDown(20, 6);
            term.MouseMove(23, 8);
            term.MouseUp(23, 8);
        },
        [&] {
            // The drag goes from (20, 6) to (23, 8), so the origin moves by 3 and 2, from (10, 5)
            // to (13, 7). The window's top row 5 counts from the desktop, which starts below the
            // menu bar; that is why the title is pressed in screen row 6.
            EXPECT_EQ(w->Origin, (TPoint{13, 7}));
        },
    });
}

// Calls the lookups directly, without running any steps. FindItem searches one menu by letter, and
// HotKey searches the submenus too by key code.
TEST(MenuData, FindItemHotKeyAndHelpCtx) {
    FakeTerminal term(80, 25);
    term.Install();
    TMenuTestApp app(term);
    auto* bar = dynamic_cast<TMenuBar*>(TProgram::MenuBar);
    ASSERT_NE(bar, nullptr);
    // A lower-case 'o' finds "~O~perations", the second entry, so case does not matter.
    EXPECT_EQ(bar->FindItem('o'), bar->Menu->Items->Next);
    // The x belongs to Exit inside File's box. FindItem on the bar does not look into submenus.
    EXPECT_EQ(bar->FindItem('x'), nullptr);
    EXPECT_EQ(bar->FindItem(0), nullptr);
    TMenuItem* zoom = bar->HotKey(kbF5);
    EXPECT_EQ(zoom, nullptr);  // cmZoom is disabled without a window
    TMenuItem* save = bar->HotKey(kbF2);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Command, cmSave);
    // Pick and Query are made without a key, yet asking for no key must not find them.
    EXPECT_EQ(bar->HotKey(kbNoKey), nullptr);
    // With nothing highlighted the bar's own help context counts.
    bar->HelpCtx = 7;
    EXPECT_EQ(bar->GetHelpCtx(), 7);
    // A box whose highlighted item has no context passes its parent's on.
    bar->Current = bar->Menu->Items->Next;  // Operations (context 0)
    // Three steps on from Try, past Order and the resource file item, is Pick, with context 150.
    TMenuItem* pick = bar->Current->SubMenu->Items->Next->Next->Next;
    // The last argument makes the bar the parent of the box, which is the chain GetHelpCtx climbs.
    TMenuBox box(TRect(0, 1, 80, 24), bar->Current->SubMenu, bar);
    box.Current = pick;
    EXPECT_EQ(box.GetHelpCtx(), 150);
    // Nothing with a context up the chain: the innermost view's own.
    box.Current = nullptr;
    box.HelpCtx = 5;
    // Operations has context 0, so the chain gives nothing. The result is the box's own 5 and not
    // the 7 set on the bar.
    EXPECT_EQ(box.GetHelpCtx(), 5);
    bar->Current = nullptr;
}

// Checks the size worked out for a small menu, then the placing of a box with plenty of room and
// of one squeezed into a corner.
TEST(MenuBoxBounds, FitsItsMenuAndStaysInside) {
    FakeTerminal term(80, 25);
    term.Install();
    TMenuTestApp app(term);
    TMenu* menu = NewMenu(
        NewItem("~A~lpha", "Ctrl-F5", kbCtrlF5, 200, 0, NewLine(NewItem("B", "", 0, 201, 0))));
    TPoint size = TMenuBox::SizeFor(menu);
    // Three entries, counting the separator, and two frame rows.
    EXPECT_EQ(size.Y, 5);
    // "Alpha" needs 5 columns and "Ctrl-F5" needs 7; at least 5 more go to the frame and the
    // blanks.
    EXPECT_GE(size.X, 5 + 7 + 5);
    TMenuBox left(TRect(2, 1, 80, 25), menu, nullptr);
    // The bounds are much larger than the menu, so the box keeps their top left corner.
    EXPECT_EQ(left.Origin, (TPoint{2, 1}));
    // Near the right and bottom edges the box moves left and up.
    TMenuBox corner(TRect(78, 23, 80, 25), menu, nullptr);
    // The bounds offer only 2 by 2 cells. The box keeps its full size and lines up with their
    // right and bottom edges, so a height of 5 puts its top in row 20.
    EXPECT_EQ(corner.Origin.X + corner.Size.X, 80);
    EXPECT_EQ(corner.Origin.Y + corner.Size.Y, 25);
    // The menu belongs to this test and not to the boxes built on it, so it is freed here once.
    delete menu;
}

}  // namespace
