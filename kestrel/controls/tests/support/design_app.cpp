#include "design_app.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_modes.h"
#include "kestrel/design_surface.h"
#include "kestrel/design_state.h"
#include "kestrel/design_surface.h"
#include "kestrel/field_names.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "tv/drivers.h"
#include "tv/status_line.h"

void ResetDesignState() {
    TryMode = false;
    OrderMode = false;
    GrabbedView = nullptr;
    GrabOffset = {0, 0};
    OrderAnchor = nullptr;
    DesignModified = false;
    FieldCounter = 0;
}

TDesignTestApp::TDesignTestApp(FakeTerminal& term) : Term(term) {
    ResetDesignState();
    InitViews();
    BuildDesignSurface(DeskTop);
    RepeatDelay = 1;
}

TDesignTestApp::~TDesignTestApp() {
    ProtoDialog = nullptr;
    ResetDesignState();
}

TProtoDialog* TDesignTestApp::Design() const {
    return ProtoDialog;
}

TStatusLineBase* TDesignTestApp::InitStatusLine(TRect r) {
    r.A.Y = int16_t(r.B.Y - 1);
    return new TStatusLine(
        r, NewStatusDef(
               0, 99,
               NewStatusKey(
                   "", kbF10, cmMenu,
                   NewStatusKey(
                       "~F1~ Help", kbF1, cmHelp,
                       NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                    NewStatusKey("~F7~ Edit selected", kbF7, cmEditSelected,
                                                 NewStatusKey("~F9~ Try", kbF9, cmTry,
                                                              NewStatusKey("~F8~ Change Order",
                                                                           kbF8, cmOrder)))))),
               NewStatusDef(200, 299,
                            NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                         NewStatusKey("~F9~ Exit Try Mode", kbF9, cmTry)),
                            NewStatusDef(100, 199,
                                         NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                                      NewStatusKey("~F8~ Exit Ordering Mode", kbF8,
                                                                   cmOrder))))));
}

void TDesignTestApp::Idle() {
    TApplication::Idle();
    if (!Term.InputEmpty() || Pending.What != evNothing)
        return;
    UpdateScreen();
    if (!Steps.empty()) {
        auto step = std::move(Steps.front());
        Steps.pop_front();
        step();
        return;
    }
    // Out of steps: close every modal view, then end the loop. A loop that
    // still wants input fails the test instead of hanging it.
    if (++DryIdles > 50) {
        ADD_FAILURE() << "the program kept waiting for input after the last step";
        std::abort();
    }
    if (TheTopView != nullptr && TheTopView != this)
        Term.PushKey(kbEsc);
    else
        EndModal(cmQuit);
}

void TDesignTestApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What != evCommand)
        return;
    Received.push_back(event.Command);
    switch (event.Command) {
        case cmTestAction: {
            ClearEvent(event);
            auto action = std::move(Action);
            if (action)
                action();
            return;
        }
        case cmTry:
            TryDesign();
            break;
        case cmDeleteSelected:
            DeleteSelected();
            break;
        case cmAddStaticText:
            TProtoStaticText::Init();
            break;
        default:
            return;
    }
    ClearEvent(event);
}

void TDesignTestApp::RunSteps(std::vector<std::function<void()>> steps) {
    Steps.assign(steps.begin(), steps.end());
    DryIdles = 0;
    Run();
    EXPECT_TRUE(Steps.empty()) << "steps left over";
}

void TDesignTestApp::Post(uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    e.InfoPtr = nullptr;
    PutEvent(e);
}

void TDesignTestApp::PostAction(std::function<void()> action) {
    Action = std::move(action);
    Post(cmTestAction);
}

std::string RowAt(const FakeTerminal& t, int y, int x, int count) {
    return t.Row(y).substr(size_t(x), size_t(count));
}
