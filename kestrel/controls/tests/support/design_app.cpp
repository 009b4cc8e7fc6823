/*
 * Runs the design surface inside an application on a fake terminal. Construction clears the global
 * design state, creates the views and then builds the surface on the desktop; destruction clears
 * the state again for the next test. Commands arrive in HandleEvent, which records them and calls
 * the design handlers or the function stored by PostAction.
 */
#include "design_app.h"

#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_modes.h"
#include "kestrel/design_state.h"
#include "kestrel/design_surface.h"
#include "kestrel/field_names.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/workbench_app.h"

void ResetDesignState() {
    TryMode = false;
    OrderMode = false;
    GrabbedView = nullptr;
    GrabOffset = {0, 0};
    OrderAnchor = nullptr;
    DesignModified = false;
    FieldCounter = 0;
}

TDesignTestApp::TDesignTestApp(FakeTerminal& term) : TStepApp(term) {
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
    return NewWorkbenchStatusLine(r);
}

void TDesignTestApp::HandleEvent(TEvent& event) {
    // The base class goes first; a command it clears is no longer evCommand and is not recorded.
    TApplication::HandleEvent(event);
    if (event.What != evCommand)
        return;
    Received.push_back(event.Command);
    switch (event.Command) {
        case cmTestAction: {
            ClearEvent(event);
            // Moved out before the call, so that the action can post another one without replacing
            // the function that is running.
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

void TDesignTestApp::PostAction(std::function<void()> action) {
    // There is one slot: posting again before the action has run replaces it.
    Action = std::move(action);
    Post(cmTestAction);
}

std::string RowAt(const FakeTerminal& t, int y, int x, int count) {
    // One byte is one cell in code page 437, so columns serve as string positions. The result is
    // shorter than count at the row's end.
    return t.Row(y).substr(size_t(x), size_t(count));
}
