// A view that belongs to a control of the design (the label linked to a
// control, an input line's history button, a list box's scroll bar). It is
// deleted, written and copied together with that control; deleting the
// attached view alone moves the selection to the control it belongs to.
#pragma once

class TView;

class TAttachment {
public:
    virtual ~TAttachment() = default;
    // The control this view belongs to, or nil when it has none (any more).
    virtual TView* AttachedTo() const = 0;
};
