/*
 * Keeps named objects in one block of a stream, behind any executable images that precede it.
 * Opening loads the index; Get looks a key up there and seeks to its object, Put writes an object
 * where the index stood, and Flush writes the index after the last object and then the header.
 * Entry positions and indexPos count from basePos, so the block can start anywhere. Put writes
 * over the stored index, so the block is complete again only after Flush.
 */
#include "tv/resource_file.h"

#include <cstring>

#include "executable_image.h"
#include "tv/file_streams.h"
#include "tv/stream.h"

namespace {

constexpr char Signature[4] = {'F', 'B', 'P', 'R'};
constexpr int32_t HeaderSize = 12;  // signature, block size - 8, index position
constexpr size_t MaxKeyLength = 255;

}  // namespace

TResourceFile::TResourceFile(TStream* aStream) : Stream(aStream), index(16, 16) {
    // A null stream is replaced by an empty one in error state, so the other methods can use
    // Stream without a null check.
    if (Stream == nullptr) {
        Stream = new TMemoryStream();
        Stream->Error(stInitError, 0);
    }
    Open();
}

TResourceFile::~TResourceFile() {
    // Must come before the delete, since it writes a changed index through Stream.
    Flush();
    delete Stream;
}

void TResourceFile::Open() {
    TStream& s = *Stream;
    int32_t size = s.GetSize();
    int32_t pos = 0;
    while (s.Status == stOk && size - pos >= 2) {
        TImageExtent image = ExecutableImageAt(s, pos, size - pos);
        if (image.kind == TImageExtent::Damaged) {
            // A damaged or truncated executable: nothing behind it can be trusted.
            s.Error(stReadError, pos);
            return;
        }
        // Images may follow one another: one of 1000 bytes at 0 makes the next look start at 1000.
        if (image.kind == TImageExtent::Image) {
            pos += image.length;
            continue;
        }
        if (size - pos >= 4) {
            char sig[4];
            s.Seek(pos);
            s.Read(sig, 4);
            if (std::memcmp(sig, Signature, 4) == 0) {
                basePos = pos;
                if (!LoadIndex()) {
                    index.FreeAll();
                    indexPos = HeaderSize;
                    // The error status also keeps Put and Flush from writing over a block that
                    // could not be read.
                    s.Error(stReadError, basePos);
                }
                return;
            }
        }
        break;
    }
    // No resource block: a new one starts here.
    basePos = pos;
    indexPos = HeaderSize;
}

bool TResourceFile::LoadIndex() {
    TStream& s = *Stream;
    int32_t size = s.GetSize();
    int32_t blockSize = s.ReadLongInt();  // bytes after the first eight
    indexPos = s.ReadLongInt();
    // The 64-bit test comes before blockSize + 8 is computed in 32 bits, which then cannot
    // overflow. A blockSize of 92 means a block of 100 bytes, whose index may start at 12 to 100.
    if (s.Status != stOk || blockSize < HeaderSize - 8 || indexPos < HeaderSize ||
        int64_t(blockSize) + 8 > int64_t(size) - basePos || indexPos > blockSize + 8) {
        return false;
    }
    int32_t blockEnd = basePos + 8 + blockSize;
    s.Seek(basePos + indexPos);
    index.Load(s);
    if (s.Status != stOk || s.GetPos() > blockEnd) {
        return false;
    }
    // A stored delta of 0 would keep the index from taking new keys.
    if (index.Delta() <= 0) {
        index.SetDelta(16);
    }
    return ValidIndex();
}

// Every entry lies between the header and the index, and the keys are
// present, distinct and in order, so that a binary search finds them.
bool TResourceFile::ValidIndex() {
    for (int i = 0; i < index.Count(); ++i) {
        TResourceItem* p = index.ItemAt(i);
        if (p == nullptr || p->Key.empty() || p->Pos < HeaderSize || p->Size < 0 ||
            int64_t(p->Pos) + p->Size > indexPos) {
            return false;
        }
        if (i > 0 && index.Compare(&index.ItemAt(i - 1)->Key, &p->Key) >= 0) {
            return false;
        }
    }
    return true;
}

int TResourceFile::Count() const {
    return index.Count();
}

std::string TResourceFile::KeyAt(int i) const {
    const TResourceItem* p = index.ItemAt(i);
    return p != nullptr ? p->Key : std::string();
}

TObject* TResourceFile::Get(std::string_view key) {
    TStream& s = *Stream;
    int i;
    if (s.Status != stOk || key.empty() || !index.SearchKey(key, i)) {
        return nullptr;
    }
    TResourceItem* p = index.ItemAt(i);
    s.Seek(basePos + p->Pos);
    TObject* obj = s.Get();
    // An object that read past its own entry has taken in bytes that belong to something else, so
    // it is dropped.
    if (obj != nullptr && s.GetPos() > basePos + p->Pos + p->Size) {
        delete obj;
        s.Error(stReadError, p->Pos);
        return nullptr;
    }
    return obj;
}

void TResourceFile::Put(TObject* item, std::string_view key) {
    TStream& s = *Stream;
    if (s.Status != stOk) {
        return;
    }
    if (key.empty() || key.size() > MaxKeyLength) {
        s.Error(stWriteError, 0);
        return;
    }
    int i;
    TResourceItem* p;
    bool added = !index.SearchKey(key, i);
    int32_t oldPos = 0, oldSize = 0;
    if (added) {
        int before = index.Count();
        p = new TResourceItem{0, 0, std::string(key)};
        index.AtInsert(i, p);
        // An unchanged count shows that the insert was refused; the item is then still owned here.
        if (index.Count() == before) {
            index.FreeItem(p);
            s.Error(stWriteError, before);
            return;
        }
    } else {
        p = index.ItemAt(i);
        oldPos = p->Pos;
        oldSize = p->Size;
    }
    // The new object starts where the index was, also when it replaces an old one, whose bytes
    // stay unused in the block. With indexPos 12 and 30 bytes written, the entry becomes Pos 12,
    // Size 30, and indexPos moves to 42.
    s.Seek(basePos + indexPos);
    s.Put(item);
    int32_t end = s.GetPos() - basePos;
    if (s.Status != stOk) {
        if (added) {
            index.AtFree(i);
        } else {
            p->Pos = oldPos;
            p->Size = oldSize;
        }
        return;
    }
    p->Pos = indexPos;
    p->Size = end - indexPos;
    indexPos = end;
    Modified = true;
}

void TResourceFile::Delete(std::string_view key) {
    int i;
    if (!key.empty() && index.SearchKey(key, i)) {
        // Removes the index entry only; the object's bytes stay in the block.
        index.AtFree(i);
        Modified = true;
    }
}

void TResourceFile::Flush() {
    TStream& s = *Stream;
    if (Modified && s.Status == stOk) {
        s.Seek(basePos + indexPos);
        index.Store(s);
        // The header comes last because its sizes are known only now: an index from 42 to 80
        // stores 72 and 42.
        int32_t blockSize = s.GetPos() - basePos;
        s.Seek(basePos);
        s.Write(Signature, sizeof Signature);
        s.WriteLongInt(blockSize - 8);
        s.WriteLongInt(indexPos);
        if (s.Status == stOk) {
            Modified = false;
        }
    }
    s.Flush();
}
