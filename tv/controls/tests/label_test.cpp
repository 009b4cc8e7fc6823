// TLabel: its look, the light that follows the link's focus, and focusing the
// link by shortcut and by mouse.
#include "tv/label.h"
#include "control_fixture.h"

namespace {

// Each test starts with the label tied to Link and the focus on Elsewhere, so Link gains the focus
// through what the test itself does. Keys and clicks are scripted first and take effect when Pump
// runs them, while Select acts at once.
class Labels : public ControlTest {
protected:
    Labels() {
        Link = Add(new TRecorder(TRect(10, 2, 30, 3)));
        Elsewhere = Add(new TRecorder(TRect(10, 6, 30, 7)));
        Label = Add(new TLabel(TRect(2, 2, 9, 3), "~N~ame:", Link));
        // Selected after the inserts, so that they do not decide where the focus starts.
        Elsewhere->Select();
    }
    TRecorder* Link;
    TRecorder* Elsewhere;
    TLabel* Label;
};

TEST_F(Labels, TextAfterABlankColumnInLabelColours) {
    EXPECT_EQ(Text(Label, 0), " Name: ");
    EXPECT_FALSE(Label->Light);
    EXPECT_EQ(Attr(Label, 0, 0), DialogColor(7));
    EXPECT_EQ(Attr(Label, 1, 0), DialogColor(9));  // "N"
    EXPECT_EQ(Attr(Label, 2, 0), DialogColor(7));
    // There is no Pump here: the label has to light and redraw within Select itself. The text
    // moves from entry 7 to 8, but the shortcut letter keeps 9.
    Link->Select();
    EXPECT_TRUE(Label->Light);
    EXPECT_EQ(Attr(Label, 2, 0), DialogColor(8));
    EXPECT_EQ(Attr(Label, 1, 0), DialogColor(9));
    Elsewhere->Select();
    EXPECT_FALSE(Label->Light);
    EXPECT_EQ(Attr(Label, 2, 0), DialogColor(7));
}

TEST_F(Labels, ShortcutAndMouseFocusTheLink) {
    struct Case {
        const char* name;
        uint16_t key;  // 0: a click on the label
        bool focuses;
    } cases[] = {
        {"Alt+letter", kbAltN, true},
        {"the plain letter in post-process", 'n', true},
        {"another letter", 'm', false},
        {"a click", 0, true},
    };
    for (const Case& c : cases) {
        // Takes back the focus an earlier case gave to Link; "another letter" would otherwise
        // start with Link focused and fail.
        Elsewhere->Select();
        if (c.key != 0) {
            App.Key(c.key);
        } else {
            Click(Label, 3, 0);
        }
        Pump();
        EXPECT_EQ(Link->GetState(sfFocused), c.focuses) << c.name;
        EXPECT_EQ(Label->Light, c.focuses) << c.name;
    }
}

TEST_F(Labels, LetterTypedIntoAnotherViewStaysThere) {
    auto* typing = Add(new TTyping(TRect(10, 8, 30, 9)));
    typing->Select();
    App.Key('n');
    Pump();
    EXPECT_TRUE(typing->GetState(sfFocused));
    EXPECT_EQ(typing->Typed, "n");
}

TEST_F(Labels, UnselectableOrMissingLinkIsLeftAlone) {
    Link->Options &= uint16_t(~ofSelectable);
    App.Key(kbAltN);
    // The key and the click run in one Pump, so the focus check covers both.
    Click(Label, 3, 0);
    Pump();
    EXPECT_TRUE(Elsewhere->GetState(sfFocused));
    auto* lone = Add(new TLabel(TRect(2, 8, 9, 9), "~L~one", nullptr));
    Elsewhere->Select();
    App.Key(kbAltL);
    Click(lone, 2, 0);
    Pump();
    EXPECT_TRUE(Elsewhere->GetState(sfFocused));
    EXPECT_FALSE(lone->Light);
}

}  // namespace
