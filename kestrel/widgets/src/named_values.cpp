/*
 * Keeps names with their numbers in a sorted collection that ignores the case of ASCII letters.
 * The base class's search works on untyped pointers: KeyOf supplies an item's name, Compare reads
 * both keys as strings, and CompareNames decides the order. SearchName wraps plain text in that
 * key form, and the two builders at the end fill the default lists.
 */
#include "kestrel/named_values.h"

#include <algorithm>
#include <string>


TNamedValue* NewNamedValue(std::string_view name, uint16_t value) {
    return new TNamedValue{std::string(name), value};
}

TNoCaseCollection::TNoCaseCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

TNoCaseCollection::~TNoCaseCollection() {
    // The base destructor would no longer reach this FreeItem.
    FreeAll();
}

void TNoCaseCollection::FreeItem(void* item) {
    delete static_cast<TNamedValue*>(item);
}

namespace {
unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

std::string_view KeyName(const void* key) {
    return key != nullptr ? std::string_view(*static_cast<const std::string*>(key))
                          : std::string_view();
}
}  // namespace

int TNoCaseCollection::CompareNames(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;  // equal bytes are equal letters, whatever their case
        // Unsigned bytes make characters above 127 sort after the ASCII ones, even where char is
        // signed.
        unsigned char ca = Upper(static_cast<unsigned char>(a[i]));
        unsigned char cb = Upper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Reached when the shared part matches: "hcNo" against "HCNOCONTEXT" gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int TNoCaseCollection::Compare(void* key1, void* key2) {
    return CompareNames(KeyName(key1), KeyName(key2));
}

bool TNoCaseCollection::SearchName(std::string_view name, int& index) {
    std::string key(name);
    return TSortedCollection::Search(&key, index);
}

void* TNoCaseCollection::KeyOf(void* item) {
    // The key points into the item itself, so renaming a stored item in place could break the sort
    // order.
    return item != nullptr ? &static_cast<TNamedValue*>(item)->Name : nullptr;
}

std::unique_ptr<TNoCaseCollection> NewCommandNames() {
    // Sorting puts cmCancel first and cmOK at index 3, whatever the order of insertion.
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
    // An index is not the number: hcDragging sorts to index 0 but has number 1.
    names->Insert(NewNamedValue("hcNoContext", 0));
    names->Insert(NewNamedValue("hcDragging", 1));
    return names;
}
