// A modal run leaves its group as it found it: the view that was current is
// current and selected again, and takes the next mouse press at once.
#include <gtest/gtest.h>

#include "script_app.h"
#include "tv/dialog.h"
#include "tv/window.h"

namespace {

constexpr uint16_t cmOpenInner = 301;

// Counts the mouse presses that reach it.
class TPressProbe : public TView {
public:
    explicit TPressProbe(const TRect& r) : TView(r) { Options |= ofSelectable; }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evMouseDown) {
            ++Presses;
            ClearEvent(e);
        }
    }
    int Presses = 0;
};

// Runs a second dialog on the host, through ExecView, on command 301.
class TInnerOpener : public TView {
public:
    explicit TInnerOpener(TGroup* host) : TView(TRect(1, 1, 5, 2)), Host(host) {
        Options |= ofPostProcess;
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evCommand && e.Command == cmOpenInner) {
            ClearEvent(e);
            auto* inner = new TDialog(TRect(40, 12, 70, 18), "Inner");
            Result = Host->ExecView(inner);
            delete inner;
        }
    }
    TGroup* Host;
    uint16_t Result = 0;
};

enum class TOuterOwner { insertedByExecView, alreadyOnTheDesktop };

struct ModalCase {
    const char* name;
    bool nested;  // the dialog runs a second one through the desktop's ExecView
    TOuterOwner owner;
};

}  // namespace

TEST(ModalSelection, TheSelectedWindowIsSelectedAfterTheRunAndTakesAPress) {
    const ModalCase cases[] = {
        {"one dialog inserted by ExecView", false, TOuterOwner::insertedByExecView},
        {"one dialog already on the desktop", false, TOuterOwner::alreadyOnTheDesktop},
        {"nested, both inserted by ExecView", true, TOuterOwner::insertedByExecView},
        {"nested, the outer one already on the desktop", true, TOuterOwner::alreadyOnTheDesktop},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptApp app;
        // Two windows; the one in front is selected. The desktop starts at
        // screen row 1.
        auto* back = new TWindow(TRect(0, 0, 30, 8), "Back", 1);
        app.DeskTop->Insert(back);
        auto* front = new TWindow(TRect(2, 2, 32, 10), "Front", 2);
        auto* probe = new TPressProbe(TRect(1, 1, 10, 2));
        front->Insert(probe);
        app.DeskTop->Insert(front);
        ASSERT_EQ(app.DeskTop->Current, front);

        // The dialog lies clear of the window, so that the press below is
        // not meant for it.
        auto* outer = new TDialog(TRect(40, 2, 75, 10), "Outer");
        auto* opener = new TInnerOpener(app.DeskTop);
        outer->Insert(opener);
        if (c.owner == TOuterOwner::alreadyOnTheDesktop) {
            app.DeskTop->Insert(outer);
            front->Select();
            ASSERT_EQ(app.DeskTop->Current, front);
        }
        if (c.nested) {
            app.Command(cmOpenInner);
            app.Key(kbEsc);  // ends the inner run
        }
        app.Key(kbEsc);  // ends the outer run
        EXPECT_EQ(app.DeskTop->ExecView(outer), cmCancel);
        EXPECT_FALSE(app.RanDry);
        if (c.nested) {
            EXPECT_EQ(opener->Result, cmCancel);
        }

        EXPECT_EQ(app.DeskTop->Current, front);
        EXPECT_TRUE(front->GetState(sfSelected));
        EXPECT_TRUE(front->GetState(sfFocused));
        EXPECT_FALSE(back->GetState(sfSelected));
        EXPECT_FALSE(outer->GetState(sfSelected | sfFocused | sfModal));
        EXPECT_TRUE(app.DeskTop->GetState(sfSelected));
        EXPECT_TRUE((outer->Options & ofSelectable) != 0);
        EXPECT_EQ(outer->Owner,
                  c.owner == TOuterOwner::alreadyOnTheDesktop ? app.DeskTop : nullptr);

        // The first press on the window reaches the view under the mouse.
        app.MouseDown(4, 4);  // front's row 1 is screen row 4
        app.MouseUp(4, 4);
        for (int i = 0; i < 2; ++i) {
            TEvent e;
            app.GetEvent(e);
            app.HandleEvent(e);
        }
        EXPECT_EQ(probe->Presses, 1);
        EXPECT_EQ(app.DeskTop->Current, front);

        if (outer->Owner == nullptr) {
            delete outer;
        }
    }
}

// Destroys a view on command 302.
class TDestroyer : public TView {
public:
    explicit TDestroyer(TView* victim) : TView(TRect(1, 1, 5, 2)), Victim(victim) {
        Options |= ofPostProcess;
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evCommand && e.Command == 302) {
            ClearEvent(e);
            delete Victim;
        }
    }
    TView* Victim;
};

TEST(ModalSelection, TheCurrentViewDestroyedDuringTheRunIsReplaced) {
    TScriptApp app;
    auto* back = new TWindow(TRect(0, 0, 30, 8), "Back", 1);
    app.DeskTop->Insert(back);
    auto* front = new TWindow(TRect(2, 2, 32, 10), "Front", 2);
    app.DeskTop->Insert(front);
    ASSERT_EQ(app.DeskTop->Current, front);
    auto* d = new TDialog(TRect(40, 2, 75, 10), "Modal");
    d->Insert(new TDestroyer(front));
    app.Command(302);  // the dialog destroys the window that was current
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(app.DeskTop->Current, back);
    EXPECT_TRUE(back->GetState(sfSelected | sfFocused));
    delete d;
}

TEST(ModalSelection, DeletingTheCurrentViewChoosesOnlyAmongSelectableViews) {
    TScriptApp app;
    auto* back = new TWindow(TRect(0, 0, 30, 8), "Back", 1);
    app.DeskTop->Insert(back);
    auto* front = new TWindow(TRect(2, 2, 32, 10), "Front", 2);
    app.DeskTop->Insert(front);
    ASSERT_EQ(app.DeskTop->Current, front);

    // A selectable current view that goes hands over to the next one.
    app.DeskTop->Delete(front);
    EXPECT_EQ(app.DeskTop->Current, back);
    EXPECT_TRUE(back->GetState(sfSelected | sfFocused));
    EXPECT_FALSE(front->GetState(sfSelected));
    EXPECT_FALSE(front->GetState(sfFocused));
    EXPECT_TRUE(front->GetState(sfVisible));  // only taken out, not hidden
    delete front;

    // A current view that cannot be selected (a modal view, say) leaves no
    // current view behind and changes no other view's selection: whoever
    // made it current puts the old one back.
    auto* modal = new TView(TRect(40, 2, 50, 4));
    app.DeskTop->Insert(modal);
    app.DeskTop->SetCurrent(modal, TSelectMode::enterSelect);
    ASSERT_TRUE(back->GetState(sfSelected));  // kept by enterSelect
    app.DeskTop->Delete(modal);
    EXPECT_EQ(app.DeskTop->Current, nullptr);
    EXPECT_TRUE(back->GetState(sfSelected));
    EXPECT_FALSE(back->GetState(sfFocused));
    EXPECT_FALSE(modal->GetState(sfSelected | sfFocused));
    delete modal;

    // Deleting the last selectable view leaves the group without a current one.
    app.DeskTop->SetCurrent(back, TSelectMode::normalSelect);
    app.DeskTop->Delete(back);
    EXPECT_EQ(app.DeskTop->Current, nullptr);
    EXPECT_FALSE(back->GetState(sfSelected | sfFocused));
    delete back;
}
