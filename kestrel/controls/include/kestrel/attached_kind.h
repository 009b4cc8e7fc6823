// TAttachedKind: the form of a design-time kind that only its control makes
// and that has no record and no property dialog (an input line's history, a
// list box's scroll bar): what TDesignKind gives every kind, the attached
// side of the attachment link (attachment.h) and the peer checks after a
// load (peer_links.h). F7 on it does nothing; its control writes and copies
// it. A kind gives its stream type, look and links.
//
// The dialog under design owns the object.
#pragma once

#include "kestrel/attachment.h"
#include "kestrel/design_kind.h"
#include "kestrel/peer_links.h"

template <class Base, TDesignForm form>
class TAttachedKind : public TDesignKind<Base, TDesignControl, form>,
                      public TAttachment,
                      public TPeerLinked {
    using Kind = TDesignKind<Base, TDesignControl, form>;
    static_assert(form.Attached, "an attached kind is written and copied by its control");

public:
    template <class... Args>
    explicit TAttachedKind(Args&&... args)
        : Kind(std::forward<Args>(args)...), TAttachment(static_cast<TView&>(*this)) {}

    // Leaves the control and forgets it (ControlGone), as when it goes.
    void DropPeerLinks() override {
        Detach();
        ControlGone();
    }
};
