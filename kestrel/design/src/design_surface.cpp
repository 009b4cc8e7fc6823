/*
 * Builds an empty dialog the size of the desktop with a background one cell inside its edges; the
 * desktop then owns the dialog, and the dialog the background.
 */
#include "kestrel/design_surface.h"

#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"

TProtoDialog* BuildDesignSurface(TGroup* desktop) {
    TRect r = desktop->GetExtent();
    auto* dialog = new TProtoDialog(r, "Sketchpad");
    dialog->Flags = protoDesignFlags;
    r.Grow(-1, -1);
    auto* background = new TProtoBackground(r, protoBackgroundPattern);
    background->Options &= uint16_t(~ofSelectable);
    dialog->Background = background;
    dialog->Insert(background);
    desktop->Insert(dialog);
    return dialog;
}
