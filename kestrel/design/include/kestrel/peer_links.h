// A view of the design that refers to a peer in the same dialog (a list box
// to its scroll bar and back). The references of a design file are resolved
// only when the dialog has read all its subviews; the dialog then asks each
// such view whether its links are ones the designer makes, and a view that
// says no fails the load.
#pragma once

class TPeerLinked {
public:
    virtual ~TPeerLinked() = default;
    // True when every link of the view, read from a stream, is sound: it
    // names a view of the same dialog of the right kind that links back as
    // the designer links it.
    virtual bool PeerLinksSound() const = 0;
};
