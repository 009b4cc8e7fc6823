#include "kestrel/control_kinds.h"

#include "kestrel/proto_static_text.h"
#include "tv/stream_rec.h"

void RegisterProtoStaticText() {
    RegisterTypeOnce<TProtoStaticText>(otProtoStaticText);
}
