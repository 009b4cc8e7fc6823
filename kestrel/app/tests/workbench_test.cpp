// TWorkbenchApp driven by scripted events: the start-up screen, the About
// box, the title editor, screen lines, context help without a help file, the
// memory shortage, the palettes and the end of the program.
#include <stdlib.h>

#include <fstream>

#include "dialog_layout.h"
#include "kestrel/commands.h"
#include "kestrel/named_values.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "tv/app_palettes.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/dos/exec.h"
#include "tv/frame.h"
#include "tv/help/helpwindow.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/menus.h"
#include "tv/radio_buttons.h"
#include "tv/register_dialogs.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/stream_rec.h"
#include "workbench_fixture.h"

namespace {

// Do, Key, Text, Command and Click queue steps, and the steps run once Run is called, here through
// RunToEnd. The lambdas capture by reference, so what they use must live until then. An ASSERT
// inside a lambda leaves that lambda, not the test.
TEST_F(Workbench, StartUpScreen) {
    TTestWorkbench& app = App();
    app.Do([&] {
        EXPECT_EQ(app.Row(0).substr(0, 46), "  File  Options  Add  Edit  Operations  Window");
        // The Sketchpad fills the desktop: frame from row 1 to row 23.
        EXPECT_EQ(app.CharAt(0, 1), 0xC9);
        EXPECT_EQ(app.CharAt(79, 23), 0xD9) << "the resize corner";
        EXPECT_NE(app.Row(1).find(" Sketchpad "), std::string::npos);
        // The dialog covers screen rows 1 to 23, so its inside is rows 2 to 22 and columns 1 to
        // 78. ASSERT stops at the first wrong row instead of reporting up to 21 of them.
        for (int y = 2; y <= 22; ++y)
            ASSERT_EQ(app.Row(y, 1, 78), std::string(78, '\xB0')) << "row " << y;
        EXPECT_EQ(app.Row(24).substr(0, 63),
                  " F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order");
        // The background in the dialog's passive frame colour.
        EXPECT_EQ(app.AttrAt(5, 5), uint8_t(Design().ProtoDialog()->GetColor(1)));
    });
    RunToEnd();
    // The checks above sit in a queued step and would pass unnoticed if it never ran; ScriptDone
    // shows that the script was used up.
    EXPECT_TRUE(app.ScriptDone());
}

// These checks need no script: the design state, its lists and the enabled commands must be right
// as soon as the application is constructed, before its event loop runs.
TEST_F(Workbench, StartUpState) {
    App();
    ASSERT_NE(Design().ProtoDialog(), nullptr);
    EXPECT_EQ(Design().ProtoDialog()->Owner, TProgram::DeskTop);
    // Bounds are relative to the desktop and their end is exclusive: 25 screen rows less the menu
    // bar and the status line leave 23. FullRect, the rectangle that zooming fills, starts out
    // equal to them.
    EXPECT_EQ(Design().ProtoDialog()->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 23));
    EXPECT_EQ(Design().ProtoDialog()->Flags, wfMove | wfGrow | wfZoom);
    EXPECT_TRUE(Design().DesignFileName().empty());
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_EQ(RepeatDelay, 1);
    ASSERT_NE(Design().CommandNames(), nullptr);
    ASSERT_NE(Design().HelpCtxNames(), nullptr);
    EXPECT_EQ(Design().CommandNames()->Count(), 5);
    EXPECT_EQ(Design().HelpCtxNames()->Count(), 2);
    EXPECT_FALSE(TView::CommandEnabled(cmWriteResource));
    EXPECT_FALSE(TView::CommandEnabled(cmLines4350)) << "an 80x25 terminal has no 43/50 lines";
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
    EXPECT_TRUE(TView::CommandEnabled(cmZoom));
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
    for (uint16_t t : {500, 2, 503, 3}) EXPECT_NE(FindStreamRec(t), nullptr) << t;
    RunToEnd();
    // Destroying the application here, before the fixture does, lets the test look at what is
    // left. The fixture's own reset then finds an empty pointer and does nothing.
    app_.reset();
    EXPECT_FALSE(HaveDesign()) << "the design state and its lists go with the application";
}

TEST_F(Workbench, StreamTypesAreTheStandardOnesAndTheDesignersOwn) {
    App();
    struct Case {
        uint16_t objType;
        // A reference, because std::type_info cannot be copied; typeid yields an object that lives
        // as long as the program.
        const std::type_info& type;
    } cases[] = {
        // The framework's dialog classes under their standard numbers.
        {10, typeid(TDialog)},
        {11, typeid(TInputLine)},
        {12, typeid(TButton)},
        {13, typeid(TCluster)},
        {14, typeid(TRadioButtons)},
        {15, typeid(TCheckBoxes)},
        {16, typeid(TListBox)},
        {17, typeid(TStaticText)},
        {18, typeid(TLabel)},
        {19, typeid(THistory)},
        // The designer's table.
        {500, typeid(TProtoDialog)},
        {2, typeid(TFrame)},
        {503, typeid(TProtoBackground)},
        {507, typeid(TProtoStaticText)},
        {3, typeid(TScrollBar)},
    };
    for (const Case& c : cases) {
        const TStreamRec* rec = FindStreamRec(c.objType);
        // ASSERT, since the next line dereferences the record. Comparing type_info objects demands
        // the exact class, so a number registered for a base or derived class fails.
        ASSERT_NE(rec, nullptr) << c.objType;
        EXPECT_EQ(*rec->Type, c.type) << c.objType;
    }
    // A second application registers nothing twice and refuses nothing.
    EXPECT_NO_THROW(RegisterStreamTypes());
    EXPECT_NO_THROW(RegisterDialogs());
    RunToEnd();
}

TEST_F(Workbench, AltXEndsAtOnceAndTheMenuExitDoesToo) {
    TTestWorkbench& app = App();
    app.Key(kbAltF);
    app.Do([&] { EXPECT_GE(app.FindRow("Exit   Alt-X"), 0); });
    // The menu is open, so the plain letter picks Exit. Run is called directly because RunToEnd
    // would add an Alt-X, which could end the program in place of the menu item and hide a
    // failure.
    app.Key('x');
    app.Run();
    EXPECT_FALSE(app.RanDry);
    EXPECT_TRUE(app.ScriptDone());
}

// A background that may be selected (no design file gives one any more)
// takes the selection while the views go at the end; the end of the program
// must still reach no design state that is already gone.
TEST_F(Workbench, TheEndWithASelectableBackgroundEndsCleanly) {
    TTestWorkbench& app = App();
    // The flag is set on the live background before the script starts, and the selection itself is
    // made as a step, inside the running program.
    Design().ProtoDialog()->Background->Options |= ofSelectable;
    app.Do([&] { Design().ProtoDialog()->Background->Select(); });
    RunToEnd();
    EXPECT_TRUE(app.ScriptDone());
    // The teardown under test happens here, with the background still selectable, and not in the
    // fixture's destructor, so that HaveDesign can be checked after it.
    app_.reset();
    EXPECT_FALSE(HaveDesign());
}

TEST_F(Workbench, AboutBoxIsCentredInScreenCoordinates) {
    TTestWorkbench& app = App();
    app.Command(cmAbout);
    app.Do([&] {
        // The dialog (12,6)-(63,16): title, then one centred text per row.
        EXPECT_EQ(app.Row(6, 12, 51).find(" About "), size_t(22));
        EXPECT_EQ(app.Row(8, 28, 19), "KESTREL Version 1.3");
        // The text has 19 characters, so it starts at (51 - 19) / 2 = 16 in the dialog, column 12
        // + 16 = 28 on the screen, and ends at 46. Blanks at 27 and 47 show that nothing adjoins
        // it.
        EXPECT_EQ(app.Row(8, 27, 1), " ");
        EXPECT_EQ(app.Row(8, 47, 1), " ");
        TView* about = TView::TheTopView;
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->GetBounds(), TRect(12, 6, 63, 16));
        auto* group = dynamic_cast<TGroup*>(about);
        ASSERT_NE(group, nullptr);
        int texts = 0;
        for (TView* v = group->First(); v != nullptr; v = v->NextView()) {
            auto* t = dynamic_cast<TStaticText*>(v);
            if (t == nullptr || dynamic_cast<TButton*>(v) != nullptr)
                continue;
            ++texts;
            std::string s = t->Text;
            // A view's Origin is relative to its owner, the dialog at (12,6), so both offsets are
            // added back when the screen is read below.
            int row = v->Origin.Y;
            EXPECT_EQ(v->Size.X, int(s.size())) << s;
            EXPECT_EQ(v->Origin.X, (51 - int(s.size())) / 2) << s;
            EXPECT_EQ(v->Size.Y, 1);
            if (row == 2) {
                EXPECT_EQ(s, "KESTREL Version 1.3");
            }
            if (row == 3) {
                // Worked through: 43 characters start at (51 - 43) / 2 = 4 and end before 4 + 43 =
                // 47, the bounds expected on the next line.
                EXPECT_EQ(s.size(), 43u);
                EXPECT_EQ(v->GetBounds(), TRect(4, 3, 47, 4));
            }
            EXPECT_EQ(app.Row(6 + row, 12 + v->Origin.X, int(s.size())), s);
        }
        // Without this count the loop would pass on a dialog that holds no static text.
        EXPECT_EQ(texts, 4);
        // The last view inserted: the default OK button.
        auto* ok = dynamic_cast<TButton*>(group->First());
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetBounds(), TRect(21, 7, 29, 9));
        EXPECT_EQ(ok->Title, "O~K~");
        EXPECT_EQ(ok->Command, cmOK);
        EXPECT_EQ(ok->Flags, bfDefault);
        EXPECT_NE(app.Row(6 + 7, 12 + 21, 8).find("OK"), std::string::npos);
    });
    app.Key(kbEnter);
    // FindRow gives a negative number when no row holds the text, so less than 0 means that the
    // box has gone from the screen.
    app.Do([&] { EXPECT_LT(app.FindRow("KESTREL Version 1.3"), 0); });
    RunToEnd();
}

TEST_F(Workbench, TitleEditorAsTabled) {
    TTestWorkbench& app = App();
    app.Command(cmDialogTitle);
    app.Do([&] {
        auto* editor = dynamic_cast<TDialog*>(TView::TheTopView);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Title, "Dialog Heading");
        EXPECT_EQ(editor->Owner, TProgram::DeskTop);
        EXPECT_EQ(editor->GetBounds(), TRect(17, 6, 58, 16));
        // Each entry gives the class, the bounds within the dialog, the text and a number: the
        // length limit for the input line, the command for a button, which also has its flags. The
        // input line is 38 - 3 = 35 columns wide, the same as its limit.
        ExpectLayout(*editor,
                     {
                         {typeid(TInputLine), TRect(3, 3, 38, 4), "", 35},
                         {typeid(TLabel), TRect(14, 2, 27, 3), "Dialog Title", 0},
                         {typeid(TButton), TRect(5, 6, 15, 8), "~C~ancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(26, 6, 36, 8), "O~k~", cmOK, bfDefault},
                     });
        EXPECT_EQ(editor->Current, InsertionOrder(*editor)[0]) << "the input line has the focus";
    });
    // Closes the editor without storing anything, so the design stays unmodified and the Alt-X of
    // RunToEnd meets no question about saving.
    app.Key(kbEsc);
    RunToEnd();
}

// The stages share one design and build on each other: each starts from the title the last one
// left. The modified flag is cleared after a stage that sets it, so that the next check sees its
// own stage's effect.
TEST_F(Workbench, TitleEditor) {
    TTestWorkbench& app = App();
    // OK takes the typed text; the frame shows it at once.
    app.Command(cmDialogTitle);
    app.Do([&] {
        EXPECT_GE(app.FindRow("Dialog Heading"), 0);
        // Row 10 is the menu bar's row plus the offsets of the editor and the input line. The text
        // starts at column 21, one to the right of the input line's left edge at 17 + 3 = 20.
        EXPECT_GE(app.FindRow("Dialog Title"), 0);
        // The input line (3,3)-(38,4) of the dialog at (17,6) on the desktop.
        EXPECT_EQ(app.Row(1 + 6 + 3, 17 + 4, 9), "Sketchpad");
    });
    // Typing replaces the old title instead of adding to it: the result is exactly "My Dialog",
    // without a rest of "Sketchpad".
    app.Text("My Dialog");
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog()->Title, "My Dialog");
        EXPECT_TRUE(Design().DesignModified()) << "a new title is a change of the design";
        EXPECT_NE(app.Row(1).find(" My Dialog "), std::string::npos);
        EXPECT_LT(app.FindRow("Dialog Heading"), 0);
        Design().SetDesignModified(false);
    });
    // Cancel and Esc change nothing.
    app.Command(cmDialogTitle);
    app.Text("Other");
    app.Key(kbEsc);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog()->Title, "My Dialog");
        EXPECT_FALSE(Design().DesignModified());
    });
    // OK without a change is no change.
    app.Command(cmDialogTitle);
    app.Key(kbEnter);
    app.Do([&] { EXPECT_FALSE(Design().DesignModified()); });
    // An empty title leaves the dialog without one.
    app.Command(cmDialogTitle);
    // One Backspace is enough, because the field opens with its whole text selected; the key
    // deletes the selection and not just one character.
    app.Key(kbBack);
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog()->Title, "");
        EXPECT_EQ(app.Row(1).find("My Dialog"), std::string::npos);
        EXPECT_EQ(app.Row(1, 1, 60), std::string(60, '\xCD')) << "no title on the frame";
        // Assigned directly, past the editor and its limit of 35, which is how a title of 40
        // characters gets into the design. The flag is cleared so that the later check shows the
        // effect of confirming.
        Design().ProtoDialog()->Title = std::string(40, 'L');
        Design().SetDesignModified(false);
    });
    // A long title shows cut to 35 characters; cancelling keeps it whole.
    app.Command(cmDialogTitle);
    app.Do([&] {
        auto* editor = dynamic_cast<TGroup*>(TView::TheTopView);
        ASSERT_NE(editor, nullptr);
        TInputLine* line = nullptr;
        for (TView* v = editor->First(); v != nullptr; v = v->NextView())
            if (auto* l = dynamic_cast<TInputLine*>(v))
                line = l;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Data, std::string(35, 'L'));
        EXPECT_EQ(line->MaxLen, 35);
        EXPECT_EQ(line->GetBounds(), TRect(3, 3, 38, 4));
    });
    app.Key(kbEsc);
    app.Do([&] { EXPECT_EQ(Design().ProtoDialog()->Title, std::string(40, 'L')); });
    // Confirming stores the cut text.
    app.Command(cmDialogTitle);
    app.Key(kbEnter);
    app.Do([&] {
        // Opening the editor cut its copy to 35 characters, and OK writes that copy back. The
        // stored title goes from 40 characters to 35, which counts as a change although nothing
        // was typed.
        EXPECT_EQ(Design().ProtoDialog()->Title, std::string(35, 'L'));
        EXPECT_TRUE(Design().DesignModified());
        Design().SetDesignModified(false);  // so that Alt-X asks nothing
    });
    RunToEnd();
}

TEST_F(Workbench, LowMemoryShowsTheMessageOnceAndChangesNothing) {
    // With the help file at hand, so that F1 gets as far as the help window.
    std::filesystem::copy_file(KESTREL_HELP_FILE, dir + "/KESTHELP.HLP");
    // The fixture clears this variable before and after each test, so the shortage does not leak
    // into others.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    TTestWorkbench& app = App();
    struct Case {
        uint16_t command;  // 0: the key F1
        const char* name;
    } cases[] = {{cmDialogTitle, "title"},
                 {cmAbout, "About"},
                 {cmAddStaticText, "Add|Static text"},
                 {0, "F1"}};
    // The steps run after this loop has ended. What they capture as c is an element of cases,
    // which lives to the end of the test.
    for (const Case& c : cases) {
        if (c.command != 0)
            app.Command(c.command);
        else
            app.Key(kbF1);
        // The message must stand alone: the later lines look for a text from each of the four
        // windows the commands would have opened.
        app.Do([&] {
            EXPECT_GE(app.FindRow("Insufficient memory for this"), 0) << c.name;
            EXPECT_LT(app.FindRow("Dialog Heading"), 0);
            EXPECT_LT(app.FindRow("KESTREL Version"), 0);
            EXPECT_LT(app.FindRow("Add/Edit"), 0);
            EXPECT_LT(app.FindRow("KESTREL, the dialog designer"), 0);
        });
        app.Key(kbEnter);
        app.Do(
            [&] { EXPECT_LT(app.FindRow("Insufficient memory"), 0) << c.name << ": shown once"; });
    }
    RunToEnd();
    // RunToEnd ends the event loop but leaves the application alive until the fixture's
    // destructor, so the design can still be examined here.
    EXPECT_EQ(Design().ProtoDialog()->Title, "Sketchpad");
    // First gives the frontmost view. A static text that was added would come before the
    // background, as AddTryAndDeleteReachTheDesign shows.
    EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background)
        << "no control added";
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_FALSE(HelpInUse);
}

TEST_F(Workbench, EveryF1WithoutAHelpFileSaysSo) {
    TTestWorkbench& app = App();
    // Several presses, each message closed with Enter before the next, show that a failed attempt
    // does not keep the following one from reporting again.
    for (int i = 0; i < 3; ++i) {
        app.Key(kbF1);
        app.Do([&] {
            EXPECT_GE(app.FindRow("Could not open help file."), 0) << "press " << i;
            EXPECT_GE(app.FindRow("Error"), 0);
        });
        app.Key(kbEnter);
        app.Do([&] { EXPECT_LT(app.FindRow("Could not open help file."), 0); });
    }
    RunToEnd();
    EXPECT_FALSE(HelpInUse);
}

TEST_F(Workbench, F1OpensTheHelpWindowOnTheTopicOfTheMode) {
    // A read-only help file in the current directory.
    std::filesystem::copy_file(KESTREL_HELP_FILE, dir + "/KESTHELP.HLP");
    // Without write permission the file can still be read, so opening help must not ask for more
    // than reading.
    std::filesystem::permissions(dir + "/KESTHELP.HLP", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read);
    TTestWorkbench& app = App();
    struct Case {
        bool tryMode, orderMode;
        uint16_t topic;
        const char* heading;
    } cases[] = {
        {false, false, 0, "KESTREL, the dialog designer"},
        {false, true, 100, "Ordering mode"},
        {true, false, 200, "Try mode"},
    };
    for (const Case& c : cases) {
        // The mode is changed by a step, not in the loop itself: called directly, the three
        // changes would be made before the script starts, and every F1 would see the last mode.
        app.Do([&c] { SetDesignModes(c.tryMode, c.orderMode); });
        app.Key(kbF1);
        app.Do([&app, &c] {
            EXPECT_LT(app.FindRow("Could not open help file."), 0);
            TView* window = TView::TheTopView;
            ASSERT_NE(dynamic_cast<THelpWindow*>(window), nullptr) << c.topic;
            EXPECT_EQ(window->HelpCtx, c.topic);
            EXPECT_TRUE(HelpInUse);
            EXPECT_GE(app.FindRow(c.heading), 0) << c.topic;
            EXPECT_GE(app.FindRow(" Help "), 0);
        });
        // F1 inside the help window opens no second one.
        app.Key(kbF1);
        app.Do([&app] {
            TView* window = TView::TheTopView;
            ASSERT_NE(dynamic_cast<THelpWindow*>(window), nullptr);
            EXPECT_EQ(window->Owner, TProgram::Application);
            int windows = 0;
            // The help window belongs to the application and not to the desktop, so it is counted
            // among the application's own views. Each comparison adds 1 or 0.
            for (TView* v = TProgram::Application->First(); v != nullptr; v = v->NextView())
                windows += dynamic_cast<THelpWindow*>(v) != nullptr;
            EXPECT_EQ(windows, 1);
        });
        app.Key(kbEsc);
        app.Do([&app] {
            EXPECT_EQ(dynamic_cast<THelpWindow*>(TView::TheTopView), nullptr);
            EXPECT_FALSE(HelpInUse);
            // Back to plain editing, so that neither the next case nor the final Alt-X runs in Try
            // or ordering mode.
            SetDesignModes(false, false);
        });
    }
    RunToEnd();
}

TEST_F(Workbench, DamagedHelpFileIsReportedLikeAMissingOne) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before F1 tries to open it.
    std::ofstream(dir + "/KESTHELP.HLP") << "not a help file";
    TTestWorkbench& app = App();
    app.Key(kbF1);
    app.Do([&] { EXPECT_GE(app.FindRow("Could not open help file."), 0); });
    app.Key(kbEnter);
    RunToEnd();
}

TEST_F(Workbench, TwentyFiveLinesOnA25LineScreenDoNothing) {
    TTestWorkbench& app = App();
    app.Command(cmLines25);
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 25);
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 23));
    });
    RunToEnd();
}

class TallWorkbench : public Workbench {
protected:
    // The terminal has 50 rows, and the mode stays the default smCO80; together they make
    // cmLines4350 available.
    TallWorkbench() : Workbench(50) {}
};

TEST_F(TallWorkbench, LineSwitchMovesTheZoomRectangleNotTheBounds) {
    TTestWorkbench& app = App();
    EXPECT_TRUE(TView::CommandEnabled(cmLines4350));
    app.Command(cmLines4350);
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 50);
        // 50 rows less the menu bar and the status line leave 48. The desktop and FullRect follow
        // the screen, while the dialog's bounds belong to the design and wait for a zoom.
        EXPECT_EQ(TProgram::DeskTop->GetExtent(), TRect(0, 0, 80, 48));
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 48));
        EXPECT_EQ(Design().ProtoDialog()->GetBounds(), TRect(0, 0, 80, 23)) << "bounds kept";
        EXPECT_NE(app.Row(49).find("F1 Help"), std::string::npos);
    });
    app.Command(cmLines4350);  // already there: nothing
    app.Command(cmZoom);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog()->GetBounds(), TRect(0, 0, 80, 48));
        // Zooming changes what is shown and not what was designed: DesignedBounds keeps the 23
        // rows and the design does not count as modified.
        EXPECT_TRUE(Design().ProtoDialog()->IsDesignZoomed());
        EXPECT_EQ(Design().ProtoDialog()->DesignedBounds(), TRect(0, 0, 80, 23));
        EXPECT_FALSE(Design().DesignModified());
    });
    app.Command(cmLines25);
    app.Command(cmZoom);
    app.Do([&] {
        EXPECT_EQ(ScreenHeight, 25);
        // Here FullRect and the designed bounds are the same 80 by 23 cells, so the dialog has
        // this size whether the second zoom command restores or fills.
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 23));
        EXPECT_EQ(Design().ProtoDialog()->GetBounds(), TRect(0, 0, 80, 23))
            << "fills the 25-line desktop";
        EXPECT_NE(app.Row(24).find("F1 Help"), std::string::npos);
    });
    RunToEnd();
}

TEST_F(TallWorkbench, MonochromeHasNo4350Lines) {
    // The fixture has already installed the terminal in colour mode, so the mode is changed and
    // the terminal installed again, before App builds the application. With 50 rows still there,
    // the mode alone makes the difference.
    ScreenMode = smMono;
    term.Install();
    App();
    EXPECT_FALSE(TView::CommandEnabled(cmLines4350));
    RunToEnd();
}

TEST_F(Workbench, PalettesEndWithTheHelpWindowColours) {
    struct Case {
        uint16_t mode;
        bool noColor;
        int palette;
        const char* extra;
    } cases[] = {
        {smCO80, false, apColor, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"},
        {smCO80, true, apBlackWhite, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
        {smMono, false, apMonochrome, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
    };
    for (const Case& c : cases) {
        if (c.noColor)
            setenv("NO_COLOR", "1", 1);
        else
            unsetenv("NO_COLOR");
        ScreenMode = c.mode;
        term.Install();
        // Built directly and not through App: each case needs an application that starts under its
        // own environment and screen mode, and this one is destroyed before the next case changes
        // them.
        TWorkbenchApp wb;
        EXPECT_EQ(TProgram::AppPalette, c.palette);
        TPalette p = wb.GetPalette();
        // The standard palette's 63 entries plus the 8 for the help window. ASSERT, because
        // substr(63) below throws if the palette is shorter than that.
        ASSERT_EQ(p.size(), 71u);
        EXPECT_EQ(p.substr(0, 63), StandardAppPalette(c.palette));
        EXPECT_EQ(p.substr(63), std::string_view(c.extra, 8));
    }
    unsetenv("NO_COLOR");
}

TEST_F(Workbench, DosShellLeavesTheDesignAsItWas) {
    // The shell command runs the program named here; /bin/true exits at once with success, so the
    // test waits for no input.
    setenv("COMSPEC", "/bin/true", 1);
    // The program's own hooks, watched: the terminal is handed over while the
    // command interpreter runs and taken back afterwards.
    bool handedOver = false;
    SetExecHooks(
        [&] {
            SuspendDisplay();
            // Recorded inside the hook, while the terminal is given away; by the time the next
            // step of the script runs, it has been taken back.
            handedOver = term.Suspended();
        },
        ResumeDisplay);
    TTestWorkbench& app = App();
    TProtoDialog* before = Design().ProtoDialog();
    // Set directly, which leaves the modified flag alone, so the check below shows that the shell
    // did not set it either.
    Design().ProtoDialog()->Title = "Kept";
    app.Command(cmDosShell);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog(), before);
        EXPECT_EQ(Design().ProtoDialog()->Title, "Kept");
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_NE(app.Row(1).find(" Kept "), std::string::npos) << "redrawn";
        EXPECT_EQ(app.Row(0).substr(0, 8), "  File  ");
        EXPECT_TRUE(handedOver);
        EXPECT_FALSE(term.Suspended());
    });
    RunToEnd();
    // The first hook holds references to this test's locals, so it has to be removed before they
    // go out of scope.
    SetExecHooks(nullptr, nullptr);
    unsetenv("COMSPEC");
}

TEST_F(Workbench, AddTryAndDeleteReachTheDesign) {
    TTestWorkbench& app = App();
    // Add|Static text through the menu: the property dialog, then the text.
    app.Key(kbAltA);
    app.Key('s');
    app.Do([&] { EXPECT_GE(app.FindRow("Add/Edit Static Text"), 0); });
    app.Text("Hello");
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_LT(app.FindRow("Add/Edit Static Text"), 0);
        EXPECT_TRUE(Design().DesignModified());
        // A new control goes in front of the background and so becomes the first view.
        auto* text = dynamic_cast<TStaticText*>(Design().ProtoDialog()->First());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text, "Hello");
        EXPECT_EQ(app.Row(6, 50, 5), "Hello");  // at (50,5) of the dialog below the menu bar
    });
    // F9 tries the design: only F1 and F9 on the status line; F9 ends it.
    app.Key(kbF9);
    app.Do([&] {
        EXPECT_TRUE(Design().TryMode());
        EXPECT_EQ(TView::TheTopView, Design().ProtoDialog());
        EXPECT_EQ(app.Row(24).substr(0, 27), " F1 Help  F9 Exit Try Mode ");
    });
    app.Key(kbF9);
    app.Do([&] {
        EXPECT_FALSE(Design().TryMode());
        EXPECT_NE(app.Row(24).find("F8 Change Order"), std::string::npos);
        // Adding the text set the flag. It is cleared here so that the check after the deletion
        // cannot pass on the old change.
        Design().SetDesignModified(false);
    });
    // Picked with the mouse and deleted with Edit|Delete selected.
    app.Click(51, 6);
    app.Command(cmDeleteSelected);
    app.Do([&] {
        EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background)
            << "only background and frame left";
        EXPECT_EQ(app.Row(6, 50, 5), std::string(5, '\xB0'));
        EXPECT_TRUE(Design().DesignModified()) << "deleting is a change";
    });
    // Alt-X asks about the unsaved change; No ends the program.
    app.Key(kbAltX);
    app.Do([&] { EXPECT_GE(app.FindRow("Save changes?"), 0); });
    app.Key('n');
    app.Run();
    EXPECT_FALSE(app.RanDry);
    EXPECT_TRUE(app.ScriptDone());
}

}  // namespace
