// A view of the design that refers to a peer in the same dialog (a list box
// to its scroll bar and back). The references of a design file are resolved
// only when the dialog has read all its subviews; the dialog then tells each
// such view, which finishes what depends on its peers and answers whether its
// links are ones the designer makes; a view that says no fails the load. Before the dialog destroys
// its subviews it has each such view drop its links, so that none reaches a peer already destroyed
// (the links read from a damaged file need not agree).
#pragma once

class TPeerLinked {
public:
    virtual ~TPeerLinked() = default;
    // Called once after a load, when every reference is resolved. True when
    // every link of the view is sound: it names a view of the same dialog of
    // the right kind that links back as the designer links it; only then may
    // the view use its peers here.
    virtual bool PeersResolved() = 0;
    // The dialog is going away with all its subviews, in an order of its
    // own: forget every peer without touching it.
    virtual void DropPeerLinks() = 0;
};
