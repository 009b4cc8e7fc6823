#include "kestrel/plain_copy.h"

#include <memory>

#include "kestrel/commands.h"
#include "kestrel/control_order.h"
#include "kestrel/design_control.h"
#include "kestrel/proto_dialog.h"
#include "tv/dialog.h"

namespace {

// The view a control answered a copy broadcast with, taken over: a fresh
// view that no group owns yet. Anything else (the control itself, left in InfoPtr by
// ClearEvent) is no copy and would be taken out of the design.
std::unique_ptr<TView> FreshCopy(void* answer) {
    auto* v = static_cast<TView*>(answer);
    return std::unique_ptr<TView>(v != nullptr && v->Owner == nullptr ? v : nullptr);
}

// Inserts the copies of the attached views of control as long as one
// answers. Each attached view answers once after cmResetCopied, so there are
// at most as many answers as the design has views; the bound keeps a view
// that answers every time from hanging the writer.
void CopyAttached(TProtoDialog& design, TView* control, TView* copy, TDialog& plain) {
    Message(&design, evBroadcast, cmResetCopied, nullptr);
    TCopyPair pair{control, copy};
    for (size_t answers = ControlsInOrder(design).size(); answers > 0; --answers) {
        std::unique_ptr<TView> attached =
            FreshCopy(Message(&design, evBroadcast, cmCopyAttached, &pair));
        if (attached == nullptr)
            break;
        plain.Insert(attached.release());
    }
}

}  // namespace

std::unique_ptr<TDialog> MakePlainCopy(TProtoDialog& design) {
    auto plain = std::make_unique<TDialog>(design.DesignedBounds(), design.Title);
    // Each copy goes in front of the ones before, so the plain dialog keeps
    // the design's order (and with it the tab order).
    for (TView* v : ControlsInOrder(design)) {
        std::unique_ptr<TView> fresh = FreshCopy(Message(&design, evBroadcast, cmMakeCopy, v));
        if (fresh == nullptr)
            continue;  // an attached view, or a view that makes no copy
        TView* copy = fresh.release();
        plain->Insert(copy);
        CopyAttached(design, v, copy, *plain);
    }
    plain->SelectNext(false);
    return plain;
}
