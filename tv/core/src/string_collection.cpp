/*
 * Keeps heap C strings sorted in byte order and streams each with a length byte. A null item
 * counts as empty text throughout, since NewStr returns null for it.
 */
#include "tv/string_collection.h"

#include <string>

#include "tv/str.h"
#include "tv/stream.h"

TStringCollection::TStringCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

TStringCollection::~TStringCollection() {
    FreeAll();
}

int TStringCollection::Compare(void* key1, void* key2) {
    // Unsigned bytes put 0xC3 after 'z' (0x7A) even where char is signed.
    auto a = static_cast<const unsigned char*>(key1);
    auto b = static_cast<const unsigned char*>(key2);
    static const unsigned char empty[] = {0};
    if (a == nullptr) {
        a = empty;
    }
    if (b == nullptr) {
        b = empty;
    }
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return int(*a) - int(*b);
}

void TStringCollection::FreeItem(void* item) {
    DisposeStr(static_cast<char*>(item));
}

void* TStringCollection::GetItem(TStream& s) {
    int32_t at = s.GetPos();
    std::string text = s.ReadStr();
    // A zero byte inside would end the C string early, so it is an error at the string's position.
    if (text.find('\0') != std::string::npos) {
        s.Error(stReadError, at);
        return nullptr;
    }
    return NewStr(text.data(), text.size());
}

void TStringCollection::PutItem(TStream& s, void* item) {
    const char* text = static_cast<const char*>(item);
    s.WriteStr(text == nullptr ? std::string_view() : std::string_view(text));
}
