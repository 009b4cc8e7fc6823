// Try: the dialog under design runs modally as the finished program would
// run it, at its designed size, without its background, with a close icon,
// and with the passive kinds of controls unselectable.
#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/program.h"

namespace {

// With nothing selected (a loaded design, or only new controls, which leave
// the selection as it was) the trial starts where SelectNext would wrap to
// from the back: on the first selectable control of the control order.
void SelectFirstSelectable(TProtoDialog& d) {
    if (d.Last == nullptr)
        return;
    TView* p = d.Last;
    do {
        p = p->Prev();
        if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) {
            p->Select();
            return;
        }
    } while (p != d.Last);
}

}  // namespace

void TryDesign() {
    TDesignState& state = Design();
    TProtoDialog* d = state.ProtoDialog();
    if (d == nullptr || state.TryMode() || TProgram::DeskTop == nullptr)
        return;
    bool wasZoomed = d->IsDesignZoomed();
    if (wasZoomed)
        d->Zoom();
    TView* background = d->Background;
    // The view behind the background (the frame), so that the background
    // goes back to the same place in the ring.
    TView* behind = background != nullptr ? background->NextView() : nullptr;
    TView* selected = SelectedControl(*d);
    if (background != nullptr)
        d->Delete(background);
    d->Flags = protoTryFlags;
    state.EnterTryMode();
    d->HelpCtx = hcTryMode;
    Message(d, evBroadcast, cmTryStart, nullptr);
    if (d->Current != nullptr)
        d->SelectNext(false);
    else
        SelectFirstSelectable(*d);
    // With nothing selectable to move to, the selection stays on a control
    // made unselectable above. A finished dialog never selects such a view,
    // so it gives up the selection, and with it any highlight its kind draws
    // while selected, until the trial ends.
    if (d->Current != nullptr && (d->Current->Options & ofSelectable) == 0)
        d->SetCurrent(nullptr, TSelectMode::normalSelect);
    d->Redraw();

    TProgram::DeskTop->ExecView(d);

    state.LeaveTryMode();
    d->HelpCtx = hcNoContext;
    if (background != nullptr)
        d->InsertBefore(background, behind);
    Message(d, evBroadcast, cmTryEnd, nullptr);
    if (selected != nullptr && selected->Owner == d)
        selected->Select();
    d->Flags = protoDesignFlags;
    d->SetState(sfSelected, true);
    if (wasZoomed)
        d->Zoom();
    d->Redraw();
}
