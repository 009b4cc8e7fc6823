// Delete selected: the selected control goes with every view attached to it.
#include "kestrel/attachment.h"
#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"

void DeleteSelected() {
    TProtoDialog* d = Design().ProtoDialog();
    if (d == nullptr)
        return;
    TView* c = SelectedControl(*d);
    if (c == nullptr)
        return;
    // Every view that answers is attached to c. One that is not a subview of
    // the dialog (or is c itself) could not be removed and would answer
    // forever, so it ends the search.
    for (;;) {
        auto* a = static_cast<TView*>(Message(d, evBroadcast, cmFindAttached, c));
        if (a == nullptr || a == c || a->Owner != d || a == d->Background || a == d->Frame)
            break;
        Design().DestroyView(a);
    }
    TView* belongsTo = nullptr;
    if (auto* attached = dynamic_cast<TAttachment*>(c))
        belongsTo = attached->AttachedTo();
    Design().DestroyView(c);
    // After the removal, which gives the selection to the frontmost control.
    if (belongsTo != nullptr && belongsTo != c && belongsTo->Owner == d)
        belongsTo->Select();
    d->Redraw();
    MarkDesignModified();
}
