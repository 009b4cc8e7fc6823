// A small design for the stream tests and the fuzz target's seed: a 40x12
// dialog titled "Ab" with its background and one plain view in front of it
// standing for a control. The caller owns it.
#pragma once

#include <cstdint>

#include "kestrel/design_types.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/view_types.h"

inline TProtoDialog* SmallDesign() {
    auto* d = new TProtoDialog(TRect(2, 1, 42, 13), "Ab");
    d->Flags = protoDesignFlags;
    auto* bg = new TProtoBackground(TRect(1, 1, 39, 11), protoBackgroundPattern);
    bg->Options &= uint16_t(~ofSelectable);
    d->Background = bg;
    d->Insert(bg);
    d->Insert(new TView(TRect(5, 3, 9, 4)));
    d->FullRect = TRect(0, 0, 80, 23);
    return d;
}
