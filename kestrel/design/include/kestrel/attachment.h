// The attachment link: a view that belongs to a control of the design (a
// label to the control it labels, a history button to its input line, a
// scroll bar to its list box) and that control know each other through it.
// The control (TAttachable) lists the views attached to it; each attached
// view (TAttachment) names its control. Both sides clear it: whichever is
// destroyed first detaches itself and tells the other, so neither is left
// pointing at a destroyed view, whatever the order of destruction.
//
// An attached view is deleted, written and copied together with its
// control; deleting the attached view alone moves the selection to it.
//
// Ownership: the link owns nothing; the dialog under design owns both views.
#pragma once

#include <vector>

class TAttachment;
class TView;

class TAttachable {
public:
    explicit TAttachable(TView& self) : ControlSelf(self) {}
    TAttachable(const TAttachable&) = delete;
    TAttachable& operator=(const TAttachable&) = delete;
    // Every view still attached here is detached and hears ControlGone.
    virtual ~TAttachable();

    // The views attached to this control, in the order they were attached.
    const std::vector<TAttachment*>& Attachments() const { return Attached; }
    // The control's view: the object itself.
    TView& View() const { return ControlSelf; }

protected:
    // gone has left this control (detached, or being destroyed; only its
    // address may be used): forget every reference to it.
    virtual void AttachmentGone(const TView* gone);

private:
    friend class TAttachment;
    TView& ControlSelf;
    std::vector<TAttachment*> Attached;
};

class TAttachment {
public:
    explicit TAttachment(TView& self) : AttachedSelf(self) {}
    TAttachment(const TAttachment&) = delete;
    TAttachment& operator=(const TAttachment&) = delete;
    // Detaches from its control, which hears AttachmentGone.
    virtual ~TAttachment();

    // The control this view belongs to, or nil when it has none (any more).
    TView* AttachedTo() const;
    TAttachable* Control() const { return To; }
    // Attaches this view to control, leaving the one it had first; nil only
    // detaches.
    void AttachTo(TAttachable* control);
    // Leaves the control; it hears AttachmentGone.
    void Detach();
    // The attached view: the object itself.
    TView& AttachedView() const { return AttachedSelf; }

protected:
    // The control is being destroyed: forget every reference to it without
    // touching it.
    virtual void ControlGone() {}

private:
    friend class TAttachable;
    TView& AttachedSelf;
    TAttachable* To = nullptr;
};
