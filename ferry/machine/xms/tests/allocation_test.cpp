// Allocation, freeing, free-memory queries and handle information (09h, 0Ah,
// 08h, 0Eh) through the register interface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

// Runs the driver as a guest program would, loading registers, making a call and comparing what
// comes back. Single tests walk one machine through a sequence, where each answer depends on the
// blocks, locks and holes left by earlier calls. The two parameterized suites, one for allocation
// and one for refused frees, build a fresh machine per row. A handle from allocate is what later
// info, lock and free calls take in DX, and 08h serves as the accounting check, its DX giving the
// KB still unallocated.
TEST(XmsVersion, ReportsThreeZeroWithoutHma) {
    XmsMachine m;
    const Registers r = m.call(0x00);
    EXPECT_EQ(r.ax, 0x0300);
    EXPECT_EQ(r.bx, 0x0100);
    EXPECT_EQ(r.dx, 0);
}

TEST(XmsAllocate, TwoKilobytesOutOfTheDefaultPoolLeave16382Free) {
    XmsMachine m;
    Registers r = m.call(0x08);
    EXPECT_EQ(r.ax, 16384);
    EXPECT_EQ(r.dx, 16384);
    EXPECT_EQ(r.bl(), 0);

    const uint16_t h = m.allocate(2);
    r = m.call(0x08);
    EXPECT_EQ(r.ax, 16382);
    EXPECT_EQ(r.dx, 16382);

    r = m.call(0x0A, h);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.bx, 0x5A5A) << "BL is left alone on success";
    r = m.call(0x08);
    EXPECT_EQ(r.ax, 16384);
    EXPECT_EQ(r.dx, 16384);
}

// One request against a pool prepared by the blocks in before. freeAfterKb is compared on failing
// rows too, so a refused request that still took memory shows.
struct AllocateCase {
    std::string name;
    XmsConfig config;
    std::vector<uint16_t> before;  // KB allocated first
    uint16_t request;
    uint8_t error;         // 0: success
    uint16_t freeAfterKb;  // total free afterwards (08h DX)
};

class XmsAllocateCases : public testing::TestWithParam<AllocateCase> {};

TEST_P(XmsAllocateCases, AnswersAndAccounts) {
    const AllocateCase& c = GetParam();
    XmsMachine m(c.config);
    for (uint16_t kb : c.before) m.allocate(kb);
    const Registers r = m.call(0x09, c.request);
    if (c.error == 0) {
        EXPECT_EQ(r.ax, 1);
        EXPECT_NE(r.dx, 0) << "a handle is never 0";
        EXPECT_EQ(r.bl(), 0x5A) << "BL is left alone on success";
        const Registers info = m.call(0x0E, r.dx);
        EXPECT_EQ(info.ax, 1);
        EXPECT_EQ(info.dx, c.request);
    } else {
        EXPECT_EQ(r.ax, kFailed);
        EXPECT_EQ(r.bl(), c.error);
        EXPECT_EQ(r.dx, 0) << "a failed allocation answers the null handle";
    }
    // DX alone is compared, because on a full pool 08h itself reports an error while still
    // answering 0 KB in DX.
    EXPECT_EQ(m.call(0x08).dx, c.freeAfterKb);
}

XmsConfig Pool(uint32_t kb, uint32_t handles = 32) {
    return {kb, handles, false};
}

// A 0 KB request takes a handle but no memory, so it succeeds in a full pool and gets A1h once the
// slots are gone. With 30 of 100 KB taken, 70 fits exactly and 71 gets A0h. When both run out, as
// in the 2 KB pool with 2 handles, A1h is reported, so lack of handles takes precedence over lack
// of memory.
INSTANTIATE_TEST_SUITE_P(
    Requests, XmsAllocateCases,
    testing::Values(AllocateCase{"ZeroKb", Pool(100), {}, 0, 0, 100},
                    AllocateCase{"ZeroKbWhenFull", Pool(100), {100}, 0, 0, 0},
                    AllocateCase{"ZeroKbFromEmptyPool", Pool(0), {}, 0, 0, 0},
                    AllocateCase{"ExactlyTheLargest", Pool(100), {30}, 70, 0, 0},
                    AllocateCase{"LargestPlusOne", Pool(100), {30}, 71, 0xA0, 70},
                    AllocateCase{"WhenFull", Pool(100), {100}, 1, 0xA0, 0},
                    AllocateCase{"MaximalRequest", Pool(65535), {}, 65535, 0, 0},
                    AllocateCase{"LastHandle", Pool(100, 3), {1, 1}, 1, 0, 97},
                    AllocateCase{"OneMoreThanTheHandles", Pool(100, 3), {1, 1, 1}, 1, 0xA1, 97},
                    AllocateCase{"ZeroKbWithoutHandles", Pool(100, 2), {0, 0}, 0, 0xA1, 100},
                    AllocateCase{"NoHandleTable", Pool(100, 0), {}, 1, 0xA1, 100},
                    AllocateCase{"NoHandlesNorMemory", Pool(2, 2), {1, 1}, 1, 0xA1, 0}),
    [](const auto& p) { return p.param.name; });

// Handles step by 6 from 0100h, so slot 2 is 0100h + 12 = 010Ch. Other tests build their bad
// handles from these numbers.
TEST(XmsAllocate, HandlesAreOpaqueTableOffsetsAndSlotsAreReused) {
    XmsMachine m;
    const uint16_t a = m.allocate(1);
    const uint16_t b = m.allocate(1);
    const uint16_t c = m.allocate(1);
    EXPECT_EQ(a, 0x0100);
    EXPECT_EQ(b, 0x0106);
    EXPECT_EQ(c, 0x010C);
    EXPECT_EQ(m.call(0x0A, b).ax, 1);
    // Slots 0 and 2 are in use, so the new block gets 0106h, and a stale copy of that handle now
    // reaches it.
    EXPECT_EQ(m.allocate(5), b) << "the lowest free slot is taken again";
    EXPECT_EQ(m.call(0x0E, b).dx, 5);
}

TEST(XmsAllocate, AllThirtyTwoHandlesAreDistinctThenA1h) {
    XmsMachine m;
    std::set<uint16_t> seen;
    // Blocks of 0 KB fill the table without using memory, so the failure that follows can come
    // from the handles alone.
    for (int i = 0; i < 32; ++i) seen.insert(m.allocate(0));
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(seen.count(0), 0u);
    const Registers r = m.call(0x09, 0);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), 0xA1);
    EXPECT_EQ(m.call(0x08).dx, 16384) << "free memory is still reported";
}

// AX holds an amount here, not a success flag, so BL is what tells an exhausted pool from an
// ordinary answer.
TEST(XmsQueryFree, NothingFreeIsA0hWithBothAmountsZero) {
    XmsMachine m(Pool(64));
    m.allocate(64);
    const Registers r = m.call(0x08);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.bl(), 0xA0);
}

TEST(XmsQueryFree, SuccessClearsBlAndLeavesBhAlone) {
    XmsMachine m;
    const Registers r = m.call(0x08, 0, 0x7788);
    EXPECT_EQ(r.bx, 0x7700);
}

TEST(XmsQueryFree, AmountsAreCappedAtFfffKb) {
    // 70000 KB do not fit in 16 bits, so both amounts stop at 65535. Taking 60000 leaves 10000,
    // which shows that the cap applies to the answer and not to the pool.
    XmsMachine m(Pool(70000));
    Registers r = m.call(0x08);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.dx, 0xFFFF);
    m.allocate(60000);
    r = m.call(0x08);
    EXPECT_EQ(r.ax, 10000);
    EXPECT_EQ(r.dx, 10000);
}

TEST(XmsQueryFree, FragmentationShowsInTheLargestBlock) {
    XmsMachine m(Pool(4000));
    const uint16_t a = m.allocate(1000);
    const uint16_t b = m.allocate(1000);
    const uint16_t c = m.allocate(1000);
    const uint16_t d = m.allocate(1000);
    // Freeing b and d leaves two holes with c between them, so the total is 2000 KB while the
    // largest piece is 1000. Freeing c later joins all three.
    EXPECT_EQ(m.call(0x0A, b).ax, 1);
    EXPECT_EQ(m.call(0x0A, d).ax, 1);
    Registers r = m.call(0x08);
    EXPECT_EQ(r.dx, 2000);
    EXPECT_EQ(r.ax, 1000) << "two separate 1000 KB holes";

    r = m.call(0x09, 1500);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), 0xA0) << "2000 KB free, but not in one piece";

    EXPECT_EQ(m.call(0x0A, c).ax, 1);
    r = m.call(0x08);
    EXPECT_EQ(r.dx, 3000);
    EXPECT_EQ(r.ax, 3000) << "freed neighbours merge";
    EXPECT_EQ(m.call(0x0A, a).ax, 1);
    EXPECT_EQ(m.call(0x08).ax, 4000);
}

// The linear address 0Ch reports, as DX:BX.
uint32_t LockedAddress(XmsMachine& m, uint16_t handle) {
    // Locking is the way to get the address, so each call also adds a lock, and the block cannot
    // be freed until it is unlocked.
    const Registers r = m.call(0x0C, handle);
    EXPECT_EQ(r.ax, 1);
    return (uint32_t(r.dx) << 16) | r.bx;
}

TEST(XmsAllocate, BestFitTakesTheSmallestHoleThatHolds) {
    XmsMachine m(Pool(1000));
    m.allocate(100);                     // 0..99
    const uint16_t b = m.allocate(300);  // 100..399
    m.allocate(100);                     // 400..499
    const uint16_t d = m.allocate(200);  // 500..699
    m.allocate(300);                     // 700..999
    m.call(0x0A, b);
    m.call(0x0A, d);
    const uint16_t fit = m.allocate(150);
    EXPECT_EQ(LockedAddress(m, fit), 0x110000u + 500 * 1024) << "the 200 KB hole, not the first";
    // Taking 150 KB from the 200 KB hole leaves 50, so the total is 300 + 50 = 350 and the largest
    // piece is still 300. A first-fit choice would leave 200 as the largest.
    const Registers r = m.call(0x08);
    EXPECT_EQ(r.ax, 300);
    EXPECT_EQ(r.dx, 350);
}

// The setup is a plain function pointer, which captureless lambdas convert to, so each row can
// allocate, free or lock on the machine under test before naming the handle.
struct FreeCase {
    std::string name;
    uint16_t (*handle)(XmsMachine&);  // sets up the machine, returns the handle to free
    uint8_t error;
};

class XmsFreeCases : public testing::TestWithParam<FreeCase> {};

TEST_P(XmsFreeCases, Refuses) {
    XmsMachine m;
    const uint16_t h = GetParam().handle(m);
    const uint16_t freeBefore = m.call(0x08).dx;
    const Registers r = m.call(0x0A, h);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), GetParam().error);
    EXPECT_EQ(r.dx, h);
    EXPECT_EQ(m.call(0x08).dx, freeBefore);
}

// With one live block at 0100h, 0106h is a proper slot offset whose slot is free, 0101h falls
// between two offsets, and 0100h + 6 * 32 = 01C0h is the first offset behind the table. These all
// get A2h; a live but locked block gets ABh.
INSTANTIATE_TEST_SUITE_P(
    Handles, XmsFreeCases,
    testing::Values(FreeCase{"HandleZero",
                             [](XmsMachine& m) {
                                 m.allocate(4);
                                 return uint16_t(0);
                             },
                             0xA2},
                    FreeCase{"AlreadyFreed",
                             [](XmsMachine& m) {
                                 const uint16_t h = m.allocate(4);
                                 m.call(0x0A, h);
                                 return h;
                             },
                             0xA2},
                    FreeCase{"Locked",
                             [](XmsMachine& m) {
                                 const uint16_t h = m.allocate(4);
                                 m.call(0x0C, h);
                                 return h;
                             },
                             0xAB},
                    FreeCase{"NeverHandedOut",
                             [](XmsMachine& m) {
                                 m.allocate(4);
                                 return uint16_t(0x0106);
                             },
                             0xA2},
                    FreeCase{"BetweenTableOffsets",
                             [](XmsMachine& m) { return uint16_t(m.allocate(4) + 1); }, 0xA2},
                    FreeCase{"PastTheTable", [](XmsMachine&) { return uint16_t(0x0100 + 6 * 32); },
                             0xA2},
                    FreeCase{"SmallNumber",
                             [](XmsMachine& m) {
                                 m.allocate(4);
                                 return uint16_t(1);
                             },
                             0xA2},
                    FreeCase{"AllBits", [](XmsMachine&) { return uint16_t(0xFFFF); }, 0xA2}),
    [](const auto& p) { return p.param.name; });

TEST(XmsFree, LockedBlockCanBeFreedAfterTheLastUnlock) {
    XmsMachine m;
    const uint16_t h = m.allocate(4);
    m.call(0x0C, h);
    m.call(0x0C, h);
    m.call(0x0D, h);
    EXPECT_EQ(m.call(0x0A, h).bl(), 0xAB);
    m.call(0x0D, h);
    EXPECT_EQ(m.call(0x0A, h).ax, 1);
    EXPECT_EQ(m.call(0x0E, h).bl(), 0xA2) << "the handle is gone";
}

TEST(XmsHandleInfo, ReportsLocksFreeHandlesAndSize) {
    XmsMachine m(Pool(1000, 5));
    const uint16_t a = m.allocate(10);
    m.allocate(0);
    m.call(0x0C, a);
    const Registers r = m.call(0x0E, a, 0x5A5A);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.bh(), 1);
    EXPECT_EQ(r.bl(), 3);
    EXPECT_EQ(r.dx, 10);
    EXPECT_EQ(r.cx, 0x1111);
}

TEST(XmsHandleInfo, InvalidHandleChangesOnlyAxAndBl) {
    XmsMachine m;
    const Registers r = m.call(0x0E, 0x0100, 0x7788);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bx, 0x77A2);
    EXPECT_EQ(r.dx, 0x0100);
}

TEST(XmsHandleInfo, FreeHandleCountIsCappedAtFfh) {
    XmsMachine m(Pool(1000, 300));
    // One block leaves 299 free slots, which BL cannot hold, so it shows 255. With 45 in use the
    // true count is exactly 255, and one more brings it to 300 - 46 = 254.
    const uint16_t h = m.allocate(1);
    EXPECT_EQ(m.call(0x0E, h).bl(), 0xFF);
    for (int i = 0; i < 44; ++i) m.allocate(0);
    EXPECT_EQ(m.call(0x0E, h).bl(), 255) << "300 - 45 = 255";
    m.allocate(0);
    EXPECT_EQ(m.call(0x0E, h).bl(), 254);
}

}  // namespace
}  // namespace machine::xms_test
