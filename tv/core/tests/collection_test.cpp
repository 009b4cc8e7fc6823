/*
 * Tests TCollection for order, ownership, index errors, growth and limits. Most cases use an int
 * collection that records frees and errors in two vectors, which are compared with the expected
 * sequence. The last two cases define classes of their own, for the maximum size and for the
 * default FreeItem.
 */
#include "tv/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items are ints on the heap; the collection records frees and errors.
class TIntCollection : public TCollection {
public:
    using TCollection::TCollection;
    // Has to happen in this destructor, while calls still reach the FreeItem below.
    ~TIntCollection() override { FreeAll(); }

    void FreeItem(void* item) override {
        // Recorded before the delete, while the value can still be read.
        freed.push_back(*static_cast<int*>(item));
        delete static_cast<int*>(item);
    }
    // Records and returns, so a test can go on after an error.
    void Error(int code, int info) override { errors.push_back({code, info}); }

    std::vector<int> freed;
    std::vector<std::pair<int, int>> errors;
};

int* N(int v) {
    return new int(v);
}

std::vector<int> Values(TCollection& c) {
    std::vector<int> v;
    c.ForEach([&](void* item) { v.push_back(*static_cast<int*>(item)); });
    return v;
}

}  // namespace

TEST(TCollection, InsertAtAndPositions) {
    // A limit of 2 makes the third item force growth, so shifting and growing are tested together.
    TIntCollection c(2, 2);
    c.Insert(N(1));
    c.Insert(N(3));
    c.AtInsert(1, N(2));
    c.AtInsert(0, N(0));
    // An index equal to Count is valid and appends.
    c.AtInsert(4, N(4));
    EXPECT_EQ(Values(c), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c.Count(), 5);
    EXPECT_GE(c.Limit(), 5);
    EXPECT_EQ(*static_cast<int*>(c.At(2)), 2);
    EXPECT_TRUE(c.errors.empty());
}

TEST(TCollection, DeleteDoesNotFreeAndFreeDoes) {
    TIntCollection c(4, 4);
    int* keep = N(7);
    c.Insert(N(1));
    c.Insert(keep);
    c.Insert(N(2));
    // Delete only takes the item out; the test owns it again and deletes it below.
    c.Delete(keep);
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.freed.empty());
    delete keep;

    c.AtFree(0);
    EXPECT_EQ(c.freed, (std::vector<int>{1}));
    void* two = c.At(0);
    c.Free(two);
    EXPECT_EQ(c.freed, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.Count(), 0);

    c.Insert(N(5));
    // Fetched before AtPut, as the collection then no longer holds this pointer.
    int* replaced = static_cast<int*>(c.At(0));
    c.AtPut(0, N(6));
    EXPECT_EQ(Values(c), (std::vector<int>{6}));
    delete replaced;  // AtPut does not free the old item
    c.AtFree(0);
    EXPECT_EQ(c.freed, (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.errors.empty());
}

TEST(TCollection, FreeAllAndDeleteAll) {
    // With a limit of 0 even the first insert has to grow.
    TIntCollection c(0, 3);
    for (int i = 0; i < 10; ++i) {
        c.Insert(N(i));
    }
    std::vector<void*> held;
    // The pointers are saved first because DeleteAll forgets them without freeing. Put back, they
    // must be freed once each, which gives the count of 10.
    c.ForEach([&](void* p) { held.push_back(p); });
    c.DeleteAll();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.freed.empty());
    for (void* p : held) {
        c.Insert(p);
    }
    c.FreeAll();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.freed.size(), 10u);
}

TEST(TCollection, IndexOfFirstThatLastThat) {
    TIntCollection c(5, 5);
    // The two nines at 1 and 3 tell a forward search from a backward one.
    for (int v : {4, 9, 2, 9, 6}) {
        c.Insert(N(v));
    }
    void* second = c.At(1);
    EXPECT_EQ(c.IndexOf(second), 1);
    int other = 9;
    EXPECT_EQ(c.IndexOf(&other), -1);  // by pointer, not by value
    auto isNine = [](void* p) { return *static_cast<int*>(p) == 9; };
    EXPECT_EQ(c.FirstThat(isNine), c.At(1));
    EXPECT_EQ(c.LastThat(isNine), c.At(3));
    EXPECT_EQ(c.FirstThat([](void* p) { return *static_cast<int*>(p) > 100; }), nullptr);
    EXPECT_EQ(c.LastThat([](void* p) { return *static_cast<int*>(p) > 100; }), nullptr);
}

TEST(TCollection, OutOfRangeIndicesGoToTheErrorHook) {
    TIntCollection c(2, 2);
    c.Insert(N(1));
    int* stray = N(99);

    EXPECT_EQ(c.At(-1), nullptr);
    EXPECT_EQ(c.At(1), nullptr);
    // With one item, index 1 would still be a valid place to insert, so 2 is the first one
    // refused.
    c.AtInsert(2, stray);
    c.AtInsert(-1, stray);
    c.AtDelete(1);
    c.AtFree(5);
    c.AtPut(1, stray);
    c.Delete(stray);
    c.Free(stray);  // not in the collection: refused, not freed

    // One entry for each call above, in call order. Delete and Free report -1 for an item that is
    // not found.
    const std::vector<std::pair<int, int>> expected = {
        {coIndexError, -1}, {coIndexError, 1},  {coIndexError, 2},
        {coIndexError, -1}, {coIndexError, 1},  {coIndexError, 5},
        {coIndexError, 1},  {coIndexError, -1}, {coIndexError, -1},
    };
    EXPECT_EQ(c.errors, expected);
    EXPECT_EQ(Values(c), (std::vector<int>{1}));
    EXPECT_TRUE(c.freed.empty());
    // Every call refused it, so the test still owns it.
    delete stray;
}

TEST(TCollection, GrowsByDeltaAndOverflowsWithoutDelta) {
    TIntCollection grows(2, 3);
    for (int i = 0; i < 3; ++i) {
        grows.Insert(N(i));
    }
    // The third item takes the limit from 2 to 2 + 3.
    EXPECT_EQ(grows.Limit(), 5);
    EXPECT_EQ(grows.Delta(), 3);

    TIntCollection fixed(2, 0);
    fixed.Insert(N(1));
    fixed.Insert(N(2));
    int* third = N(3);
    // With a delta of 0 the full collection cannot grow, so the item is refused and stays with the
    // test.
    fixed.Insert(third);
    EXPECT_EQ(fixed.Count(), 2);
    ASSERT_EQ(fixed.errors.size(), 1u);
    EXPECT_EQ(fixed.errors[0], std::make_pair(coOverflow, 2));
    delete third;

    fixed.SetLimit(1);  // never below Count
    EXPECT_EQ(fixed.Limit(), 2);
    // A request above the maximum is cut down to it.
    fixed.SetLimit(MaxCollectionSize + 100);
    EXPECT_EQ(fixed.Limit(), MaxCollectionSize);
}

TEST(TCollection, StopsAtMaxCollectionSize) {
    static int dummy = 0;
    // Items that are never freed: an untouched pointer is enough here.
    class TPlain : public TCollection {
    public:
        using TCollection::TCollection;
        // Drops the pointers without freeing, since they all point to one static int.
        ~TPlain() override { DeleteAll(); }
        void FreeItem(void*) override {}
        void Error(int code, int) override { last = code; }
        int last = 0;
    } plain(MaxCollectionSize - 1, 10);
    // The limit starts one short of the maximum, so the last insert must grow by 1 although the
    // delta is 10.
    for (int i = 0; i < MaxCollectionSize; ++i) {
        plain.Insert(&dummy);
    }
    EXPECT_EQ(plain.Count(), MaxCollectionSize);
    EXPECT_EQ(plain.last, 0);
    plain.Insert(&dummy);
    EXPECT_EQ(plain.Count(), MaxCollectionSize);
    EXPECT_EQ(plain.last, coOverflow);
}

TEST(TCollection, DefaultFreeItemDeletesObjects) {
    struct TCounted : TObject {
        explicit TCounted(int& n) : alive(n) { ++alive; }
        ~TCounted() override { --alive; }
        int& alive;
    };
    int alive = 0;
    {
        // The inner block ends the collection's life before the last check, so its destructor has
        // to free the second object.
        TCollection c(4, 4);
        c.Insert(new TCounted(alive));
        c.Insert(new TCounted(alive));
        // Checks that a null item does no harm when the collection is destroyed.
        c.Insert(nullptr);
        EXPECT_EQ(alive, 2);
        c.AtFree(0);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}
