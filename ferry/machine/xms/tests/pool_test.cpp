// The extended-memory pool on its own: best fit, merging, exact reservation
// and the lazily grown store.
#include <gtest/gtest.h>

#include "xms/extended_pool.h"

namespace machine::xms {
namespace {

// Each allocation cuts from the low end of the run it picks, so later free runs can be worked out
// by hand.
TEST(ExtendedPool, BestFitPrefersTheSmallestThenTheLowestRun) {
    ExtendedPool pool(100);
    ASSERT_EQ(pool.allocate(10), 0u);   // 0..9
    ASSERT_EQ(pool.allocate(5), 10u);   // 10..14
    ASSERT_EQ(pool.allocate(10), 15u);  // 15..24
    ASSERT_EQ(pool.allocate(5), 25u);   // 25..29; 30..99 free
    pool.release(0, 10);
    pool.release(15, 10);
    EXPECT_EQ(pool.allocate(4), 0u) << "two 10 KB runs: the lower one";
    // The 4 KB took 0..3 and left 4..9, exactly 6 KB, a closer fit than the 10 KB at 15..24.
    EXPECT_EQ(pool.allocate(6), 4u) << "the 6 KB rest fits exactly";
    EXPECT_EQ(pool.allocate(11), 30u) << "only the big run holds 11 KB";
    // 15..24 is still free, and 30..99 lost 11 units to leave 41..99, which is 59.
    EXPECT_EQ(pool.freeKb(), 10u + 59u);
    EXPECT_EQ(pool.largestFreeKb(), 59u);
}

TEST(ExtendedPool, ReleaseMergesWithBothNeighbours) {
    ExtendedPool pool(30);
    pool.allocate(10);
    pool.allocate(10);
    pool.allocate(10);
    pool.release(0, 10);
    pool.release(20, 10);
    EXPECT_EQ(pool.largestFreeKb(), 10u);
    // Until now 10..19 kept the two holes apart. Its release has to join 0..9 and 20..29 at once.
    pool.release(10, 10);
    EXPECT_EQ(pool.largestFreeKb(), 30u);
    EXPECT_EQ(pool.allocate(30), 0u);
    EXPECT_EQ(pool.allocate(1), std::nullopt);
}

TEST(ExtendedPool, ReserveTakesExactlyAFreeRange) {
    ExtendedPool pool(30);
    pool.allocate(10);
    EXPECT_TRUE(pool.reserve(15, 5));
    EXPECT_FALSE(pool.reserve(9, 2)) << "unit 9 is taken";
    EXPECT_FALSE(pool.reserve(18, 3)) << "units 18..19 are taken";
    EXPECT_FALSE(pool.reserve(25, 6)) << "runs past the pool";
    // A refused reserve must leave no trace: the request for 9..10 failed, yet unit 10 has to be
    // available here.
    EXPECT_TRUE(pool.reserve(10, 5));
    EXPECT_TRUE(pool.reserve(20, 10));
    EXPECT_EQ(pool.freeKb(), 0u);
}

TEST(ExtendedPool, StoreGrowsOnlyAsFarAsAllocated) {
    ExtendedPool pool(16384);
    EXPECT_EQ(pool.backedBytes(), 0u);
    pool.allocate(2);
    EXPECT_EQ(pool.backedBytes(), 2048u);
    pool.bytes(0)[2047] = 0x5A;
    pool.allocate(100);
    // Backing follows the end of the highest allocation: 2 + 100 KB, not the 16384 KB of the pool.
    EXPECT_EQ(pool.backedBytes(), 102u * 1024);
    EXPECT_EQ(pool.bytes(0)[2047], 0x5A) << "growing keeps the bytes";
}

TEST(ExtendedPool, EmptyPoolHasNothing) {
    ExtendedPool pool(0);
    EXPECT_EQ(pool.freeKb(), 0u);
    EXPECT_EQ(pool.largestFreeKb(), 0u);
    EXPECT_EQ(pool.allocate(1), std::nullopt);
}

}  // namespace
}  // namespace machine::xms
