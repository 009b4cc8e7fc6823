/*
 * Keeps the window that is being designed: its stream form, its background, and the difference
 * between zooming and really changing its bounds. Loading rejects bad references through the
 * stream's status, and a drag marks the design modified only if the bounds differ at its end. Zoom
 * state is not stored as a flag but worked out from the current size and FullRect.
 */
#include "kestrel/proto_dialog.h"

#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/peer_links.h"
#include "kestrel/proto_background.h"
#include "kestrel/view_type_test.h"

namespace {
constexpr size_t maxTitleLen = 80;
}

TProtoDialog::TProtoDialog(const TRect& bounds, std::string_view title)
    : TDialog(bounds, title.substr(0, maxTitleLen)), FullRect(bounds) {}

TProtoDialog::TProtoDialog(TStream& S) : TDialog(S) {
    TView* bg = GetSubViewPtr(S);
    Background = dynamic_cast<TProtoBackground*>(bg);
    if (bg != nullptr && Background == nullptr)
        S.Error(stReadError, 0);  // the reference names a view that is no background
    // The designer's background is never selectable: one that is would take
    // the selection from the controls.
    if (Background != nullptr && (Background->Options & ofSelectable) != 0)
        S.Error(stReadError, 0);
    FullRect = S.ReadRect();
    // The subviews' references are all resolved by now.
    TViewTypeTest<TPeerLinked> peerLinked;
    // The walk stops at the first error, and one unresolved link is enough to refuse the whole
    // dialog.
    for (TView* v = First(); v != nullptr && S.Status == stOk; v = v->NextView()) {
        auto* linked = peerLinked.Cast(v);
        if (linked != nullptr && !linked->PeersResolved())
            S.Error(stReadError, 0);
    }
}

void TProtoDialog::Store(TStream& S) {
    TDialog::Store(S);
    PutSubViewPtr(S, Background);
    S.WriteRect(FullRect);
}

TProtoDialog::~TProtoDialog() {
    TViewTypeTest<TPeerLinked> peerLinked;
    // Links are dropped while all the controls still exist; the base destructor frees them
    // afterwards, one by one.
    for (TView* v = First(); v != nullptr; v = v->NextView())
        if (auto* linked = peerLinked.Cast(v))
            linked->DropPeerLinks();
    // During a trial the background is outside the dialog, where the base destructor would not
    // find it.
    delete Background;  // takes itself out of the dialog
    Background = nullptr;
}

uint16_t TProtoDialog::GetHelpCtx() {
    if (HaveDesign() && Design().TryMode())
        return hcTryMode;
    if (HaveDesign() && Design().OrderMode())
        return hcOrderMode;
    return TDialog::GetHelpCtx();
}

void TProtoDialog::SetState(uint16_t aState, bool enable) {
    if ((aState & sfDragging) && enable && !(State & sfDragging))
        BoundsBeforeDrag = GetBounds();
    // Worked out before the inherited call, which changes State and would hide that a drag was
    // going on.
    bool dragEnds = (aState & sfDragging) && !enable && (State & sfDragging);
    TDialog::SetState(aState, enable);
    if (dragEnds && GetBounds() != BoundsBeforeDrag)
        MarkDesignModified();
}

void TProtoDialog::CalcBounds(TRect& bounds, TPoint /*delta*/) {
    // The delta is ignored, so a resized owner does not stretch the design; a zoomed window gets
    // its ZoomRect back.
    bounds = DesignedBounds();
}

bool TProtoDialog::IsDesignZoomed() const {
    // GetExtent starts at 0,0, so position plays no part: with FullRect 0,0,80,23 an 80x23 window
    // counts as zoomed wherever it stands.
    return GetExtent() == FullRect;
}

TRect TProtoDialog::DesignedBounds() const {
    return IsDesignZoomed() ? ZoomRect : GetBounds();
}
