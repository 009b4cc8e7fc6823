// TCollection: an owning, growable list of untyped items.
//
// Items are pointers; the collection owns them and releases them through the
// virtual FreeItem (by default as TObject). Indices run from 0 to Count() - 1.
// An index out of range, or growth past MaxCollectionSize or a zero Delta, is
// reported through the virtual Error hook and the operation does nothing (At
// returns nil): never undefined behaviour. An item that AtInsert or Insert
// refused that way was not taken over: it still belongs to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tv/object.h"

class TStream;

// Most items one collection holds; the stream form counts them in 16 bits.
constexpr int MaxCollectionSize = 16380;

// Codes passed to TCollection::Error.
constexpr int coIndexError = -1;  // info: the index
constexpr int coOverflow = -2;    // info: the count that did not fit

class TCollection : public TObject {
public:
    // Room for aLimit items at first, growing by aDelta (0: never grows).
    TCollection(int aLimit, int aDelta);
    // Frees every item (FreeAll). Classes that override FreeItem must call
    // FreeAll in their own destructor, because here FreeItem is no longer theirs.
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return int(items.size()); }
    int Limit() const { return limit; }
    int Delta() const { return delta; }
    void SetDelta(int aDelta) { delta = aDelta < 0 ? 0 : aDelta; }
    // Sets the room; never below Count(), never above MaxCollectionSize.
    virtual void SetLimit(int aLimit);

    void* At(int index);
    // Read-only access for holders of a const collection; an index out of
    // range gives nil without calling Error.
    const void* At(int index) const;
    // Inserts at index (0..Count()), moving the items from index one up.
    void AtInsert(int index, void* item);
    // Removes the item at index without freeing it.
    void AtDelete(int index);
    // Removes the item at index and frees it.
    void AtFree(int index);
    // Replaces the item at index; the old one is not freed.
    void AtPut(int index, void* item);
    // Appends (TSortedCollection: inserts in order).
    virtual void Insert(void* item);
    // Removes item without freeing it; an item not present is an index error.
    void Delete(void* item);
    // Removes item and frees it; an item not present is an index error and is
    // not freed (it belongs to someone else).
    void Free(void* item);
    void FreeAll();
    void DeleteAll();
    // The index of item (compared as a pointer), or -1.
    virtual int IndexOf(void* item);

    // Calls action(item) for each item, first to last.
    template <class F>
    void ForEach(F&& action) {
        for (int i = 0; i < Count(); ++i) {
            action(items[size_t(i)]);
        }
    }
    template <class F>
    void ForEach(F&& action) const {
        for (int i = 0; i < Count(); ++i) {
            action(static_cast<const void*>(items[size_t(i)]));
        }
    }
    // The first item, from the front, for which test(item) is true, or nil.
    template <class F>
    void* FirstThat(F&& test) {
        for (int i = 0; i < Count(); ++i) {
            if (test(items[size_t(i)])) {
                return items[size_t(i)];
            }
        }
        return nullptr;
    }
    // The first item, from the back, for which test(item) is true, or nil.
    template <class F>
    void* LastThat(F&& test) {
        for (int i = Count() - 1; i >= 0; --i) {
            if (i < Count() && test(items[size_t(i)])) {
                return items[size_t(i)];
            }
        }
        return nullptr;
    }

    // The error hook. The default does nothing: the failed operation has
    // already been refused.
    virtual void Error(int code, int info);
    // Releases one item; the default deletes it as a TObject (nil allowed).
    virtual void FreeItem(void* item);

    // Stream form (docs/FORMATS.md): Count, Limit, Delta as 16-bit integers,
    // then each item through PutItem. Load replaces the current items with
    // the ones read through GetItem; a damaged stream leaves an error status
    // and the items read before the damage.
    virtual void Load(TStream& s);
    virtual void Store(TStream& s);
    // One item's stream form; the default is Get/Put of a registered object.
    virtual void* GetItem(TStream& s);
    virtual void PutItem(TStream& s, void* item);

protected:
    // The smallest number of stream bytes one item takes (checked against the
    // stream's remaining size before a loaded count is accepted).
    virtual int32_t MinItemStreamSize() const { return 2; }

private:
    bool Grow();
    std::vector<void*> items;
    int limit = 0;
    int delta = 0;
};
