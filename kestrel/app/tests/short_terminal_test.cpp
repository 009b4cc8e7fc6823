// The designer on the most common default terminal, 80x24: a 24-row screen
// with the status line on its last row, every fixed dialog inside the
// desktop, and the screen following the terminal between 24 and 25 rows.
#include <filesystem>
#include <string>
#include <vector>

#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/proto_dialog.h"
#include "workbench_fixture.h"

namespace {

// Drives the designer through queued steps: Do, Command and Key only add to the script, and
// RunToEnd plays it. The expectations sit inside the Do steps, where they see the state left by
// the steps before them. An ASSERT there ends only its own step, and the script goes on.
class ShortWorkbench : public Workbench {
protected:
    ShortWorkbench() : Workbench(24) {}
};

constexpr char kStatusKeys[] = "F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order";

TEST_F(ShortWorkbench, TheStatusLineIsOnTheLastRowAndTheSketchpadFillsTheDesktop) {
    TTestWorkbench& app = App();
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 24);
        // The lower edge is exclusive: the desktop covers rows 1 to 22, so it is 22 rows high. The
        // dialog's own bounds below count from the desktop's corner and therefore start at 0.
        EXPECT_EQ(TProgram::DeskTop->GetBounds(), TRect(0, 1, 80, 23));
        EXPECT_EQ(Design().ProtoDialog()->GetBounds(), TRect(0, 0, 80, 22));
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 22));
        EXPECT_NE(term.Row(23).find(kStatusKeys), std::string::npos) << term.Screen();
        EXPECT_NE(term.Row(22).find("\xC8\xCD"), std::string::npos);  // the dialog's bottom frame
    });
    RunToEnd();
}

TEST_F(ShortWorkbench, EveryFixedDialogLiesInsideTheDesktop) {
    struct Opener {
        std::string name;
        uint16_t command;  // 0: F1
        bool helpFile;
    };
    // The message must come before the window, since the copied help file stays in dir for the
    // openers after it. Only one entry may set helpFile, because copy_file fails when the target
    // exists.
    std::vector<Opener> openers = {
        {"About", cmAbout, false},
        {"title editor", cmDialogTitle, false},
        {"help message", 0, false},
        {"help window", 0, true},
    };
    // A kind with command 0 has to be left out, as the loop below would press F1 for it.
    for (const TControlKind& k : ControlKinds())
        if (k.AddCommand != 0)
            openers.push_back(
                {"property dialog of Add " + std::string(k.Name), k.AddCommand, false});
    TTestWorkbench& app = App();
    for (const Opener& o : openers) {
        if (o.helpFile)
            app.Do([&] { std::filesystem::copy_file(KESTREL_HELP_FILE, dir + "/KESTHELP.HLP"); });
        if (o.command != 0)
            app.Command(o.command);
        else
            app.Key(kbF1);
        app.Do([&] {
            TView* top = TView::TheTopView;
            ASSERT_NE(top, nullptr) << o.name;
            TPoint a = top->MakeGlobal({0, 0});
            TRect onScreen(a.X, a.Y, a.X + top->Size.X, a.Y + top->Size.Y);
            TRect desk = TProgram::DeskTop->GetBounds();
            EXPECT_GE(onScreen.A.X, desk.A.X) << o.name;
            EXPECT_GE(onScreen.A.Y, desk.A.Y) << o.name;
            EXPECT_LE(onScreen.B.X, desk.B.X) << o.name;
            EXPECT_LE(onScreen.B.Y, desk.B.Y) << o.name;
            EXPECT_NE(term.Row(23).find("Alt-X"), std::string::npos) << o.name;
        });
        app.Key(kbEsc);
        // Were a dialog still open here, the next opener could measure it instead of its own.
        app.Do([&] { EXPECT_EQ(TView::TheTopView, nullptr) << o.name; });
    }
    RunToEnd();
}

TEST_F(ShortWorkbench, TheScreenFollowsTheTerminalBetween24And25Rows) {
    TTestWorkbench& app = App();
    app.Do([&] { term.Resize(80, 25); });
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 25);
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 23));
        EXPECT_NE(term.Row(24).find(kStatusKeys), std::string::npos) << term.Screen();
        // The resize ends this step so that the application handles it before the next one checks.
        // The width grows to 100, yet FullRect stays 80 wide.
        term.Resize(100, 24);
    });
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 24);
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 22));
        EXPECT_NE(term.Row(23).find(kStatusKeys), std::string::npos) << term.Screen();
    });
    RunToEnd();
}

}  // namespace
