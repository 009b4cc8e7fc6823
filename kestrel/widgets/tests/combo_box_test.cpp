// TComboBox in a real dialog run modally: its cells, the popup's place, the
// list opening on the current name, choosing with Enter, a double click or the
// typed initial letters, Esc, a single click and the close icon choosing
// nothing, leaving the name field, "*" in another field, and an empty list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kestrel/combo_box.h"
#include "kestrel/combo_popup.h"
#include "kestrel/named_values.h"
#include "kestrel/num_input_line.h"
#include "step_app.h"
#include "tv/app_palettes.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/fake_terminal.h"
#include "tv/input_line.h"

namespace {

constexpr uint16_t cmRunDialog = 1000;

// Runs Dialog modally on the desktop when it receives cmRunDialog.
class TComboTestApp : public TStepApp<TApplication> {
public:
    explicit TComboTestApp(FakeTerminal& term) : TStepApp(term) { InitViews(); }

    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        // The base class sees the event first, then the dialog runs from inside this handler;
        // ExecView returns only when the dialog has ended.
        if (event.What == evCommand && event.Command == cmRunDialog) {
            ClearEvent(event);
            Result = DeskTop->ExecView(Dialog);
        }
    }

    TDialog* Dialog = nullptr;
    uint16_t Result = 0;
};

// The dialog: a name field with its combo box, the number field, another
// text field and OK, at (dialogX, dialogY) on the desktop.
constexpr int dialogX = 10, dialogY = 1, dialogW = 50, dialogH = 20;

// Fixture with one dialog and five names. A test calls Build, sets starting values if it needs
// them, and passes RunDialog a list of steps: one step sends keys or clicks, a later one checks
// the outcome.
class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest() {
        // The names go in unsorted; the list orders them hcAVeryLongHelpName, hcDragging,
        // hcNoContext, hcOpen, hcSave, at indexes 0 to 4. The tests rely on that order for the
        // first entry, the arrow keys and the mouse rows.
        names.Insert(NewNamedValue("hcNoContext", 0));
        names.Insert(NewNamedValue("hcDragging", 1));
        names.Insert(NewNamedValue("hcOpen", 1000));
        names.Insert(NewNamedValue("hcSave", 1001));
        names.Insert(NewNamedValue("hcAVeryLongHelpName", 77));
    }
    // Covers a test that built a dialog without running it; after RunDialog the pointer is null
    // and this does nothing. The dialog goes here, before the members, so names still exists when
    // the combo box is destroyed.
    ~ComboBoxTest() override { delete app.Dialog; }

    // The name field on dialog row nameRow, holding at most maxLen characters.
    void Build(int nameRow = 2, int maxLen = 24, TNoCaseCollection* list = nullptr) {
        auto* d = new TDialog(TRect(dialogX, dialogY, dialogX + dialogW, dialogY + dialogH), "P");
        nameField = new TInputLine(TRect(3, nameRow, 30, nameRow + 1), maxLen);
        d->Insert(nameField);
        number = new TNumInputLine(TRect(34, 2, 42, 3), 0, 65535);
        d->Insert(number);
        other = new TInputLine(TRect(34, 4, 46, 5), 10);
        d->Insert(other);
        d->Insert(new TButton(TRect(34, 6, 44, 8), "O~K~", cmOK, bfDefault));
        // The name field is already inserted at this point, because the combo box takes the
        // dialog's extent from its owner to place the popup. The bounds passed are one cell wide
        // on purpose of the three-cell check in the drawing test.
        combo = new TComboBox(TRect(30, nameRow, 31, nameRow + 1), nameField, number,
                              list != nullptr ? list : &names);
        d->Insert(combo);
        // Makes the name field current, so keys pushed by the first step go there.
        nameField->Select();
        app.Dialog = d;
    }
    // Runs the dialog modally through steps that begin once it is open, and
    // destroys it afterwards.
    void RunDialog(std::vector<std::function<void()>> steps) {
        // The posted command goes in front, so the test's own steps find the dialog already
        // running.
        steps.insert(steps.begin(), [this] { app.Post(cmRunDialog); });
        app.RunSteps(std::move(steps));
        delete app.Dialog;
        app.Dialog = nullptr;
    }
    void SetNumber(int32_t value) { number->SetData(&value); }
    int32_t Number() {
        int32_t value = 0;
        number->GetData(&value);
        return value;
    }
    // The framework's top view is the innermost modal view, which is the popup while it runs and
    // the dialog again afterwards.
    bool PopupOpen() const { return TView::TheTopView == combo->Popup; }
    std::string FocusedName() const {
        return combo->ListViewer->GetText(combo->ListViewer->Focused, 255);
    }
    // Screen cell of a point of the dialog.
    TPoint OnScreen(int x, int y) const { return app.Dialog->MakeGlobal({int16_t(x), int16_t(y)}); }

    FakeTerminal term{80, 25};
    // Members are initialised in the order they are declared. This one exists to run Install after
    // the terminal is constructed and before the application starts using it.
    bool installed = (term.Install(), true);
    TComboTestApp app{term};
    TNoCaseCollection names{6, 5};
    TInputLine* nameField = nullptr;
    TNumInputLine* number = nullptr;
    TInputLine* other = nullptr;
    TComboBox* combo = nullptr;
};

TEST_F(ComboBoxTest, DrawsThreeCellsInTheDialogsHistoryColours) {
    Build();
    EXPECT_EQ(combo->GetBounds(), TRect(30, 2, 33, 3)) << "three cells, whatever the bounds";
    // Not being selectable keeps the combo box out of the Tab order, and its data size of 0 keeps
    // it out of the dialog's data record.
    EXPECT_FALSE(combo->Options & ofSelectable);
    EXPECT_EQ(combo->DataSize(), 0u);
    RunDialog({
        [&] {
            TPoint at = OnScreen(30, 2);
            EXPECT_EQ(term.Char(at.X, at.Y), 0xDE);
            EXPECT_EQ(term.Char(at.X + 1, at.Y), '*');
            EXPECT_EQ(term.Char(at.X + 2, at.Y), 0xDD);
            // Dialog entries 22 and 23 are application entries 53 and 54.
            TPalette appColours = app.GetPalette();
            // Palette entries count from 1 and the array from 0, hence the - 1. Dialog entry n is
            // application entry n + 31, so 22 becomes 53.
            EXPECT_EQ(term.Attr(at.X + 1, at.Y), uint8_t(appColours[53 - 1]));
            EXPECT_EQ(term.Attr(at.X, at.Y), uint8_t(appColours[54 - 1]));
            EXPECT_EQ(term.Attr(at.X + 2, at.Y), uint8_t(appColours[54 - 1]));
        },
    });
}

TEST_F(ComboBoxTest, PopupBoundsFollowTheNameFieldAndTheDialogsBottom) {
    struct Case {
        const char* what;
        TRect link, dialog, popup;
    } cases[] = {
        {"below the field", TRect(3, 2, 30, 3), TRect(0, 0, 50, 20), TRect(2, 3, 31, 12)},
        {"moved up to end above the bottom frame line", TRect(3, 17, 30, 18), TRect(0, 0, 50, 20),
         TRect(2, 10, 31, 19)},
        {"the lowest field of the dialog", TRect(3, 18, 30, 19), TRect(0, 0, 50, 20),
         TRect(2, 10, 31, 19)},
        {"ending just above the bottom frame line", TRect(3, 9, 30, 10), TRect(0, 0, 50, 20),
         TRect(2, 10, 31, 19)},
        {"one row lower it moves up", TRect(3, 10, 30, 11), TRect(0, 0, 50, 20),
         TRect(2, 10, 31, 19)},
        {"a low dialog cuts it at row 1", TRect(3, 2, 30, 3), TRect(0, 0, 50, 8),
         TRect(2, 1, 31, 7)},
        {"no wider than the field and a column on each side", TRect(1, 2, 9, 3),
         TRect(0, 0, 50, 20), TRect(0, 3, 10, 12)},
    };
    // The two middle cases meet at the limit. A field ending on 10 puts the bottom at 19, which is
    // still below 20 and stays; one ending on 11 gives 20, which is pulled back to 19. Both
    // therefore expect the same rectangle.
    for (const Case& c : cases)
        EXPECT_EQ(TComboBox::PopupBounds(c.link, c.dialog), c.popup) << c.what;
}

TEST_F(ComboBoxTest, APopupNearTheBottomEndsAboveTheDialogsFrameLine) {
    // Row 18 is the last row inside the frame, so the popup has to cover the name field itself.
    Build(dialogH - 2);
    RunDialog({
        [&] { term.PushKey('*'); },
        [&] {
            ASSERT_TRUE(PopupOpen());
            // The lower bound is exclusive: a bottom of dialogH - 1 means the popup's last drawn
            // row is dialogH - 2, where its corner is looked for below.
            EXPECT_EQ(combo->Popup->GetBounds(), TRect(2, dialogH - 10, 31, dialogH - 1));
            // The popup's bottom corners stand on the row above the dialog's.
            TPoint corner = OnScreen(2, dialogH - 2);
            EXPECT_EQ(term.Char(corner.X, corner.Y), 0xC8) << term.Screen();
            TPoint frame = OnScreen(0, dialogH - 1);
            EXPECT_EQ(term.Char(frame.X, frame.Y), 0xC8) << "the dialog's own corner";
            term.PushKey(kbEsc);
        },
        [&] { EXPECT_FALSE(PopupOpen()); },
    });
}

// Typed name, keys in the popup, the fields afterwards.
struct ChooseCase {
    const char* what;
    std::string typed;
    // The entry that has the focus when the popup appears, before any of the keys are sent.
    std::string openedOn;
    std::vector<uint16_t> keys;
    std::string name;
    // The number field's content at the end; 5 means it was not touched.
    int32_t value;
};

TEST_F(ComboBoxTest, ChoosingAndNotChoosing) {
    const ChooseCase cases[] = {
        {"Enter writes the name as the list holds it",
         "hcdragging",
         "hcDragging",
         {kbEnter},
         "hcDragging",
         1},
        {"capitals find the name", "HCNOCONTEXT", "hcNoContext", {kbEsc}, "HCNOCONTEXT", 5},
        {"an unknown name opens on the first entry",
         "hcUnknown",
         "hcAVeryLongHelpName",
         {kbEsc},
         "hcUnknown",
         5},
        {"typed initial letters move the focus",
         "",
         "hcAVeryLongHelpName",
         {'h', 'c', 'S', kbEnter},
         "hcSave",
         1001},
        {"arrows move the focus", "hcOpen", "hcOpen", {kbDown, kbEnter}, "hcSave", 1001},
        {"Esc after moving chooses nothing", "hcOpen", "hcOpen", {kbDown, kbEsc}, "hcOpen", 5},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // RunDialog destroys the dialog, so each case builds a fresh one.
        Build();
        // No name in the list has the number 5, so any number passed on shows up as a change.
        SetNumber(5);
        RunDialog({
            [&] {
                term.PushText(c.typed);
                term.PushKey('*');
            },
            [&] {
                ASSERT_TRUE(PopupOpen());
                EXPECT_EQ(FocusedName(), c.openedOn);
                EXPECT_EQ(nameField->Data, c.typed) << "the * is not typed";
                // The popup takes the focus from the name field while it may hold a known name.
                // For "HCNOCONTEXT" the number would turn to 0 here if that counted as leaving the
                // field.
                EXPECT_EQ(Number(), 5) << "opening the list is not leaving the field";
                for (uint16_t k : c.keys) term.PushKey(k);
            },
            [&] {
                EXPECT_FALSE(PopupOpen());
                EXPECT_EQ(TView::TheTopView, app.Dialog) << "only the popup ended";
                EXPECT_EQ(nameField->Data, c.name);
                EXPECT_EQ(Number(), c.value);
                EXPECT_EQ(app.Dialog->Current, nameField);
                // Where the name differs from what was typed, a choice was written into the field,
                // and SelectAll(false) must have left no selection and the cursor at the start.
                if (c.name != c.typed) {
                    EXPECT_EQ(nameField->SelStart, nameField->SelEnd) << "nothing selected";
                    EXPECT_EQ(nameField->CurPos, 0);
                }
            },
        });
    }
}

TEST_F(ComboBoxTest, LeavingTheNameFieldTakesTheNumberOfAKnownName) {
    struct Case {
        std::string typed;
        int32_t value;
    } cases[] = {{"HCNOCONTEXT", 0}, {"hcopen", 1000}, {"hcOpe", 5}, {"", 5}};
    // A name has to match in full: "hcOpe" is only the beginning of hcOpen and finds nothing, like
    // the empty text, so both keep the 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Build();
        SetNumber(5);
        RunDialog({
            [&] {
                term.PushText(c.typed);
                term.PushKey(kbTab);
            },
            [&] {
                // The number field was inserted right after the name field, so Tab goes there; its
                // own text must already be replaced by then.
                EXPECT_EQ(app.Dialog->Current, number);
                EXPECT_EQ(Number(), c.value);
                EXPECT_EQ(nameField->Data, c.typed) << "the name stays as typed";
            },
        });
    }
}

TEST_F(ComboBoxTest, AChosenNameIsCutToTheFieldsLength) {
    // Eight characters are fewer than the first name has, and an empty name field opens the list
    // on that name.
    Build(2, 8);
    RunDialog({
        [&] { term.PushKey('*'); },
        [&] {
            ASSERT_TRUE(PopupOpen());
            EXPECT_EQ(FocusedName(), "hcAVeryLongHelpName");
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_EQ(nameField->Data, "hcAVeryL");
            // "hcAVeryL" is not in the list, so 77 can only come from the chosen index, not from
            // looking up the shortened text.
            EXPECT_EQ(Number(), 77);
        },
    });
}

TEST_F(ComboBoxTest, StarInAnotherFieldIsTyped) {
    // The combo box sees the '*' before the focused field does and must let it pass, since the
    // name field does not have the focus.
    Build();
    RunDialog({
        [&] { other->Select(); },
        [&] { term.PushText("a*b"); },
        [&] {
            EXPECT_FALSE(PopupOpen());
            EXPECT_EQ(other->Data, "a*b");
            EXPECT_EQ(nameField->Data, "");
        },
    });
}

TEST_F(ComboBoxTest, APressOnAnyOfTheThreeCellsOpensTheListFromAnotherField) {
    // The view covers columns 30 to 32, so dx = 3 is the first cell to its right and must not open
    // anything.
    for (int dx : {0, 1, 2, 3}) {
        SCOPED_TRACE(dx);
        Build();
        bool opens = dx < 3;
        RunDialog({
            [&] { other->Select(); },
            [&] {
                TPoint at = OnScreen(30 + dx, 2);
                term.Click(at.X, at.Y);
            },
            [&] {
                EXPECT_EQ(PopupOpen(), opens);
                if (opens) {
                    // The press moves the focus from the other field to the name field before the
                    // popup runs.
                    EXPECT_EQ(nameField->State & sfSelected, sfSelected) << "the name field";
                    // Esc is sent only when the popup is open; otherwise it would go to the dialog
                    // and cancel that.
                    term.PushKey(kbEsc);
                }
            },
            [&] { EXPECT_FALSE(PopupOpen()); },
        });
    }
}

TEST_F(ComboBoxTest, TheMouseInThePopup) {
    // The list's rows start one below the popup's top frame line:
    // hcAVeryLongHelpName, hcDragging, hcNoContext, hcOpen, hcSave.
    constexpr int openRow = 1 + 3;
    struct Case {
        const char* what;
        TPoint at;  // in the popup
        int clicks;
        std::string name;
        int32_t value;
    } cases[] = {
        {"a double click chooses the item under the pointer", {3, openRow}, 2, "hcOpen", 1000},
        {"a single click only moves the focus", {3, openRow}, 1, "", 5},
        {"the close icon chooses nothing", {3, 0}, 1, "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        SetNumber(5);
        RunDialog({
            [&] {
                // Column 31 is the middle of the three cells, the one with the star.
                TPoint at = OnScreen(31, 2);
                term.Click(at.X, at.Y);
            },
            [&] {
                ASSERT_TRUE(PopupOpen());
                TRect popup = combo->Popup->GetBounds();
                // The list begins one column inside the popup and draws its text one column
                // further in, so the name is expected at offset 2.
                EXPECT_EQ(term.Row(OnScreen(0, popup.A.Y + openRow).Y).find("hcOpen"),
                          size_t(OnScreen(popup.A.X + 2, 0).X))
                    << term.Screen();
                EXPECT_EQ(term.Char(OnScreen(popup.A.X + 3, popup.A.Y).X,
                                    OnScreen(popup.A.X + 3, popup.A.Y).Y),
                          0xFE)
                    << "the close icon";
                TPoint at = OnScreen(popup.A.X + c.at.X, popup.A.Y + c.at.Y);
                // Two clicks in a row on the same cell make the double click: the first focuses
                // the item, the second turns into cmOK.
                for (int i = 0; i < c.clicks; ++i) term.Click(at.X, at.Y);
            },
            [&] {
                // Only the single click on an item leaves the popup open. Esc then drops the moved
                // focus, so the name stays empty and the number 5; the other two cases have
                // already closed the popup.
                if (c.clicks == 1 && c.at.Y == openRow) {
                    ASSERT_TRUE(PopupOpen());
                    EXPECT_EQ(FocusedName(), "hcOpen");
                    term.PushKey(kbEsc);
                }
            },
            [&] {
                EXPECT_FALSE(PopupOpen());
                EXPECT_EQ(nameField->Data, c.name);
                EXPECT_EQ(Number(), c.value);
            },
        });
    }
}

TEST_F(ComboBoxTest, AnEmptyListOffersNothingAndChangesNothing) {
    // Declared in the test, this list lives until after RunDialog has destroyed the combo box that
    // refers to it.
    TNoCaseCollection empty(6, 5);
    Build(2, 24, &empty);
    SetNumber(5);
    RunDialog({
        [&] {
            term.PushText("hcOpen");
            term.PushKey('*');
        },
        [&] {
            // The popup opens even with nothing to show. Enter ends it with cmOK, and it is the
            // test of Range in OpenList that keeps the fields as they were.
            ASSERT_TRUE(PopupOpen());
            EXPECT_EQ(combo->ListViewer->Range, 0);
            term.PushKey(kbEnter);
        },
        [&] {
            EXPECT_FALSE(PopupOpen());
            EXPECT_EQ(nameField->Data, "hcOpen");
            EXPECT_EQ(Number(), 5);
            // With the popup closed, leaving the field does look the name up, but the search in an
            // empty list fails and the number is kept.
            term.PushKey(kbTab);
        },
        [&] { EXPECT_EQ(Number(), 5) << "leaving the field finds nothing"; },
    });
}

}  // namespace
