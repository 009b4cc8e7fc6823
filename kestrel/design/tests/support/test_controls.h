// Controls as the design surface sees them, for the tests of picking,
// moving, ordering, trying and deleting: a selectable view that listens to
// broadcasts, drawn as a block of one character; a passive one that, like a
// static text, is not selectable during a trial; and one attached to another
// control, as a label is.
#pragma once

#include "kestrel/attachment.h"
#include "kestrel/commands.h"
#include "tv/view.h"

class TTestControl : public TView, public TAttachable {
public:
    TTestControl(const TRect& bounds, char look, bool passive = false)
        : TView(bounds), TAttachable(static_cast<TView&>(*this)), Look(look), Passive(passive) {
        Options |= ofSelectable;
        EventMask |= evBroadcast;
    }
    void Draw() override { WriteChar(0, 0, Look, uint8_t(GetColor(1)), Size.X); }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What != evBroadcast || !Passive)
            return;
        if (event.Command == cmTryStart)
            Options &= uint16_t(~ofSelectable);
        if (event.Command == cmTryEnd)
            Options |= ofSelectable;
    }
    char Look;
    bool Passive;
};

// Attached to link (attachment.h) when link is a test control.
class TTestAttached : public TTestControl, public TAttachment {
public:
    TTestAttached(const TRect& bounds, char look, TView* link)
        : TTestControl(bounds, look, true), TAttachment(static_cast<TView&>(*this)) {
        AttachTo(dynamic_cast<TAttachable*>(link));
    }
    void HandleEvent(TEvent& event) override {
        TTestControl::HandleEvent(event);
        if (event.What == evBroadcast && event.Command == cmFindAttached &&
            event.InfoPtr != nullptr && event.InfoPtr == AttachedTo())
            ClearEvent(event);
    }
};
