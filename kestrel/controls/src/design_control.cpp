#include "kestrel/design_control.h"

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "tv/view.h"

TDesignControl::TDesignControl(TView& self, TDesignForm form) : Self(self), Form(form) {}

bool TDesignControl::IsAttachedTo(const TView*) const {
    return false;
}

const TView* TDesignControl::WritesAfter() const {
    return nullptr;
}

TView* TDesignControl::CopyAttached(const TCopyPair&) {
    return nullptr;
}

void TDesignControl::ResetCopied() {}

void TDesignControl::AttachedGone(const TView*) {}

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

void TDesignControl::Edit() {
    if (RunDialog()) {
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
                Self.ClearEvent(event);
                event.InfoPtr = MakeCopy();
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
            if (event.InfoPtr != nullptr && IsAttachedTo(InfoAs<const TView>(event)))
                Self.ClearEvent(event);
            break;
        case cmCopyAttached:
            if (event.InfoPtr != nullptr) {
                if (TView* copy = CopyAttached(*InfoAs<const TCopyPair>(event))) {
                    Self.ClearEvent(event);
                    event.InfoPtr = copy;
                }
            }
            break;
        case cmResetCopied:
            ResetCopied();
            break;
        case cmScrollBarGone:
            if (event.InfoPtr != nullptr)
                AttachedGone(InfoAs<const TView>(event));
            break;
        default:
            break;
    }
}

bool InsertIntoDesign(TView& v) {
    TProtoDialog* d = Design().ProtoDialog;
    if (d == nullptr)
        return false;
    TView* selected = d->Current;
    d->Insert(&v);
    if (d->Current != selected)
        d->SetCurrent(selected, TSelectMode::normalSelect);
    return true;
}

TView* AddControl(std::unique_ptr<TDesignControl> c) {
    if (c == nullptr || Design().ProtoDialog == nullptr || !c->RunDialog())
        return nullptr;
    c->Apply();
    TDesignControl* control = c.release();
    TView& view = control->View();
    InsertIntoDesign(view);
    view.SetState(sfActive, true);
    MarkDesignModified();
    return &view;
}
