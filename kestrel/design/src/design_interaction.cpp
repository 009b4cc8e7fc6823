// TProtoDialog.HandleEvent: picking, dragging, arrow-key moves, Tab walking
// and ordering mode on the dialog under design. Outside a trial, the controls
// never see mouse presses: the dialog takes them.
#include "kestrel/design_interaction.h"

#include "kestrel/commands.h"
#include "kestrel/control_order.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/drivers.h"
#include "tv/msgbox.h"

namespace {

constexpr uint8_t scRight = 0x4D, scLeft = 0x4B, scUp = 0x48, scDown = 0x50;

// The frontmost control under the pointer (frame and background excluded).
TView* HitControl(TProtoDialog& d, TPoint where) {
    return d.FirstThat(
        [&](TView* v) { return v != d.Frame && v != d.Background && v->MouseInView(where); });
}

// Places c directly in front of the anchor; false when c is the anchor.
bool PlaceControl(TProtoDialog& d, TView* c) {
    TDesignState& state = Design();
    TView* anchor = state.OrderAnchor();
    if (c == anchor || anchor == nullptr || anchor->Owner != &d)
        return false;
    d.Delete(c);
    d.InsertBefore(c, state.OrderAnchor());
    state.SetOrderAnchor(c);
    MarkDesignModified();
    c->Select();
    return true;
}

void StartOrdering(TProtoDialog& d) {
    TDesignState& state = Design();
    state.EnterOrderMode();
    d.HelpCtx = hcOrderMode;
    MessageBox("Entering ordering mode, F8 to exit", mfInformation | mfOKButton);
    state.SetOrderAnchor(d.Background);
    state.SaveCommands(TView::GetCommands());
    TCommandSet only;
    only += cmHelp;
    only += cmInertButton;
    only += cmOrder;
    TView::SetCommands(only);
}

void StopOrdering(TProtoDialog& d) {
    TDesignState& state = Design();
    state.LeaveOrderMode();
    d.HelpCtx = hcNoContext;
    state.ReleaseView();
    TView::SetCommands(state.SavedCommands());
    MessageBox("Exiting ordering mode", mfInformation | mfOKButton);
}

void MoveByArrow(TProtoDialog& d, TView* c, TPoint delta) {
    TPoint to{int16_t(c->Origin.X + delta.X), int16_t(c->Origin.Y + delta.Y)};
    if (!InsideInterior(to, d.Size))
        return;  // a step that would leave the interior is refused whole
    c->MoveTo(to.X, to.Y);
    MarkDesignModified();
}

// Tab walks toward the front of the ring (the next control of the control
// order), Shift-Tab toward the back; both wrap around the controls.
void WalkControls(TProtoDialog& d, TView* c, bool forwards) {
    TView* to;
    if (forwards) {
        // PrevView is null at the frontmost control, so Tab then goes on from the one next to the
        // background.
        to = c->PrevView();
        if (to == nullptr)
            to = FirstControl(d);
    } else {
        to = c->NextView();
        if (to == nullptr || to == d.Background || to == d.Frame)
            to = d.First();
    }
    if (to != nullptr)
        to->Select();
}

// The design-time keys; true when the key was consumed.
bool HandleDesignKey(TProtoDialog& d, TEvent& event) {
    TView* c = SelectedControl(d);
    TPoint delta;
    if (ArrowStep(event.ScanCode, (GetShiftState() & (kbLeftShift | kbRightShift)) != 0, delta)) {
        if (c == nullptr)
            return false;
        MoveByArrow(d, c, delta);
        return true;
    }
    switch (event.KeyCode) {
        case kbTab:
        case kbShiftTab:
            if (c != nullptr)
                WalkControls(d, c, event.KeyCode == kbTab);
            return true;
        case kbEnter:
            if (!Design().OrderMode())
                return false;
            if (c == nullptr)
                return true;
            return PlaceControl(d, c);
        default:
            return false;
    }
}

}  // namespace

// Turns an arrow's scan code into a step of 1 column or row, or with Shift 4 columns or 2 rows,
// since (4 + 1) / 2 is 2. Other keys return false and leave delta alone.
bool ArrowStep(uint8_t scanCode, bool shifted, TPoint& delta) {
    int s = shifted ? 4 : 1;
    int rows = (s + 1) / 2;
    switch (scanCode) {
        case scRight:
            delta = {int16_t(s), 0};
            return true;
        case scLeft:
            delta = {int16_t(-s), 0};
            return true;
        case scUp:
            delta = {0, int16_t(-rows)};
            return true;
        case scDown:
            delta = {0, int16_t(rows)};
            return true;
        default:
            return false;
    }
}

// Keeps a control's top left corner off the dialog's border: with a width of 40, X may be 1 to 38,
// so a step of 4 from 37 to 41 is refused.
bool InsideInterior(TPoint p, TPoint size) {
    return p.X >= 1 && p.X <= size.X - 2 && p.Y >= 1 && p.Y <= size.Y - 2;
}

TView* SelectedControl(TProtoDialog& d) {
    TView* c = d.Current;
    if (c == nullptr || c == d.Frame || c == d.Background)
        return nullptr;
    return c;
}

void TProtoDialog::HandleEvent(TEvent& event) {
    // A dialog without a design state (read by a stream test or the fuzz
    // target, or going away after the state) is a plain dialog.
    if (!HaveDesign()) {
        TDialog::HandleEvent(event);
        return;
    }
    TDesignState& state = Design();
    if (state.TryMode()) {
        if (event.What == evCommand && event.Command == cmTry) {
            EndModal(cmTry);
            ClearEvent(event);
            return;
        }
        TDialog::HandleEvent(event);
        return;
    }
    switch (event.What) {
        case evMouseDown:
            state.GrabView(HitControl(*this, event.Where), event.Where);
            if (state.GrabbedView() != nullptr) {
                state.GrabbedView()->Select();
                if (state.OrderMode())
                    PlaceControl(*this, state.GrabbedView());
                ClearEvent(event);
                return;
            }
            break;
        case evMouseAuto:
            if (state.GrabbedView() != nullptr && !state.OrderMode()) {
                TPoint p = MakeLocal(event.Where);
                TPoint offset = state.GrabOffset();
                state.GrabbedView()->MoveTo(p.X - offset.X, p.Y - offset.Y);
                MarkDesignModified();
                ClearEvent(event);
                return;
            }
            break;
        case evMouseUp:
            if (state.GrabbedView() != nullptr && !state.OrderMode()) {
                state.ReleaseView();
                ClearEvent(event);
                return;
            }
            break;
        case evKeyDown:
            if (HandleDesignKey(*this, event)) {
                ClearEvent(event);
                return;
            }
            break;
        case evPaste:
        case evMouseWheel:
            // While designing, the controls are laid out, not used: pasted
            // text and the wheel reach them in Try mode only.
            ClearEvent(event);
            return;
        case evCommand:
            if (event.Command == cmOrder) {
                if (state.OrderMode())
                    StopOrdering(*this);
                else
                    StartOrdering(*this);
                ClearEvent(event);
                return;
            }
            break;
        default:
            break;
    }
    TDialog::HandleEvent(event);
}
