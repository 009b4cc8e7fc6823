#include "kestrel/control_kinds.h"

#include "kestrel/proto_static_text.h"
#include "tv/stream_rec.h"

namespace {

template <class T>
void RegisterOnce(uint16_t objType) {
    if (FindStreamRec(objType) == nullptr && FindStreamRec(typeid(T)) == nullptr)
        RegisterType(MakeStreamRec<T>(objType));
}

}  // namespace

void RegisterProtoStaticText() {
    RegisterOnce<TProtoStaticText>(otProtoStaticText);
}
