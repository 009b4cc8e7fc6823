/*
 * Gives controls in the designer their shared behaviour: it swaps their masks, answers the
 * designer's messages and puts new controls into the dialog being designed. TakeDesignMasks saves
 * the view's real masks and lays the design ones on top; BeginStore can put the real ones back for
 * a store, and EndStore lays the design ones on again, so the two calls belong in pairs.
 * AddControl runs the property dialog first and inserts the control only once that is accepted.
 */
#include "kestrel/design_control.h"

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "tv/view.h"

TDesignControl::TDesignControl(TView& self, TDesignForm form)
    : TAttachable(self), Self(self), Form(form) {}

void TDesignControl::WriteCode(TSourceFile&) {}

std::unique_ptr<TView> TDesignControl::MakeCopy() const {
    return nullptr;
}

const TView* TDesignControl::WritesAfter() const {
    return nullptr;
}

std::unique_ptr<TView> TDesignControl::CopyAttached(const TCopyPair&) {
    return nullptr;
}

void TDesignControl::ResetCopied() {}

// Call it once per set of real masks: a second call would save the design masks as the real ones.
void TDesignControl::TakeDesignMasks() {
    SavedEventMask = Self.EventMask;
    SavedOptions = Self.Options;
    EndStore();
}

void TDesignControl::BeginStore() {
    if (!Form.StoresPlainMasks)
        return;
    Self.Options = SavedOptions;
    Self.EventMask = SavedEventMask;
}

void TDesignControl::EndStore() {
    Self.EventMask |= evBroadcast;
    if (Form.Passive)
        Self.Options |= ofSelectable;
}

void TPropertyControl::Edit() {
    if (RunDialog()) {
        // Hidden while Apply runs, as Apply may change the size and the old area must be
        // uncovered.
        Self.Hide();
        Apply();
        Self.Show();
        Self.DrawView();
        Self.Select();
    }
    MarkDesignModified();
}

void TDesignControl::DesignMessage(TEvent& event) {
    switch (event.Command) {
        case cmEditSelected:
            if (Self.GetState(sfSelected)) {
                Edit();
                Self.ClearEvent(event);
            }
            break;
        case cmMakeCopy:
            if (!Form.Attached && event.InfoPtr == &Self) {
                // ClearEvent puts the view itself into InfoPtr, so the copy has to be stored after
                // it.
                Self.ClearEvent(event);
                event.InfoPtr = MakeCopy().release();  // the sender's now
            }
            break;
        case cmTryStart:
            if (Form.Passive)
                Self.Options &= uint16_t(~ofSelectable);
            break;
        case cmTryEnd:
            if (Form.Passive)
                Self.Options |= ofSelectable;
            break;
        case cmFindAttached:
            // The sender passes a view in InfoPtr; a cleared event tells it that something is
            // attached to that view.
            if (const auto* a = dynamic_cast<const TAttachment*>(this);
                a != nullptr && event.InfoPtr != nullptr && a->AttachedTo() == event.InfoPtr)
                Self.ClearEvent(event);
            break;
        case cmCopyAttached:
            if (event.InfoPtr != nullptr) {
                if (std::unique_ptr<TView> copy = CopyAttached(*InfoAs<const TCopyPair>(event))) {
                    Self.ClearEvent(event);
                    event.InfoPtr = copy.release();  // the sender's now
                }
            }
            break;
        case cmResetCopied:
            ResetCopied();
            break;
        default:
            break;
    }
}

// On false nothing was inserted and v still belongs to the caller.
bool InsertIntoDesign(TView& v) {
    TProtoDialog* d = Design().ProtoDialog();
    if (d == nullptr)
        return false;
    TView* selected = d->Current;
    d->Insert(&v);
    // Insert can make the new view current; the earlier selection is put back.
    if (d->Current != selected)
        d->SetCurrent(selected, TSelectMode::normalSelect);
    return true;
}

TView* AddControl(std::unique_ptr<TPropertyControl> c) {
    // RunDialog comes last, so no dialog opens when there is nowhere to insert; a refused control
    // is freed here.
    if (c == nullptr || Design().ProtoDialog() == nullptr || !c->RunDialog())
        return nullptr;
    c->Apply();
    TDesignControl* control = c.release();
    TView& view = control->View();
    InsertIntoDesign(view);
    view.SetState(sfActive, true);
    MarkDesignModified();
    return &view;
}
