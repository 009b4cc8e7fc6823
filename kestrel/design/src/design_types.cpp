/*
 * Ties both design classes to their stream type numbers, needed before either is loaded or stored.
 */
#include "kestrel/design_types.h"

#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/stream_rec.h"

void RegisterProtoDialog() {
    RegisterTypeOnce<TProtoDialog>(otProtoDialog);
}

void RegisterProtoBackground() {
    RegisterTypeOnce<TProtoBackground>(otProtoBackground);
}
