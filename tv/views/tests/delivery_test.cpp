// Subviews that delete or insert views while their group passes an event
// round: deleted views are never reached again (the sanitizer build checks
// that no freed view is touched), inserted ones wait for the next event.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "script_app.h"

namespace {

constexpr uint16_t cmPing = 400;
constexpr uint16_t cmNested = 401;

// Logs what reaches it and then runs its reaction, if any.
class TActor : public TView {
public:
    TActor(int y, std::string name, std::vector<std::string>& log)
        : TView(TRect(0, y, 10, y + 1)), Name(std::move(name)), Log(log) {
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && (e.Command == cmReceivedFocus || e.Command == cmReleasedFocus))
            return;
        std::string what = e.What == evBroadcast    ? "b"
                           : e.What == evKeyDown    ? "k"
                           : e.What == evPaste      ? "p"
                           : e.What == evMouseWheel ? "w"
                                                    : "m";
        if (Owner != nullptr && e.What == evKeyDown)
            what += Owner->Phase == TPhase::phPreProcess ? "<"
                    : Owner->Phase == TPhase::phFocused  ? "="
                                                         : ">";
        Log.push_back(Name + ":" + what);
        // A copy runs, since the reaction may destroy this view (and with it
        // React) or replace React: nothing may follow.
        if (auto react = React)
            react(e);
    }
    std::string Name;
    std::vector<std::string>& Log;
    std::function<void(TEvent&)> React;
};

class Delivery : public ::testing::Test {
public:
    TScriptApp app;
    std::vector<std::string> log;
    TGroup* group = nullptr;
    std::map<std::string, TActor*> views;

    // A group on the desktop with the named views, front to back.
    void Build(const std::vector<std::string>& names) {
        group = new TGroup(TRect(0, 0, 40, 10));
        for (size_t i = names.size(); i-- > 0;) {
            auto* v = new TActor(int(i), names[i], log);
            views[names[i]] = v;
            group->Insert(v);
        }
        app.DeskTop->Insert(group);
    }
    void Send(uint16_t what, uint16_t codeOrCommand = cmPing, TPoint where = {}) {
        TEvent e;
        e.What = what;
        if (what == evKeyDown || what == evPaste)
            e.KeyCode = codeOrCommand;
        else
            e.Command = codeOrCommand;
        e.Where = where;
        e.InfoPtr = nullptr;
        group->HandleEvent(e);
    }
    void Destroy(const std::string& name) {
        delete views[name];
        views.erase(name);
    }
};

}  // namespace

TEST_F(Delivery, ABroadcastSkipsViewsDeletedOnTheWayAndNotViewsInserted) {
    struct Case {
        const char* name;
        std::function<void(Delivery&)> arrange;  // gives a's reaction
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"a deletes b, which is not reached yet",
         [](Delivery& f) { f.views["a"]->React = [&f](TEvent&) { f.Destroy("b"); }; },
         {"a:b", "c:b"}},
        {"a deletes itself and c",
         [](Delivery& f) {
             f.views["a"]->React = [&f](TEvent&) {
                 f.Destroy("c");
                 f.Destroy("a");
             };
         },
         {"a:b", "b:b"}},
        {"b deletes a, which was reached already",
         [](Delivery& f) { f.views["b"]->React = [&f](TEvent&) { f.Destroy("a"); }; },
         {"a:b", "b:b", "c:b"}},
        {"a deletes every other view",
         [](Delivery& f) {
             f.views["a"]->React = [&f](TEvent&) {
                 f.Destroy("b");
                 f.Destroy("c");
             };
         },
         {"a:b"}},
        {"a inserts a view in front and one at the back",
         [](Delivery& f) {
             f.views["a"]->React = [&f](TEvent&) {
                 f.group->Insert(new TActor(5, "front", f.log));
                 f.group->InsertBefore(new TActor(6, "back", f.log), nullptr);
                 f.views["a"]->React = nullptr;
             };
         },
         {"a:b", "b:b", "c:b"}},
        {"a moves c to the front",
         [](Delivery& f) { f.views["a"]->React = [&f](TEvent&) { f.views["c"]->MakeFirst(); }; },
         {"a:b", "b:b", "c:b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        views.clear();
        Build({"a", "b", "c"});
        c.arrange(*this);
        Send(evBroadcast);
        EXPECT_EQ(log, c.expect);
        // The next broadcast reaches exactly the views there are now.
        log.clear();
        for (auto& [name, v] : views) v->React = nullptr;
        Send(evBroadcast);
        EXPECT_EQ(int(log.size()), group->Count());
        delete group;
    }
}

TEST_F(Delivery, PhasedDeliveryOfAKeySurvivesDeletionsInEachPhase) {
    struct Case {
        const char* name;
        const char* actor;   // the view that reacts
        const char* victim;  // the view it destroys
        std::vector<std::string> expect;
    };
    // Front to back: pre (pre-process), cur (the current view), post1 and
    // post2 (post-process).
    const Case cases[] = {
        {"pre-process deletes the current view", "pre", "cur", {"pre:k<", "post1:k>", "post2:k>"}},
        {"pre-process deletes a post-process view",
         "pre",
         "post2",
         {"pre:k<", "cur:k=", "post1:k>"}},
        {"the current view deletes a post-process view",
         "cur",
         "post1",
         {"pre:k<", "cur:k=", "post2:k>"}},
        {"post-process deletes the next post-process view",
         "post1",
         "post2",
         {"pre:k<", "cur:k=", "post1:k>"}},
        {"the current view deletes itself",
         "cur",
         "cur",
         {"pre:k<", "cur:k=", "post1:k>", "post2:k>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        views.clear();
        Build({"pre", "cur", "post1", "post2"});
        views["pre"]->Options |= ofPreProcess;
        views["post1"]->Options |= ofPostProcess;
        views["post2"]->Options |= ofPostProcess;
        views["cur"]->Options |= ofSelectable;
        views["cur"]->Select();
        ASSERT_EQ(group->Current, views["cur"]);
        std::string victim = c.victim;
        views[c.actor]->React = [this, victim](TEvent&) { Destroy(victim); };
        Send(evKeyDown, kbF2);
        EXPECT_EQ(log, c.expect);
        EXPECT_EQ(group->Phase, TPhase::phFocused);
        delete group;
    }
}

TEST_F(Delivery, PasteGoesToTheCurrentViewAloneAndTheWheelToTheViewUnderTheMouse) {
    Build({"pre", "cur", "post"});
    views["pre"]->Options |= ofPreProcess;
    views["post"]->Options |= ofPostProcess;
    views["cur"]->Options |= ofSelectable;
    views["cur"]->Select();
    // No view asked for either event in its EventMask (stored in streams,
    // older than both): they arrive all the same.
    Send(evPaste, 'x');
    EXPECT_EQ(log, (std::vector<std::string>{"cur:p"}));
    log.clear();
    TEvent e;
    e.What = evMouseWheel;
    e.Where = {3, 3};  // on "post" (the desktop starts on the second row)
    e.Wheel = 1;
    group->HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"post:w"}));
    EXPECT_EQ(group->Current, views["cur"]);
    // A disabled current view gets no paste.
    log.clear();
    views["cur"]->State |= sfDisabled;
    Send(evPaste, 'x');
    EXPECT_TRUE(log.empty());
    delete group;
}

TEST_F(Delivery, AnEventSentToTheGroupDuringAPhaseKeepsThatPhase) {
    Build({"pre", "plain", "post"});
    views["pre"]->Options |= ofPreProcess;
    views["post"]->Options |= ofPostProcess;
    // The pre-process view broadcasts to its group and lets the key go on:
    // the key still reaches only the pre- and post-process views, each in its
    // own phase.
    views["pre"]->React = [this](TEvent& e) {
        if (e.What == evKeyDown)
            Message(group, evBroadcast, cmNested, nullptr);
    };
    Send(evKeyDown, kbF2);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:k<", "pre:b", "plain:b", "post:b", "post:k>"}));
    delete group;
}

TEST_F(Delivery, AViewUnderTheMouseDeletesASiblingOrItsGroup) {
    // The view under the mouse deletes the view behind it.
    Build({"a", "b"});
    views["a"]->React = [this](TEvent&) { Destroy("b"); };
    TPoint onA = group->MakeGlobal(views["a"]->Origin);
    Send(evMouseDown, 0, onA);
    EXPECT_EQ(log, (std::vector<std::string>{"a:m"}));
    EXPECT_EQ(group->Count(), 1);
    delete group;

    // A view that destroys its own group in the middle of a broadcast that
    // its group's owner is passing round: the owner goes on with the views
    // behind the group.
    log.clear();
    views.clear();
    Build({"x", "y"});
    auto* behind = new TActor(20, "behind", log);
    app.DeskTop->InsertBefore(behind, nullptr);
    TGroup* doomed = group;
    views["x"]->React = [doomed](TEvent&) { delete doomed; };
    Message(app.DeskTop, evBroadcast, cmPing, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"x:b", "behind:b"}));
    EXPECT_EQ(app.DeskTop->IndexOf(doomed), 0);
}

TEST_F(Delivery, ForEachMayDeleteViewsItHasNotReached) {
    Build({"a", "b", "c"});
    std::vector<std::string> reached;
    group->ForEach([&](TView* v) {
        auto* actor = static_cast<TActor*>(v);
        reached.push_back(actor->Name);
        if (actor->Name == "a")
            Destroy("c");
    });
    EXPECT_EQ(reached, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(group->Count(), 2);
    delete group;
}
