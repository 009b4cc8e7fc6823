// Event routing: broadcasts and Message, focus and SelectNext, the pre- and
// post-process phases, modal execution and the dialog's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script_app.h"
#include "tv/dialog.h"

namespace {

// Records what reaches it; answers a broadcast or a key when told to.
class TProbe : public TView {
public:
    TProbe(const TRect& r, std::string name, std::vector<std::string>& log)
        : TView(r), Name(std::move(name)), Log(log) {
        Options |= ofSelectable;
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evBroadcast) {
            if (e.Command == cmReceivedFocus || e.Command == cmReleasedFocus) {
                if (e.InfoPtr == this)
                    Log.push_back(Name + (e.Command == cmReceivedFocus ? "+focus" : "-focus"));
                return;
            }
            Log.push_back(Name + ":b" + std::to_string(e.Command));
            if (e.Command == AnswerCommand)
                ClearEvent(e);
        } else if (e.What == evKeyDown) {
            Log.push_back(Name + ":k");
            TopAtKey = TopView();
            if (e.KeyCode == AnswerKey)
                ClearEvent(e);
        } else if (e.What == evCommand) {
            Log.push_back(Name + ":c" + std::to_string(e.Command));
            if (e.Command == EndCommand) {
                EndModal(cmYes);
                ClearEvent(e);
            }
        }
    }
    bool Valid(uint16_t command) override { return command != Refuse; }
    std::string Name;
    std::vector<std::string>& Log;
    TView* TopAtKey = nullptr;
    uint16_t AnswerCommand = 0xFFFF, AnswerKey = 0xFFFF, EndCommand = 0xFFFF, Refuse = 0xFFFF;
};

class Events : public ::testing::Test {
protected:
    TScriptApp app;
    std::vector<std::string> log;
    TProbe* Probe(TGroup* g, int y, const char* name) {
        auto* p = new TProbe(TRect(1, y, 10, y + 1), name, log);
        g->Insert(p);
        return p;
    }
};

TEST_F(Events, BroadcastGoesFrontToBackUntilAViewClearsIt) {
    auto* g = new TGroup(TRect(0, 0, 20, 10));
    TProbe* a = Probe(g, 1, "a");
    TProbe* b = Probe(g, 2, "b");
    TProbe* c = Probe(g, 3, "c");
    (void)a;
    log.clear();
    // Front to back is c, b, a (the last inserted is in front).
    EXPECT_EQ(Message(g, evBroadcast, 200, nullptr), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c:b200", "b:b200", "a:b200"}));
    log.clear();
    b->AnswerCommand = 201;
    c->AnswerCommand = 202;
    EXPECT_EQ(Message(g, evBroadcast, 201, nullptr), b);  // the answering view
    EXPECT_EQ(log, (std::vector<std::string>{"c:b201", "b:b201"}));
    EXPECT_EQ(Message(nullptr, evBroadcast, 201, nullptr), nullptr);
    delete g;
}

TEST_F(Events, FocusFollowsSelectNextAndIsAnnouncedByBroadcasts) {
    auto* d = new TDialog(TRect(0, 0, 30, 10), "D");
    TProbe* a = Probe(d, 1, "a");
    TProbe* b = Probe(d, 2, "b");
    auto* passive = new TProbe(TRect(1, 4, 10, 5), "p", log);
    passive->Options &= uint16_t(~ofSelectable);
    d->Insert(passive);
    TProbe* c = Probe(d, 3, "c");
    app.DeskTop->Insert(d);
    EXPECT_EQ(d->Current, c);
    EXPECT_TRUE(c->GetState(sfFocused | sfSelected));
    log.clear();
    // SelectNext(false) walks toward the front, wrapping to the back, and
    // skips the unselectable view: c -> a -> b -> c.
    d->SelectNext(false);
    EXPECT_EQ(d->Current, a);
    EXPECT_EQ(log, (std::vector<std::string>{"c-focus", "a+focus"}));
    EXPECT_FALSE(c->GetState(sfSelected));
    d->SelectNext(false);
    EXPECT_EQ(d->Current, b);
    d->SelectNext(true);
    EXPECT_EQ(d->Current, a);
    // Tab and Shift-Tab in a window do the same through the event loop.
    app.Key(kbTab);
    app.Key(kbTab);
    app.Key(kbShiftTab);
    for (int i = 0; i < 3; ++i) {
        TEvent e;
        app.GetEvent(e);
        app.HandleEvent(e);
    }
    EXPECT_EQ(d->Current, b);
    // A view losing the focus refuses when it validates.
    b->Options |= ofValidate;
    b->Refuse = cmReleasedFocus;
    EXPECT_FALSE(d->FocusNext(false));
    EXPECT_EQ(d->Current, b);
}

TEST_F(Events, PreProcessFocusedPostProcessInThatOrder) {
    auto* g = new TGroup(TRect(0, 0, 20, 10));
    TProbe* post = Probe(g, 1, "post");
    post->Options |= ofPostProcess;
    TProbe* focused = Probe(g, 2, "focused");
    TProbe* pre = Probe(g, 3, "pre");
    pre->Options |= ofPreProcess;
    pre->Options &= uint16_t(~ofSelectable);
    post->Options &= uint16_t(~ofSelectable);
    g->SetCurrent(focused, TSelectMode::normalSelect);
    log.clear();
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbF2;
    g->HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:k", "focused:k", "post:k"}));
    // A view that clears the event in an earlier phase keeps it from the rest.
    log.clear();
    pre->AnswerKey = kbF3;
    e.What = evKeyDown;
    e.KeyCode = kbF3;
    g->HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:k"}));
    // Disabled views get no focused events.
    log.clear();
    focused->SetState(sfDisabled, true);
    e.What = evKeyDown;
    e.KeyCode = kbF2;
    g->HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:k", "post:k"}));
    delete g;
}

TEST_F(Events, MouseEventsGoToTheViewUnderTheMouse) {
    auto* g = new TGroup(TRect(0, 0, 20, 10));
    app.DeskTop->Insert(g);  // desktop at screen row 1
    TProbe* a = Probe(g, 1, "a");
    TProbe* b = Probe(g, 2, "b");
    EXPECT_EQ(g->Current, b);
    TEvent e;
    e.What = evMouseDown;
    e.Where = {3, 2};  // screen row 2 = group row 1 = a
    g->HandleEvent(e);
    EXPECT_EQ(g->Current, a);
    EXPECT_TRUE(a->GetState(sfSelected));
    EXPECT_FALSE(b->GetState(sfSelected));
}

TEST_F(Events, ExecViewRunsANestedLoopUntilEndModal) {
    auto* d = new TDialog(TRect(10, 3, 40, 12), "Modal");
    TProbe* p = Probe(d, 1, "p");
    p->EndCommand = 300;
    TView* before = app.DeskTop->Current;
    app.Key(kbF2);     // handled inside the dialog
    app.Command(300);  // p ends the run with cmYes
    // The dialog's window commands change the command set: the views hear
    // of it (b52) before the first key.
    uint16_t result = app.DeskTop->ExecView(d);
    EXPECT_EQ(result, cmYes);
    EXPECT_EQ(log, (std::vector<std::string>{"p+focus", "p:b52", "p:k", "p:c300", "p-focus"}));
    EXPECT_FALSE(app.RanDry);
    EXPECT_FALSE(d->GetState(sfModal));
    EXPECT_EQ(d->Owner, nullptr);  // taken out again after the run
    EXPECT_EQ(app.DeskTop->Current, before);
    EXPECT_EQ(TView::TheTopView, nullptr);
    delete d;
}

// Runs a second dialog modally when it sees command 301.
class TOpener : public TView {
public:
    TOpener(TGroup* host, std::vector<std::string>& log)
        : TView(TRect(1, 1, 5, 2)), Host(host), Log(log) {
        Options |= ofPostProcess;  // not the current view: sees commands after it
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evCommand && e.Command == 301) {
            ClearEvent(e);
            auto* inner = new TDialog(TRect(20, 5, 50, 12), "Inner");
            auto* p = new TProbe(TRect(1, 1, 10, 2), "inner", Log);
            inner->Insert(p);
            Inner = Host->ExecView(inner);
            InnerTopWhileRunning = p->TopAtKey == inner;
            delete inner;
        }
    }
    TGroup* Host;
    std::vector<std::string>& Log;
    uint16_t Inner = 0;
    bool InnerTopWhileRunning = false;
};

TEST_F(Events, ModalRunsNest) {
    auto* outer = new TDialog(TRect(10, 3, 60, 15), "Outer");
    TProbe* p = Probe(outer, 1, "outer");
    auto* opener = new TOpener(app.DeskTop, log);
    outer->Insert(opener);
    app.Command(301);   // opens the inner dialog
    app.Key(kbF2);      // reaches the inner dialog's view
    app.Key(kbEsc);     // ends the inner run only
    app.Key(kbF3);      // back in the outer dialog
    app.Command(cmOK);  // ends the outer run
    EXPECT_EQ(app.DeskTop->ExecView(outer), cmOK);
    EXPECT_EQ(opener->Inner, cmCancel);
    EXPECT_TRUE(opener->InnerTopWhileRunning);
    EXPECT_FALSE(app.RanDry);
    EXPECT_NE(std::find(log.begin(), log.end(), "inner:k"), log.end());
    EXPECT_EQ(p->TopAtKey, outer);  // F3 went to the outer dialog
    delete outer;
}

TEST_F(Events, DialogKeysEscEnterAndValid) {
    struct Case {
        const char* name;
        uint16_t key;
        uint16_t refuse;  // the probe's Valid refuses this command
        uint16_t expect;
    } cases[] = {
        {"Esc cancels", kbEsc, 0xFFFF, cmCancel},
        {"Esc cancels without asking the views", kbEsc, cmCancel, cmCancel},
    };
    for (const Case& c : cases) {
        auto* d = new TDialog(TRect(10, 3, 40, 12), "D");
        TProbe* p = Probe(d, 1, "p");
        p->Refuse = c.refuse;
        app.Key(c.key);
        EXPECT_EQ(app.DeskTop->ExecView(d), c.expect) << c.name;
        EXPECT_FALSE(app.RanDry) << c.name;
        delete d;
    }
    // cmOK is refused while a view is not valid: the run goes on until Esc.
    auto* d = new TDialog(TRect(10, 3, 40, 12), "D");
    TProbe* p = Probe(d, 1, "p");
    p->Refuse = cmOK;
    app.Command(cmOK);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_TRUE(app.ScriptDone());
    EXPECT_FALSE(app.RanDry);
    // Enter broadcasts cmDefault, which the default button answers.
    log.clear();
    p->AnswerCommand = cmDefault;
    p->EndCommand = 0xFFFF;
    app.Key(kbEnter);
    app.Key(kbEsc);
    app.DeskTop->ExecView(d);
    EXPECT_NE(std::find(log.begin(), log.end(), "p:b14"), log.end());
    delete d;
}

TEST_F(Events, EscOnAModalWindowCloseIconGivesCancel) {
    auto* d = new TDialog(TRect(10, 3, 40, 12), "D");
    app.DeskTop->Insert(d);
    // Screen row of the dialog's top line: desktop row 3 = screen row 4.
    app.Click(10 + TFrame::closeIconX + 1, 4);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(d->Owner, app.DeskTop);  // it had an owner: it stays
}

TEST_F(Events, CommandSetsAndTheirBroadcast) {
    EXPECT_TRUE(TView::CommandEnabled(cmQuit));
    EXPECT_FALSE(TView::CommandEnabled(cmZoom));  // no window yet
    EXPECT_TRUE(TView::CommandEnabled(300));      // beyond 255: always
    TCommandSet s;
    s += 150;
    s += 255;
    TView::DisableCommands(s);
    EXPECT_FALSE(TView::CommandEnabled(150));
    EXPECT_FALSE(TView::CommandEnabled(255));
    TCommandSet saved = TView::GetCommands();
    TCommandSet none;
    TView::SetCommands(none);
    EXPECT_FALSE(TView::CommandEnabled(cmQuit));
    TView::SetCommands(saved);
    EXPECT_TRUE(TView::CommandEnabled(cmQuit));
    EXPECT_FALSE(TView::CommandEnabled(150));
    TView::EnableCommands(s);
    EXPECT_TRUE(TView::CommandEnabled(150));

    // A selected window enables the window commands its flags allow.
    auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 1);
    w->Flags = wfMove | wfZoom;
    app.DeskTop->Insert(w);
    EXPECT_TRUE(TView::CommandEnabled(cmZoom));
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
    EXPECT_FALSE(TView::CommandEnabled(cmClose));

    // Views hear of a change before the next event is handled.
    auto* listener = new TProbe(TRect(0, 0, 1, 1), "l", log);
    app.Insert(listener);
    log.clear();
    TView::DisableCommand(160);
    app.Key(kbF2);
    TEvent e;
    app.GetEvent(e);
    EXPECT_EQ(e.KeyCode, kbF2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "l:b52"), 1);
    app.Key(kbF2);
    app.GetEvent(e);  // no change since: no second broadcast
    EXPECT_EQ(std::count(log.begin(), log.end(), "l:b52"), 1);
}

TEST_F(Events, QuitEndsRun) {
    app.Command(cmQuit);
    app.Run();
    EXPECT_FALSE(app.RanDry);
}

}  // namespace
