/*
 * Tests the order, the search and the ownership rules of TSortedCollection, then the byte order
 * and loading of TStringCollection. The generic tests use TEntryCollection, which supplies the
 * key, compare and free hooks and records what was freed. Insert uses those hooks to find an
 * item's place and to release a rejected duplicate, so the tests check both the resulting order
 * and the freed list.
 */
#include "tv/sorted_collection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tv/file_streams.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

struct TEntry {
    int Key;
    std::string Tag;
};

// Items are entries keyed by an int; frees are recorded.
class TEntryCollection : public TSortedCollection {
public:
    using TSortedCollection::TSortedCollection;
    // The items are freed here and not left to the base destructor, because by then virtual calls
    // would no longer reach this class's FreeItem.
    ~TEntryCollection() override { FreeAll(); }

    // The arguments are keys, not items: KeyOf has already turned an entry into a pointer to its
    // int.
    int Compare(void* a, void* b) override {
        int x = *static_cast<int*>(a);
        int y = *static_cast<int*>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    void* KeyOf(void* item) override { return &static_cast<TEntry*>(item)->Key; }
    void FreeItem(void* item) override {
        auto* e = static_cast<TEntry*>(item);
        // The tag is copied before the delete, as the entry is gone afterwards.
        freed.push_back(e->Tag);
        delete e;
    }

    std::vector<std::string> Tags() {
        std::vector<std::string> t;
        ForEach([&](void* p) { t.push_back(static_cast<TEntry*>(p)->Tag); });
        return t;
    }

    std::vector<std::string> freed;
};

std::vector<std::string> Strings(TStringCollection& c) {
    std::vector<std::string> v;
    c.ForEach([&](void* p) { v.push_back(p ? static_cast<char*>(p) : "<nil>"); });
    return v;
}

}  // namespace

TEST(TSortedCollection, InsertKeepsKeyOrderAndDropsDuplicates) {
    TEntryCollection c(4, 4);
    for (auto [k, tag] : std::vector<std::pair<int, const char*>>{
             {5, "e"}, {1, "a"}, {3, "c"}, {3, "c2"}, {9, "i"}}) {
        c.Insert(new TEntry{k, tag});
    }
    EXPECT_EQ(c.Tags(), (std::vector<std::string>{"a", "c", "e", "i"}));
    // The dropped item was owned by the collection and is released.
    EXPECT_EQ(c.freed, (std::vector<std::string>{"c2"}));
}

// A new item goes in front of those with the same key, so "second" ends up before "first" and
// nothing is freed.
TEST(TSortedCollection, DuplicatesGoBeforeEqualKeys) {
    TEntryCollection c(4, 4);
    c.Duplicates = true;
    c.Insert(new TEntry{3, "first"});
    c.Insert(new TEntry{1, "one"});
    c.Insert(new TEntry{3, "second"});
    EXPECT_EQ(c.Tags(), (std::vector<std::string>{"one", "second", "first"}));
    EXPECT_TRUE(c.freed.empty());
    // IndexOf finds each of the equal keys by pointer.
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(c.IndexOf(c.At(i)), i);
    }
    // The key 3 is present, but this entry was not inserted, so a match by key alone is not enough
    // for IndexOf.
    TEntry stranger{3, "x"};
    EXPECT_EQ(c.IndexOf(&stranger), -1);
}

TEST(TSortedCollection, SearchReportsPresenceAndPlace) {
    TEntryCollection c(8, 8);
    for (int k : {10, 20, 30, 40}) {
        c.Insert(new TEntry{k, std::to_string(k)});
    }
    struct Case {
        int key;
        bool found;
        int index;
    };
    // For a missing key the index is the place where it would be inserted: 25 belongs between 20
    // and 30, so 2, and 45 goes behind the last item, so 4. The starting value -7 shows that
    // Search sets the index even when it finds nothing.
    for (Case t : {Case{10, true, 0}, Case{40, true, 3}, Case{25, false, 2}, Case{5, false, 0},
                   Case{45, false, 4}, Case{30, true, 2}}) {
        int index = -7;
        EXPECT_EQ(c.Search(&t.key, index), t.found) << t.key;
        EXPECT_EQ(index, t.index) << t.key;
    }
    TEntryCollection empty(0, 4);
    int index = -7;
    int key = 1;
    EXPECT_FALSE(empty.Search(&key, index));
    EXPECT_EQ(index, 0);
}

// The byte E9 sorts last because it counts as 233; as a signed char it would be negative and come
// first. The second "beta" is dropped as a duplicate.
TEST(TStringCollection, OrdersByUnsignedBytesShorterFirst) {
    TStringCollection c(4, 4);
    for (const char* s : {"beta", "Alpha", "alpha", "al", "\xE9t\xE9", "_x", "-x", "beta"}) {
        c.Insert(NewStr(s));
    }
    EXPECT_EQ(Strings(c),
              (std::vector<std::string>{"-x", "Alpha", "_x", "al", "alpha", "beta", "\xE9t\xE9"}));
    int index;
    EXPECT_TRUE(c.Search(const_cast<char*>("alpha"), index));
    EXPECT_EQ(index, 4);
    // "alp" sorts behind "al" at 3 and before "alpha", so its insertion place is the 4 that
    // "alpha" holds now.
    EXPECT_FALSE(c.Search(const_cast<char*>("alp"), index));
    EXPECT_EQ(index, 4);
}

TEST(TStringCollection, NilSortsAsEmpty) {
    TStringCollection c(4, 4);
    c.Duplicates = true;
    c.Insert(NewStr("b"));
    c.Insert(nullptr);
    c.Insert(NewStr("a"));
    EXPECT_EQ(Strings(c), (std::vector<std::string>{"<nil>", "a", "b"}));
    EXPECT_EQ(c.Compare(nullptr, const_cast<char*>("")), 0);
    EXPECT_LT(c.Compare(nullptr, const_cast<char*>("a")), 0);
}

// An item is a NUL-terminated string: a stored item with a NUL byte inside is
// damage to report, not a shorter item to take.
TEST(TStringCollection, StoredItemWithANulByteIsAReadError) {
    // The pass without the NUL proves that the hand-written layout loads, so the error in the
    // other pass can come only from the NUL.
    for (bool withNul : {false, true}) {
        TMemoryStream s;
        s.WriteWord(1);  // count, limit, delta
        s.WriteWord(1);
        s.WriteWord(0);
        s.WriteStr(withNul ? std::string("a\0b", 3) : std::string("ab"));
        s.WriteByte(0);  // duplicates
        s.Seek(0);
        TStringCollection c(0, 0);
        c.Load(s);
        if (withNul) {
            EXPECT_EQ(s.Status, stReadError);
        } else {
            EXPECT_EQ(s.Status, stOk);
            ASSERT_EQ(c.Count(), 1);
            EXPECT_STREQ(c.StrAt(0), "ab");
        }
    }
}
