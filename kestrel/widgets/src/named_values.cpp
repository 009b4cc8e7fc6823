#include "kestrel/named_values.h"

#include <cstring>
#include <string>

#include "tv/str.h"

TNamedValue* NewNamedValue(std::string_view name, uint16_t value) {
    std::string copy(name);
    return new TNamedValue{NewStr(copy.c_str()), value};
}

TNoCaseCollection::TNoCaseCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

TNoCaseCollection::~TNoCaseCollection() {
    // The base destructor would no longer reach this FreeItem.
    FreeAll();
}

void TNoCaseCollection::FreeItem(void* item) {
    auto* nv = static_cast<TNamedValue*>(item);
    if (nv == nullptr)
        return;
    DisposeStr(nv->Name);
    delete nv;
}

namespace {
unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
}  // namespace

int TNoCaseCollection::Compare(void* key1, void* key2) {
    const char* a = key1 != nullptr ? static_cast<const char*>(key1) : "";
    const char* b = key2 != nullptr ? static_cast<const char*>(key2) : "";
    for (size_t i = 0;; ++i) {
        unsigned char ca = Upper(static_cast<unsigned char>(a[i]));
        unsigned char cb = Upper(static_cast<unsigned char>(b[i]));
        if (ca == 0 || cb == 0) {
            // One is a prefix of the other (or both ended): the shorter first.
            if (ca == cb)
                return 0;
            return ca == 0 ? -1 : 1;
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

void* TNoCaseCollection::KeyOf(void* item) {
    return item != nullptr ? static_cast<TNamedValue*>(item)->Name : nullptr;
}

std::unique_ptr<TNoCaseCollection> NewCommandNames() {
    auto names = std::make_unique<TNoCaseCollection>(6, 5);
    names->Insert(NewNamedValue("cmOK", 10));
    names->Insert(NewNamedValue("cmCancel", 11));
    names->Insert(NewNamedValue("cmYes", 12));
    names->Insert(NewNamedValue("cmNo", 13));
    names->Insert(NewNamedValue("cmDefault", 14));
    return names;
}

std::unique_ptr<TNoCaseCollection> NewHelpCtxNames() {
    auto names = std::make_unique<TNoCaseCollection>(6, 25);
    names->Insert(NewNamedValue("hcNoContext", 0));
    names->Insert(NewNamedValue("hcDragging", 1));
    return names;
}
