#include "kestrel/design_types.h"

#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/stream_rec.h"

namespace {
template <class T>
void RegisterOnce(uint16_t objType) {
    if (FindStreamRec(objType) == nullptr && FindStreamRec(typeid(T)) == nullptr)
        RegisterType(MakeStreamRec<T>(objType));
}
}  // namespace

void RegisterProtoDialog() {
    RegisterOnce<TProtoDialog>(otProtoDialog);
}

void RegisterProtoBackground() {
    RegisterOnce<TProtoBackground>(otProtoBackground);
}
