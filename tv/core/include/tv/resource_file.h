// TResourceFile: objects stored under string keys in a stream, with a
// sorted index. Layout in docs/FORMATS.md.
//
// On construction the file looks from the stream's start for its resources:
// an executable image is stepped over (a DOS "MZ" image, its length from the
// header's page count and last-page byte count; an ELF file, up to the end
// of its last segment, section or header table), a block starting with
// "FBPR" is taken over with its index, and otherwise a new block starts at
// that position. A damaged header or index, or an image that is damaged or
// cut short (its headers claim more bytes than the stream holds), sets the
// stream's Status (stReadError), leaves the index empty, and, since errors
// are sticky, nothing more is read from or written to the stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/object.h"
#include "tv/sorted_collection.h"

class TStream;

// One index entry: where a resource's bytes are, relative to the block start.
// A key is any 1 to 255 bytes, NUL included.
struct TResourceItem {
    int32_t Pos;
    int32_t Size;
    std::string Key;
};

// The index: TResourceItem entries, owned by the collection, ordered by key
// (unsigned bytes, a prefix before the longer key). Keys given to Search and
// Compare are std::string pointers.
class TResourceCollection : public TSortedCollection {
public:
    TResourceCollection(int aLimit, int aDelta);
    ~TResourceCollection() override;

    // The entry i, or nil.
    TResourceItem* ItemAt(int i) { return static_cast<TResourceItem*>(At(i)); }
    const TResourceItem* ItemAt(int i) const { return static_cast<const TResourceItem*>(At(i)); }
    // True when key is present; index is where it is or would go.
    bool SearchKey(std::string_view key, int& index);

    int Compare(void* key1, void* key2) override;
    void* KeyOf(void* item) override;
    void FreeItem(void* item) override;
    void* GetItem(TStream& s) override;
    void PutItem(TStream& s, void* item) override;

protected:
    int32_t MinItemStreamSize() const override { return 9; }
};

class TResourceFile : public TObject {
public:
    // The stream the resources live in; owned by the resource file.
    TStream* Stream;
    // True while the index in the stream is out of date.
    bool Modified = false;

    // Takes ownership of aStream and reads or starts the resource block in
    // it. A nil stream is replaced by an empty one in stInitError.
    explicit TResourceFile(TStream* aStream);
    // Done: flushes, then destroys the stream.
    ~TResourceFile() override;
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    int Count() const;
    // The key of the index entry i (0..Count()-1, in key order), or "" (no
    // entry has an empty key).
    std::string KeyAt(int i) const;
    // The object stored under key, read with Get; nil when the key is not
    // present or the object cannot be read (the stream then has an error).
    // Found by a binary search of the index. The caller owns the object.
    TObject* Get(std::string_view key);
    // Writes item with Put under key (1 to 255 bytes, any bytes; otherwise
    // stWriteError), replacing an entry with the same key. The bytes go where
    // the index was; the index is rewritten by Flush. item stays the caller's.
    void Put(TObject* item, std::string_view key);
    // Removes the entry of key (the bytes stay until the file is rebuilt).
    void Delete(std::string_view key);
    // Writes the index and the header when Modified, then flushes the stream.
    void Flush();

    // The stream position of the block's "FBPR" header.
    int32_t BasePos() const { return basePos; }

private:
    void Open();
    bool LoadIndex();
    bool ValidIndex();

    TResourceCollection index;
    int32_t basePos = 0;
    int32_t indexPos = 0;  // relative to basePos
};
