/*
 * Keeps items ordered by key, with Compare and KeyOf defining the order. Search gives both the
 * answer and the place to insert, and Insert and IndexOf build on it.
 */
#include "tv/sorted_collection.h"

#include "tv/stream.h"

TSortedCollection::TSortedCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}

void* TSortedCollection::KeyOf(void* item) {
    return item;
}

bool TSortedCollection::Search(void* key, int& index) {
    int lo = 0;
    int hi = Count();
    bool found = false;
    // The first position whose key is not less than key.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int c = Compare(KeyOf(At(mid)), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // A match does not end the search, so index lands on the first of equal keys: 5 in 2,
            // 5, 5, 9 gives 1.
            if (c == 0) {
                found = true;
            }
            hi = mid;
        }
    }
    index = lo;
    return found;
}

void TSortedCollection::Insert(void* item) {
    int index;
    if (!Search(KeyOf(item), index) || Duplicates) {
        AtInsert(index, item);
    } else {
        // Insert takes ownership either way; a refused duplicate is freed and must not be used
        // afterwards.
        FreeItem(item);
    }
}

int TSortedCollection::IndexOf(void* item) {
    int index;
    if (!Search(KeyOf(item), index)) {
        return -1;
    }
    // Among equal keys the item is found by pointer.
    for (; index < Count(); ++index) {
        void* candidate = At(index);
        if (candidate == item) {
            return index;
        }
        if (Compare(KeyOf(candidate), KeyOf(item)) != 0) {
            break;
        }
    }
    return -1;
}

void TSortedCollection::Load(TStream& s) {
    TCollection::Load(s);
    Duplicates = s.ReadBool();
}

void TSortedCollection::Store(TStream& s) {
    TCollection::Store(s);
    s.WriteBool(Duplicates);
}
