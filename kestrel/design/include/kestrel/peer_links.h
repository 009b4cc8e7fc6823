// TPeerLinks: a view of the design that holds references to other views of
// the same dialog (a label to its control, a history to its input line and
// back). Design files store such references as positions, so a damaged file
// can name a view of the wrong kind, or two views that do not name each
// other. After the dialog under design is read, every such view is asked
// whether its references are sound; when one is not, or the read failed,
// every view drops its references before the dialog is destroyed, so that no
// destructor follows a reference to a view that may already be gone.
#pragma once

class TPeerLinks {
public:
    virtual ~TPeerLinks() = default;
    // Whether the references read are ones this view may hold (its peers are
    // subviews of its owner, of the right kind, and refer back where they
    // should).
    virtual bool PeerLinksSound() const = 0;
    // Forgets every reference without following any.
    virtual void DropPeerLinks() = 0;
};
