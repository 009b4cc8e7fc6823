/*
 * Holds the index entries of a resource file, sorted by key through the binary search of the base
 * class. Each entry is streamed as position, size and key, in that order.
 */
#include <string_view>

#include "tv/resource_file.h"
#include "tv/stream.h"

TResourceCollection::TResourceCollection(int aLimit, int aDelta)
    : TSortedCollection(aLimit, aDelta) {}

// Freed here because the base destructor can no longer reach this class's FreeItem.
TResourceCollection::~TResourceCollection() {
    FreeAll();
}

namespace {
std::string_view KeyText(const void* key) {
    return key != nullptr ? std::string_view(*static_cast<const std::string*>(key))
                          : std::string_view();
}
}  // namespace

int TResourceCollection::Compare(void* key1, void* key2) {
    return KeyText(key1).compare(KeyText(key2));
}

void* TResourceCollection::KeyOf(void* item) {
    return item == nullptr ? nullptr : &static_cast<TResourceItem*>(item)->Key;
}

bool TResourceCollection::SearchKey(std::string_view key, int& index) {
    // Compare reads keys as std::string objects, so the view is copied into one.
    std::string k(key);
    return Search(&k, index);
}

void TResourceCollection::FreeItem(void* item) {
    delete static_cast<TResourceItem*>(item);
}

void* TResourceCollection::GetItem(TStream& s) {
    auto* p = new TResourceItem{0, 0, {}};
    p->Pos = s.ReadLongInt();
    p->Size = s.ReadLongInt();
    p->Key = s.ReadStr();
    return p;
}

void TResourceCollection::PutItem(TStream& s, void* item) {
    auto* p = static_cast<TResourceItem*>(item);
    s.WriteLongInt(p->Pos);
    s.WriteLongInt(p->Size);
    s.WriteStr(p->Key);
}
