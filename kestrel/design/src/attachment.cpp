/*
 * Links a control and its attached views from both ends, To in the attachment and an entry in the
 * control's Attached list, and tells the other end when one goes.
 */
#include "kestrel/attachment.h"

#include <algorithm>

TAttachable::~TAttachable() {
    // Each attachment forgets this control before it hears of it, so that
    // it detaches from nothing.
    std::vector<TAttachment*> attached = std::move(Attached);
    Attached.clear();
    for (TAttachment* a : attached) {
        a->To = nullptr;
        a->ControlGone();
    }
}

void TAttachable::AttachmentGone(const TView*) {}

TAttachment::~TAttachment() {
    Detach();
}

TView* TAttachment::AttachedTo() const {
    return To != nullptr ? &To->View() : nullptr;
}

void TAttachment::AttachTo(TAttachable* control) {
    if (control == To)
        return;
    Detach();
    if (control == nullptr)
        return;
    To = control;
    control->Attached.push_back(this);
}

void TAttachment::Detach() {
    TAttachable* control = To;
    if (control == nullptr)
        return;
    // Both ends are unlinked before AttachmentGone runs, so a Detach reached from there returns at
    // once.
    To = nullptr;
    std::erase(control->Attached, this);
    control->AttachmentGone(&AttachedSelf);
}
