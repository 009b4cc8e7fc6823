// TStringCollection: a sorted collection of heap strings (char*, NewStr).
//
// Strings compare as unsigned bytes, a prefix before the longer string; nil
// counts as "". Items are stored as length-byte strings, so a string longer
// than 255 characters cannot be stored (the stream reports stWriteError).
#pragma once

#include "tv/sorted_collection.h"

class TStringCollection : public TSortedCollection {
public:
    TStringCollection(int aLimit, int aDelta);
    ~TStringCollection() override;

    int Compare(void* key1, void* key2) override;
    void FreeItem(void* item) override;
    void* GetItem(TStream& s) override;
    void PutItem(TStream& s, void* item) override;

protected:
    int32_t MinItemStreamSize() const override { return 1; }
};
