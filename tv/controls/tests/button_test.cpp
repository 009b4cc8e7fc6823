// TButton: look, mouse, keys, the default-button protocol and disabled commands.
#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/button.h"

namespace {

// Below 256, so that they can be disabled.
constexpr uint16_t cmTest = 200, cmOther = 201;

// A button that keeps what each Draw left on its two rows, so that the
// pressed look in the middle of a mouse drag can be checked afterwards.
class TFilmedButton : public TButton {
public:
    using TButton::TButton;
    void Draw() override {
        TButton::Draw();
        if (Owner != nullptr) {
            Frames.push_back(Row(0) + "|" + Row(1));
        }
    }
    std::string Row(int y) const {
        TPoint p = MakeGlobal({0, int16_t(y)});
        return TScriptApp::Row(p.Y, p.X, Size.X);
    }
    std::vector<std::string> Frames;
};

using Buttons = ControlTest;

const std::string upLook = "   Cancel  \xDC|  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF";
const std::string downLook = "    Cancel  |            ";

TEST_F(Buttons, RaisedLookWithCentredTitleShortcutAndShadow) {
    auto* b = Add(new TButton(TRect(2, 2, 14, 4), "~C~ancel", cmCancel, bfNormal));
    Add(new TRecorder(TRect(30, 2, 40, 3)))->Select();  // the button is not selected
    EXPECT_EQ(Text(b, 0) + "|" + Text(b, 1), upLook);
    EXPECT_EQ(Attr(b, 0, 0), DialogColor(15));   // blank first column: shadow colour
    EXPECT_EQ(Attr(b, 11, 0), DialogColor(15));  // shadow column
    EXPECT_EQ(Attr(b, 5, 1), DialogColor(15));   // shadow row
    EXPECT_EQ(Attr(b, 3, 0), DialogColor(14));   // "C": the shortcut
    EXPECT_EQ(Attr(b, 4, 0), DialogColor(10));   // "a": normal text
    EXPECT_EQ(Attr(b, 1, 0), DialogColor(10));   // body around the title

    // Left-justified: one body cell before the title.
    auto* left = Add(new TButton(TRect(2, 5, 14, 7), "O~K~", cmOK, bfLeftJust));
    EXPECT_EQ(Text(left, 0), "  OK       \xDC");
}

TEST_F(Buttons, ColourFollowsDefaultSelectedAndDisabled) {
    TView::DisableCommand(cmOther);
    auto* normal = Add(new TButton(TRect(2, 2, 12, 4), "~N~ormal", cmTest, bfNormal));
    auto* def = Add(new TButton(TRect(2, 5, 12, 7), "~D~efault", cmOK, bfDefault));
    auto* off = Add(new TButton(TRect(2, 8, 12, 10), "~O~ff", cmOther, bfNormal));
    auto* other = Add(new TRecorder(TRect(30, 2, 40, 3)));
    other->Select();
    struct Case {
        const char* name;
        TButton* button;
        int text, shortcut;  // dialog palette entries
    } cases[] = {
        {"normal", normal, 10, 14},
        {"default", def, 11, 14},
        {"disabled", off, 13, 13},
    };
    for (const Case& c : cases) {
        int x = 1;
        while (Char(c.button, x, 0) == ' ') ++x;  // the shortcut is the first letter
        EXPECT_EQ(Attr(c.button, x, 0), DialogColor(c.shortcut)) << c.name;
        EXPECT_EQ(Attr(c.button, x + 1, 0), DialogColor(c.text)) << c.name;
    }
    EXPECT_TRUE(off->GetState(sfDisabled));
    normal->Select();
    EXPECT_EQ(Attr(normal, 1, 0), DialogColor(12));
    // The focused normal button took the default role; the default one shows normal.
    EXPECT_EQ(Attr(def, 1, 0), DialogColor(10));
}

TEST_F(Buttons, ButtonWithoutTitleDrawsEmptyAndTakesKeys) {
    auto* b = Add(new TButton(TRect(2, 2, 8, 4), "", cmTest, bfNormal));
    EXPECT_EQ(b->Title, "");
    EXPECT_EQ(Text(b, 0), "     \xDC");
    b->Select();
    App.Key(kbAltA);
    App.Key(kbSpace);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmTest});  // only Space pressed it
}

TEST_F(Buttons, MouseShowsPressedWhileHeldInsideAndPressesOnReleaseInside) {
    auto* b = Add(new TFilmedButton(TRect(2, 2, 14, 4), "~C~ancel", cmTest, bfNormal));
    Add(new TRecorder(TRect(30, 2, 40, 3)))->Select();
    TPoint in = At(b, 5, 0), out = At(b, 5, 5), shadowCol = At(b, 11, 0);
    b->Frames.clear();
    App.MouseDown(in.X, in.Y);
    App.MouseMove(out.X, out.Y);              // leaves: raised again
    App.MouseMove(shadowCol.X, shadowCol.Y);  // pushed in, the body covers the shadow column
    App.MouseUp(shadowCol.X, shadowCol.Y);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmTest});
    EXPECT_EQ(CommandSenders.back(), b);
    EXPECT_EQ(b->Frames, (std::vector<std::string>{downLook, upLook, downLook, upLook}));

    // Released outside: nothing is sent.
    App.MouseDown(in.X, in.Y);
    App.MouseUp(out.X, out.Y);
    EXPECT_TRUE(Pump().empty());
    EXPECT_EQ(Text(b, 0) + "|" + Text(b, 1), upLook);

    // A press on the shadow or the blank first column does nothing.
    for (TPoint p : {At(b, 11, 0), At(b, 11, 1), At(b, 0, 0)}) {
        App.Click(p.X, p.Y);
        EXPECT_TRUE(Pump().empty());
    }
    // Without bfGrabFocus a click does not take the focus.
    EXPECT_FALSE(b->GetState(sfFocused));
}

TEST_F(Buttons, GrabFocusButtonTakesTheFocusOnClick) {
    auto* b = Add(new TButton(TRect(2, 2, 14, 4), "~G~rab", cmTest, bfGrabFocus));
    Add(new TRecorder(TRect(30, 2, 40, 3)))->Select();
    Click(b, 5, 0);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmTest});
    EXPECT_TRUE(b->GetState(sfFocused));
}

TEST_F(Buttons, SpaceShortcutAndPlainLetterInPostProcess) {
    auto* yes = Add(new TButton(TRect(2, 2, 12, 4), "~Y~es", cmYes, bfNormal));
    auto* no = Add(new TButton(TRect(2, 5, 12, 7), "~N~o", cmNo, bfNormal));
    auto* rec = Add(new TRecorder(TRect(30, 2, 40, 3)));
    struct Case {
        const char* name;
        TView* focus;
        uint16_t key;
        std::vector<uint16_t> expect;
    } cases[] = {
        {"Space presses the focused button", yes, kbSpace, {cmYes}},
        {"Space on an unfocused button: nothing", rec, kbSpace, {}},
        {"Alt+letter presses from anywhere", rec, kbAltN, {cmNo}},
        {"the plain letter in post-process", rec, 'n', {cmNo}},
        {"upper case too", rec, 'Y', {cmYes}},
        {"a letter no button has", rec, 'q', {}},
        {"the focused button's letter while another is focused", no, 'y', {cmYes}},
    };
    for (const Case& c : cases) {
        c.focus->Select();
        App.Key(c.key);
        EXPECT_EQ(Pump(), c.expect) << c.name;
    }
    // A letter typed into a view that takes it presses nothing; Alt+letter still does.
    auto* typing = Add(new TTyping(TRect(30, 5, 40, 6)));
    typing->Select();
    App.Key('n');
    App.Key(kbAltY);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmYes});
    EXPECT_EQ(typing->Typed, "n");
}

TEST_F(Buttons, EnterPressesTheDefaultAndAFocusedButtonTakesTheRoleOver) {
    auto* ok = Add(new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
    auto* other = Add(new TButton(TRect(2, 5, 12, 7), "~O~ther", cmTest, bfNormal));
    auto* rec = Add(new TRecorder(TRect(30, 2, 40, 3)));
    rec->Select();
    EXPECT_TRUE(ok->AmDefault);
    EXPECT_FALSE(other->AmDefault);
    App.Key(kbEnter);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmOK});

    other->Select();  // grabs the default role
    EXPECT_TRUE(other->AmDefault);
    EXPECT_FALSE(ok->AmDefault);
    EXPECT_EQ(Attr(ok, 1, 0), DialogColor(10));
    App.Key(kbEnter);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmTest});

    rec->Select();  // releases it again
    EXPECT_FALSE(other->AmDefault);
    EXPECT_TRUE(ok->AmDefault);
    EXPECT_EQ(Attr(ok, 1, 0), DialogColor(11));
    App.Key(kbEnter);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmOK});

    // The default button itself keeps its role when it gains and loses the focus.
    ok->Select();
    rec->Select();
    EXPECT_TRUE(ok->AmDefault);
    App.Key(kbEnter);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmOK});

    // A disabled default button is not pressed.
    TView::DisableCommand(cmOK);
    App.Key(kbEnter);
    EXPECT_TRUE(Pump().empty());
    EXPECT_TRUE(ok->GetState(sfDisabled));
    TView::EnableCommand(cmOK);
}

TEST_F(Buttons, EnterInAModalDialogEndsItWithTheDefaultCommand) {
    auto* d = new TDialog(TRect(10, 3, 40, 12), "Modal");
    d->Insert(new TButton(TRect(2, 2, 12, 4), "Cancel", cmCancel, bfNormal));
    d->Insert(new TButton(TRect(14, 2, 24, 4), "O~K~", cmOK, bfDefault));
    d->Insert(new TRecorder(TRect(2, 5, 12, 6)));
    App.Key(kbEnter);
    EXPECT_EQ(App.DeskTop->ExecView(d), cmOK);
    EXPECT_FALSE(App.RanDry);
    delete d;
}

TEST_F(Buttons, BroadcastFlagSendsTheCommandToTheOwnerAfterRecordHistory) {
    auto* b = Add(new TButton(TRect(2, 2, 12, 4), "~B~cast", cmTest, bfBroadcast));
    auto* rec = Add(new TRecorder(TRect(30, 2, 40, 3)));
    rec->Select();
    App.Key(kbAltB);
    EXPECT_TRUE(Pump().empty());  // no command event
    EXPECT_EQ(rec->Broadcasts, (std::vector<uint16_t>{cmRecordHistory, cmTest}));
    EXPECT_EQ(rec->BroadcastSenders.back(), b);

    // A normal button also asks for the history to be recorded first.
    rec->Broadcasts.clear();
    Add(new TButton(TRect(2, 5, 12, 7), "~C~md", cmOther, bfNormal));
    rec->Select();
    App.Key(kbAltC);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmOther});
    EXPECT_EQ(rec->Broadcasts, std::vector<uint16_t>{cmRecordHistory});
}

TEST_F(Buttons, DisabledCommandDisablesTheButtonUntilItIsEnabled) {
    auto* b = Add(new TButton(TRect(2, 2, 12, 4), "~G~o", cmTest, bfNormal));
    Add(new TRecorder(TRect(30, 2, 40, 3)))->Select();
    TView::DisableCommand(cmTest);
    // The application broadcasts cmCommandSetChanged before the next event.
    App.Key(kbAltG);
    Click(b, 3, 0);
    EXPECT_TRUE(Pump().empty());
    EXPECT_TRUE(b->GetState(sfDisabled));
    EXPECT_EQ(Attr(b, 1, 0), DialogColor(13));

    TView::EnableCommand(cmTest);
    App.Key(kbAltG);
    EXPECT_EQ(Pump(), std::vector<uint16_t>{cmTest});
    EXPECT_FALSE(b->GetState(sfDisabled));
    EXPECT_EQ(Attr(b, 1, 0), DialogColor(10));
}

}  // namespace
