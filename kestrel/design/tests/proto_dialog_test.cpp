// The dialog under design in a running application: the start-up surface,
// help contexts by mode, the zoom rule, and which window changes mark the
// design modified.
#include <gtest/gtest.h>

#include "kestrel/design_state.h"
#include "kestrel/design_surface.h"
#include "kestrel/help_contexts.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

namespace {

class DesignSurface : public ::testing::Test {
protected:
    DesignSurface() {
        term.Install();
        app = new TScripted<TApplication>();
        app->InitViews();
        state.StartDesign(TProgram::DeskTop);
    }
    ~DesignSurface() override {
        state.EndDesign();
        delete app;
        InstallHost(nullptr, nullptr, nullptr);
    }
    FakeTerminal term;
    TScripted<TApplication>* app;
    TDesignState state;
};

TEST_F(DesignSurface, StartsAsAZoomedSketchpadFilledWithItsBackground) {
    TProtoDialog* d = state.ProtoDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Owner, TProgram::DeskTop);
    EXPECT_EQ(d->GetBounds(), TProgram::DeskTop->GetExtent());
    EXPECT_EQ(d->FullRect, TProgram::DeskTop->GetExtent());
    EXPECT_TRUE(d->IsDesignZoomed());
    EXPECT_EQ(d->Title, "Sketchpad");
    EXPECT_EQ(d->Flags, 11);
    ASSERT_NE(d->Background, nullptr);
    EXPECT_EQ(d->First(), d->Background);
    EXPECT_EQ(d->Background->Next, d->Frame);
    EXPECT_EQ(d->Last, d->Frame);
    EXPECT_EQ(d->Background->GetBounds(), TRect(1, 1, d->Size.X - 1, d->Size.Y - 1));
    EXPECT_FALSE(d->Background->Options & ofSelectable);
    // Drawn in the dialog's first colour: the passive frame colour.
    EXPECT_EQ(d->Background->GetColor(1), d->GetColor(1));
    app->Redraw();
    EXPECT_EQ(app->CharAt(10, 5), 0xB0);
    EXPECT_EQ(app->AttrAt(10, 5), uint8_t(d->GetColor(1)));
}

TEST_F(DesignSurface, HelpContextFollowsTheMode) {
    auto* control = new TView(TRect(3, 3, 8, 4));
    control->Options |= ofSelectable;
    control->HelpCtx = 0;
    state.ProtoDialog()->Insert(control);
    state.ProtoDialog()->HelpCtx = 0;
    EXPECT_EQ(state.ProtoDialog()->GetHelpCtx(), 0);
    control->HelpCtx = 7;  // the selected control's own context counts while designing
    EXPECT_EQ(state.ProtoDialog()->GetHelpCtx(), 7);
    state.EnterOrderMode();
    EXPECT_EQ(state.ProtoDialog()->GetHelpCtx(), hcOrderMode);
    state.EnterTryMode();
    EXPECT_EQ(state.ProtoDialog()->GetHelpCtx(), hcTryMode);
    state.LeaveTryMode();
    state.LeaveOrderMode();
}

TEST_F(DesignSurface, DesignedBoundsAreTheZoomRectWhileZoomed) {
    TProtoDialog* d = state.ProtoDialog();
    d->ZoomRect = TRect(5, 2, 45, 14);
    EXPECT_EQ(d->DesignedBounds(), TRect(5, 2, 45, 14));
    d->Locate(TRect(5, 2, 45, 14));
    EXPECT_FALSE(d->IsDesignZoomed());
    EXPECT_EQ(d->DesignedBounds(), TRect(5, 2, 45, 14));
    d->FullRect = TRect(0, 0, 40, 12);  // only the extent counts, not the place
    EXPECT_TRUE(d->IsDesignZoomed());
}

TEST_F(DesignSurface, MovingOrResizingTheWindowMarksTheDesignModifiedZoomingDoesNot) {
    TProtoDialog* d = state.ProtoDialog();
    d->ZoomRect = TRect(10, 3, 50, 15);
    // Zoom out and in again with F5's command.
    app->Command(cmZoom);
    app->Do([&] { EXPECT_FALSE(d->IsDesignZoomed()); });
    app->Command(cmZoom);
    app->Do([&] {
        EXPECT_TRUE(d->IsDesignZoomed());
        EXPECT_FALSE(state.DesignModified()) << "zooming is no change of the design";
    });
    app->Command(cmZoom);
    // Resize/move with the keyboard, then given up with Esc: nothing changed.
    app->Command(cmResize);
    app->Key(kbRight);
    app->Key(kbEsc);
    app->Do([&] {
        EXPECT_EQ(d->GetBounds(), TRect(10, 3, 50, 15));
        EXPECT_FALSE(state.DesignModified());
    });
    // Moved one column and kept with Enter.
    app->Command(cmResize);
    app->Key(kbRight);
    app->Key(kbEnter);
    app->Do([&] {
        EXPECT_EQ(d->GetBounds(), TRect(11, 3, 51, 15));
        EXPECT_TRUE(state.DesignModified());
        state.SetDesignModified(false);
    });
    // Dragged by its title bar with the mouse.
    app->Mouse(evMouseDown, 20, 4);
    app->Mouse(evMouseMove, 22, 5);
    app->Mouse(evMouseUp, 22, 5);
    app->Do([&] {
        EXPECT_EQ(d->GetBounds(), TRect(13, 4, 53, 16));
        EXPECT_TRUE(state.DesignModified());
    });
    app->Command(cmQuit);
    app->Run();
    EXPECT_FALSE(app->RanDry);
}

// A background that counts its destruction.
class TCountedBackground : public TProtoBackground {
public:
    TCountedBackground(const TRect& r, int& deaths)
        : TProtoBackground(r, protoBackgroundPattern), deaths_(deaths) {}
    ~TCountedBackground() override { ++deaths_; }

private:
    int& deaths_;
};

TEST(ProtoDialogLifetime, TheBackgroundGoesWithTheDialogAlsoWhenTakenOut) {
    for (bool takenOut : {false, true}) {
        int deaths = 0;
        auto* d = new TProtoDialog(TRect(0, 0, 30, 10), "T");
        auto* bg = new TCountedBackground(TRect(1, 1, 29, 9), deaths);
        d->Background = bg;
        d->Insert(bg);
        d->Insert(new TView(TRect(2, 2, 5, 3)));
        if (takenOut)
            d->Delete(bg);  // as while the design is tried
        delete d;
        EXPECT_EQ(deaths, 1) << (takenOut ? "taken out" : "inserted");
    }
}

TEST(ProtoDialogLifetime, TitleIsKeptUpTo80Characters) {
    TProtoDialog d(TRect(0, 0, 30, 10), std::string(90, 'x'));
    EXPECT_EQ(d.Title, std::string(80, 'x'));
    EXPECT_EQ(d.FullRect, TRect(0, 0, 30, 10));
    EXPECT_EQ(d.Background, nullptr);
}

}  // namespace
