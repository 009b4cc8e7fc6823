/*
 * Registers the two collection classes, each under its type number with a loader and a storer,
 * which TStream::Get and Put then call. RegisterTypeOnce lets RegisterObjects run more than once.
 */
#include <typeinfo>

#include "tv/collection.h"
#include "tv/stream.h"
#include "tv/stream_rec.h"
#include "tv/string_collection.h"

namespace {

TObject* LoadCollection(TStream& s) {
    auto* c = new TCollection(0, 0);
    // Status carries a failed load; TStream::Get then deletes the object.
    c->Load(s);
    return c;
}

void StoreCollection(TStream& s, TObject& obj) {
    static_cast<TCollection&>(obj).Store(s);
}

TObject* LoadStringCollection(TStream& s) {
    auto* c = new TStringCollection(0, 0);
    c->Load(s);
    return c;
}

void StoreStringCollection(TStream& s, TObject& obj) {
    static_cast<TStringCollection&>(obj).Store(s);
}

}  // namespace

void RegisterObjects() {
    RegisterTypeOnce({otCollection, &typeid(TCollection), LoadCollection, StoreCollection});
    RegisterTypeOnce({otStringCollection, &typeid(TStringCollection), LoadStringCollection,
                      StoreStringCollection});
}
