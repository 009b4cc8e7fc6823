/*
 * Keeps an ordered array of untyped item pointers, releases them through FreeItem and moves them
 * to and from a stream through GetItem and PutItem. Insertion runs through AtInsert and Grow,
 * which raises limit by delta once the array is full. The changing methods report a bad index or a
 * full collection to Error, which does nothing here, and then return with the items as they were.
 * The Delete methods just drop pointers, while the Free methods also release the items.
 */
#include "tv/collection.h"

#include <algorithm>

#include "tv/stream.h"

TCollection::TCollection(int aLimit, int aDelta) {
    SetDelta(aDelta);
    // Named as what runs: no derived class's override is reached from here.
    TCollection::SetLimit(aLimit);
}

// During destruction the virtual FreeItem resolves to TCollection's own, which deletes a TObject.
// A derived class with another kind of item must therefore empty the collection in its own
// destructor.
TCollection::~TCollection() {
    FreeAll();
}

// The limit never falls below the number of items held, so lowering it cannot drop any.
void TCollection::SetLimit(int aLimit) {
    limit = std::clamp(aLimit, Count(), MaxCollectionSize);
    items.reserve(size_t(limit));
}

// With 10 items, a limit of 10 and a delta of 5, the limit becomes 15 and the insertion goes on;
// with a delta of 0 it is refused with coOverflow.
bool TCollection::Grow() {
    if (Count() < limit) {
        return true;
    }
    if (delta <= 0 || limit >= MaxCollectionSize) {
        Error(coOverflow, Count());
        return false;
    }
    SetLimit(limit + delta);
    return Count() < limit;
}

void* TCollection::At(int index) {
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return nullptr;
    }
    return items[size_t(index)];
}

const void* TCollection::At(int index) const {
    return index >= 0 && index < Count() ? items[size_t(index)] : nullptr;
}

void TCollection::AtInsert(int index, void* item) {
    if (index < 0 || index > Count()) {
        Error(coIndexError, index);
        return;
    }
    if (!Grow()) {
        return;
    }
    items.insert(items.begin() + index, item);
}

void TCollection::AtDelete(int index) {
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return;
    }
    items.erase(items.begin() + index);
}

void TCollection::AtFree(int index) {
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return;
    }
    void* item = items[size_t(index)];
    // The slot goes before the item is freed, so FreeItem never finds a dangling pointer in the
    // collection.
    items.erase(items.begin() + index);
    FreeItem(item);
}

// The replaced item is not freed; a caller that still needs to release it must fetch it
// beforehand.
void TCollection::AtPut(int index, void* item) {
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return;
    }
    items[size_t(index)] = item;
}

void TCollection::Insert(void* item) {
    AtInsert(Count(), item);
}

void TCollection::Delete(void* item) {
    // A missing item gives index -1, which AtDelete reports as coIndexError.
    AtDelete(IndexOf(item));
}

void TCollection::Free(void* item) {
    int index = IndexOf(item);
    if (index < 0) {
        Error(coIndexError, index);
        return;
    }
    AtFree(index);
}

void TCollection::FreeAll() {
    // Taken out first, so that a FreeItem that looks at the collection sees
    // it empty rather than holding freed items.
    std::vector<void*> old;
    old.swap(items);
    for (void* item : old) {
        FreeItem(item);
    }
    items.reserve(size_t(limit));
}

void TCollection::DeleteAll() {
    items.clear();
}

int TCollection::IndexOf(void* item) {
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : int(it - items.begin());
}

void TCollection::Error(int, int) {}

void TCollection::FreeItem(void* item) {
    delete static_cast<TObject*>(item);
}

void TCollection::Load(TStream& s) {
    FreeAll();
    int16_t count = s.ReadInteger();
    int16_t aLimit = s.ReadInteger();
    int16_t aDelta = s.ReadInteger();
    // A refused count leaves the collection empty, with its former limit and delta.
    if (!s.CheckCount(count, MinItemStreamSize(), MaxCollectionSize)) {
        return;
    }
    SetDelta(aDelta);
    // The stored limit is only a hint: never reserve more than the items
    // that the stream can actually hold.
    limit = std::clamp(int(aLimit), int(count), MaxCollectionSize);
    // With a stored limit of 10 and a count of 3, limit becomes 10 but room is reserved for 3; a
    // stored limit of 1 is raised to 3.
    items.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        void* item = GetItem(s);
        if (s.Status != stOk) {
            // This item is not yet in the collection, so nothing else would free it. Those already
            // appended stay and are owned as usual.
            FreeItem(item);
            return;
        }
        items.push_back(item);
    }
}

void TCollection::Store(TStream& s) {
    s.WriteInteger(int16_t(Count()));
    s.WriteInteger(int16_t(limit));
    s.WriteInteger(int16_t(delta));
    for (void* item : items) {
        PutItem(s, item);
    }
}

void* TCollection::GetItem(TStream& s) {
    return s.Get();
}

void TCollection::PutItem(TStream& s, void* item) {
    s.Put(static_cast<TObject*>(item));
}
