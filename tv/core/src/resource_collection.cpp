#include "tv/resource_file.h"

#include <string>

#include "tv/str.h"
#include "tv/stream.h"

TResourceCollection::TResourceCollection(int aLimit, int aDelta)
    : TStringCollection(aLimit, aDelta) {}

TResourceCollection::~TResourceCollection() {
    FreeAll();
}

void* TResourceCollection::KeyOf(void* item) {
    return item == nullptr ? nullptr : static_cast<TResourceItem*>(item)->Key;
}

void TResourceCollection::FreeItem(void* item) {
    auto* p = static_cast<TResourceItem*>(item);
    if (p != nullptr) {
        DisposeStr(p->Key);
        delete p;
    }
}

void* TResourceCollection::GetItem(TStream& s) {
    auto* p = new TResourceItem{0, 0, nullptr};
    p->Pos = s.ReadLongInt();
    p->Size = s.ReadLongInt();
    // A key is a C string: one holding a NUL could not be written back as it
    // was read, and a search would not find it.
    std::string key = s.ReadString();
    if (key.find('\0') != std::string::npos) {
        s.Error(stReadError, 0);
    } else {
        p->Key = NewStr(key.data(), key.size());
    }
    return p;
}

void TResourceCollection::PutItem(TStream& s, void* item) {
    auto* p = static_cast<TResourceItem*>(item);
    s.WriteLongInt(p->Pos);
    s.WriteLongInt(p->Size);
    s.WriteStr(p->Key);
}
