// TStringCollection: a sorted collection of text items.
//
// Ownership: every item is a NUL-terminated heap string made by NewStr; the
// collection owns its items and releases them with DisposeStr. nil items count
// as "". StrAt hands out a pointer into the collection's own item, valid
// until that item is freed.
//
// Strings compare as unsigned bytes, a prefix before the longer string. Items
// are stored as length-byte strings, so a string longer than 255 characters
// cannot be stored (the stream reports stWriteError). Since an item ends at
// its first NUL, a stored item holding a NUL byte cannot be read back whole:
// loading one is a read error (stReadError), never a silently shortened item.
#pragma once

#include "tv/sorted_collection.h"

class TStringCollection : public TSortedCollection {
public:
    TStringCollection(int aLimit, int aDelta);
    ~TStringCollection() override;

    // The text of item i; nil for a nil item or an index out of range.
    const char* StrAt(int i) const { return static_cast<const char*>(At(i)); }

    int Compare(void* key1, void* key2) override;
    void FreeItem(void* item) override;
    void* GetItem(TStream& s) override;
    void PutItem(TStream& s, void* item) override;

protected:
    int32_t MinItemStreamSize() const override { return 1; }
};
