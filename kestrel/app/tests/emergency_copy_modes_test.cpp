// The emergency copy written while the design is tried or being ordered: the
// copy holds the design as it is designed, and the mode goes on unchanged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/emergency_copy.h"
#include "kestrel/help_contexts.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/drivers.h"

namespace {

// Checks that an emergency copy written in the middle of a trial or of ordering mode holds the
// design without the mode's changes. Each test makes an unsaved design, enters the mode with its
// key and writes and reads back the copy inside a step, while the mode is running. It then checks
// that the live dialog still has the mode's settings. The files go to a temporary directory of the
// test's own.
class EmergencyCopyInModes : public ::testing::Test {
protected:
    EmergencyCopyInModes() {
        // mkdtemp replaces the X characters in place, so the template must be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/kestrel-copy-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~EmergencyCopyInModes() override { std::filesystem::remove_all(dir); }

    // A button in a design of its own size, changed since it was saved.
    void MakeUnsavedDesign() {
        TProtoDialog* d = Design().ProtoDialog();
        d->Locate(TRect(5, 1, 45, 15));
        // The command, the button's text and the closing Enter are queued together in one step,
        // and the application works through them in turn.
        app.RunSteps({[&] {
            app.Post(cmAddButton);
            term.PushText("~G~o");
            term.PushKey(kbEnter);
        }});
        // A failed ASSERT leaves only this method, not the test that called it. If First() were
        // still the background, no control would stand in front of it.
        ASSERT_NE(d->First(), d->Background) << "the button is in";
        // The name decides where the copy goes: design.DLG gives design.SAV in the same directory,
        // which is where ExpectCopyAsDesigned() looks.
        Design().SetDesignFileName(dir + "/design.DLG");
        ASSERT_TRUE(Design().DesignModified());
    }

    // Writes the copy and checks that it reads back as a design to go on with.
    void ExpectCopyAsDesigned() {
        ASSERT_NE(SaveEmergencyCopy().find("was saved to"), std::string::npos);
        TDesignRead read = ReadDesignFile(dir + "/design.SAV");
        ASSERT_EQ(read.Result, TDesignReadResult::Ok) << "the copy can be loaded";
        TProtoDialog& copy = *read.Dialog;
        // These values differ from the live dialog's while a mode is on: a trial has no
        // background, wfClose alone as flags and no ofSelectable, and both modes set a help
        // context.
        EXPECT_EQ(copy.Background->NextView(), copy.Frame) << "its background in its place";
        EXPECT_EQ(copy.Flags, wfMove | wfGrow | wfZoom);
        EXPECT_EQ(copy.HelpCtx, hcNoContext) << "no mode's help context";
        EXPECT_TRUE(copy.Options & ofSelectable) << "a window the desktop can select";
        EXPECT_EQ(copy.GetBounds(), TRect(5, 1, 45, 15));
    }

    std::string dir;
    FakeTerminal term{80, 25};
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

TEST_F(EmergencyCopyInModes, DuringATrialTheCopyIsTheDesignAndTheTrialGoesOn) {
    MakeUnsavedDesign();
    TProtoDialog* d = Design().ProtoDialog();
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            ExpectCopyAsDesigned();
            // Writing the copy must not put the background back into the dialog being tried, nor
            // restore the design's flags there.
            EXPECT_EQ(d->Background->Owner, nullptr) << "the trial still runs without it";
            EXPECT_EQ(d->Flags, wfClose);
            EXPECT_FALSE(d->Options & ofSelectable) << "as the modal run has it";
            EXPECT_EQ(d->GetHelpCtx(), hcTryMode);
            EXPECT_NE(term.Char(20, 8), 0xB0) << "no background pattern shown";
            term.PushKey(kbF9);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    // Leaving the trial gives the same dialog its background and its design flags back.
    EXPECT_EQ(d->Background->Owner, d);
    EXPECT_EQ(d->Flags, wfMove | wfGrow | wfZoom);
}

TEST_F(EmergencyCopyInModes, InOrderingModeTheCopyHasNoOrderingHelpContext) {
    MakeUnsavedDesign();
    TProtoDialog* d = Design().ProtoDialog();
    app.RunSteps({
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },  // the notice
        [&] {
            ASSERT_TRUE(Design().OrderMode());
            ExpectCopyAsDesigned();
            // The copy was just found to have hcNoContext, while the live dialog must keep the
            // ordering context until F8 ends the mode.
            EXPECT_EQ(d->GetHelpCtx(), hcOrderMode) << "ordering mode goes on";
            term.PushKey(kbF8);
        },
        [&] { term.PushKey(kbEnter); },
    });
    EXPECT_FALSE(Design().OrderMode());
}

}  // namespace
