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

#include "tv/object.h"
#include "tv/string_collection.h"

class TStream;

// One index entry: where a resource's bytes are, relative to the block start.
struct TResourceItem {
    int32_t Pos;
    int32_t Size;
    char* Key;  // heap string, never nil for an entry made by Put
};

// The index: TResourceItem entries ordered by key (unsigned bytes).
class TResourceCollection : public TStringCollection {
public:
    TResourceCollection(int aLimit, int aDelta);
    ~TResourceCollection() override;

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

    int Count();
    // The key of the index entry i (0..Count()-1, in key order), or nil.
    const char* KeyAt(int i);
    // The object stored under key, read with Get; nil when the key is not
    // present or the object cannot be read (the stream then has an error).
    // Found by a binary search of the index.
    TObject* Get(const char* key);
    // Writes item with Put under key, replacing an entry with the same key.
    // The bytes go where the index was; the index is rewritten by Flush.
    void Put(TObject* item, const char* key);
    // Removes the entry of key (the bytes stay until the file is rebuilt).
    void Delete(const char* key);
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
