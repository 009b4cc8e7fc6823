// TSortedCollection: a collection kept in the order of its items' keys.
#pragma once

#include "tv/collection.h"

class TSortedCollection : public TCollection {
public:
    // When false (the default), Insert drops an item whose key is present.
    bool Duplicates = false;

    TSortedCollection(int aLimit, int aDelta);

    // Orders two keys: negative, 0 or positive.
    virtual int Compare(void* key1, void* key2) = 0;
    // The key of an item; the default is the item itself.
    virtual void* KeyOf(void* item);
    // True when an item with this key is present; index is where it is (the
    // first of equal keys) or where it would be inserted.
    virtual bool Search(void* key, int& index);
    // Inserts in key order. With Duplicates false, an item whose key is
    // already present is not inserted; because the collection took ownership
    // of it, it is released through FreeItem. With Duplicates true, it goes
    // before the items with the same key.
    void Insert(void* item) override;
    // Finds the item by its key, then by pointer among equal keys.
    int IndexOf(void* item) override;

    // Stream form: the collection's, then Duplicates as one byte.
    void Load(TStream& s) override;
    void Store(TStream& s) override;
};
