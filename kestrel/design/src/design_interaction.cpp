// TProtoDialog.HandleEvent: picking, dragging, arrow-key moves, Tab walking
// and ordering mode on the dialog under design. Outside a trial, the controls
// never see mouse presses: the dialog takes them.
#include "kestrel/design_interaction.h"

#include "kestrel/commands.h"
#include "kestrel/control_order.h"
#include "kestrel/design_modes.h"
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
    if (c == OrderAnchor || OrderAnchor == nullptr || OrderAnchor->Owner != &d)
        return false;
    d.Delete(c);
    d.InsertBefore(c, OrderAnchor);
    OrderAnchor = c;
    DesignModified = true;
    c->Select();
    return true;
}

void StartOrdering(TProtoDialog& d) {
    OrderMode = true;
    d.HelpCtx = hcOrderMode;
    MessageBox("Entering ordering mode, F8 to exit", mfInformation | mfOKButton);
    OrderAnchor = d.Background;
    SavedCommands = TView::GetCommands();
    TCommandSet only;
    only += cmHelp;
    only += cmInertButton;
    only += cmOrder;
    TView::SetCommands(only);
}

void StopOrdering(TProtoDialog& d) {
    OrderMode = false;
    d.HelpCtx = hcNoContext;
    GrabbedView = nullptr;
    TView::SetCommands(SavedCommands);
    MessageBox("Exiting ordering mode", mfInformation | mfOKButton);
}

void MoveByArrow(TProtoDialog& d, TView* c, TPoint delta) {
    TPoint to{int16_t(c->Origin.X + delta.X), int16_t(c->Origin.Y + delta.Y)};
    if (!InsideInterior(to, d.Size))
        return;  // a step that would leave the interior is refused whole
    c->MoveTo(to.X, to.Y);
    DesignModified = true;
}

// Tab walks toward the front of the ring (the next control of the control
// order), Shift-Tab toward the back; both wrap around the controls.
void WalkControls(TProtoDialog& d, TView* c, bool forwards) {
    TView* to;
    if (forwards) {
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
            if (!OrderMode)
                return false;
            if (c == nullptr)
                return true;
            return PlaceControl(d, c);
        default:
            return false;
    }
}

}  // namespace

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
    if (TryMode) {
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
            GrabbedView = HitControl(*this, event.Where);
            if (GrabbedView != nullptr) {
                GrabOffset = GrabbedView->MakeLocal(event.Where);
                GrabbedView->Select();
                if (OrderMode)
                    PlaceControl(*this, GrabbedView);
                ClearEvent(event);
                return;
            }
            break;
        case evMouseAuto:
            if (GrabbedView != nullptr && !OrderMode) {
                TPoint p = MakeLocal(event.Where);
                GrabbedView->MoveTo(p.X - GrabOffset.X, p.Y - GrabOffset.Y);
                DesignModified = true;
                ClearEvent(event);
                return;
            }
            break;
        case evMouseUp:
            if (GrabbedView != nullptr && !OrderMode) {
                GrabbedView = nullptr;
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
        case evCommand:
            if (event.Command == cmOrder) {
                if (OrderMode)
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
