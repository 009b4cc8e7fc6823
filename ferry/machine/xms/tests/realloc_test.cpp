// Reallocation (0Fh): growing in place or elsewhere keeps the data, shrinking
// keeps the lower part, a locked block is refused, a failure changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

constexpr uint32_t kBuffer = 0x20000;  // conventional memory at 2000:0000
// The call below reaches this address as DS:SI = 0800h:0000h, since 0800h x 16 + 0 = 8000h, so the
// two must change together.
constexpr uint32_t kMoveStruct = 0x8000;

// Copies `bytes` between a block (from offset 0) and conventional memory at
// 2000:0000 with 0Bh and returns AX.
uint16_t Move(XmsMachine& m, bool toBlock, uint16_t handle, uint32_t bytes) {
    xms::MoveRequest req;
    req.length = bytes;
    if (toBlock) {
        req.sourceOffset = FarPtr{0x2000, 0}.packed();
        req.destinationHandle = handle;
    } else {
        req.sourceHandle = handle;
        req.destinationOffset = FarPtr{0x2000, 0}.packed();
    }
    xms::WriteMoveRequest(*m.memory, kMoveStruct, req);
    Registers r = XmsMachine::marked();
    r.set_ah(0x0B);
    r.ds = 0x0800;
    r.si = 0;
    m.driver.call(r);
    return r.ax;
}

// kb kilobytes of a pattern that differs from block to block.
std::vector<uint8_t> Pattern(size_t kb, uint8_t seed) {
    const size_t bytes = kb * 1024;
    std::vector<uint8_t> v(bytes);
    // The i * 7 term alone repeats every 256 bytes; i / 251 shifts the repeats, so a copy landing
    // 1 KB off shows. With seed 1, byte 0 is 1 and byte 1024 is 1 + 7168 + 4, which is 5 once cut
    // to a byte.
    for (size_t i = 0; i < bytes; ++i) v[i] = uint8_t(seed + i * 7 + i / 251);
    return v;
}

void Fill(XmsMachine& m, uint16_t h, const std::vector<uint8_t>& data) {
    std::memcpy(m.memory->at(kBuffer, uint32_t(data.size())), data.data(), data.size());
    ASSERT_EQ(Move(m, true, h, uint32_t(data.size())), 1);
}

std::vector<uint8_t> ReadBack(XmsMachine& m, uint16_t h, size_t bytes) {
    // Fill may have left the same bytes in this buffer, so without the overwrite a move that
    // copied nothing could still pass.
    std::memset(m.memory->at(kBuffer, uint32_t(bytes)), 0xEE, bytes);
    EXPECT_EQ(Move(m, false, h, uint32_t(bytes)), 1);
    const uint8_t* p = m.memory->at(kBuffer, uint32_t(bytes));
    return {p, p + bytes};
}

// Locking is how the interface tells where a block lies: 0Ch returns the linear address in DX:BX,
// for instance 0011h:0000h for 110000h. The unlock follows at once because a lock left held would
// make a later 0Fh answer ABh.
uint32_t Address(XmsMachine& m, uint16_t h) {
    Registers r = m.call(0x0C, h);
    EXPECT_EQ(r.ax, 1);
    m.call(0x0D, h);
    return (uint32_t(r.dx) << 16) | r.bx;
}

XmsConfig Pool(uint32_t kb) {
    return {kb, 32, false};
}

TEST(XmsReallocate, GrowsInPlaceWhenTheNextRunIsFree) {
    XmsMachine m(Pool(100));
    const uint16_t h = m.allocate(10);
    const auto data = Pattern(10, 1);
    Fill(m, h, data);
    const uint32_t address = Address(m, h);
    // The 90 KB behind h are free, so it grows from 10 to 30 KB where it lies, and 100 - 30 = 70
    // KB stay free.
    const Registers r = m.call(0x0F, h, 30);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.bx, 30) << "BX is an input and keeps its value";
    EXPECT_EQ(m.call(0x0E, h).dx, 30);
    EXPECT_EQ(Address(m, h), address);
    EXPECT_EQ(ReadBack(m, h, data.size()), data);
    EXPECT_EQ(m.call(0x08).dx, 70);
}

TEST(XmsReallocate, GrowsElsewhereWhenBlockedAndKeepsTheData) {
    XmsMachine m(Pool(40));
    const uint16_t h = m.allocate(10);
    const uint16_t next = m.allocate(10);
    const auto data = Pattern(10, 2);
    Fill(m, h, data);
    const auto neighbour = Pattern(10, 3);
    Fill(m, next, neighbour);
    // h occupies 0 to 10 KB and its neighbour 10 to 20, so 15 KB fit only in the free run from 20
    // to 40.
    EXPECT_EQ(m.call(0x0F, h, 15).ax, 1);
    EXPECT_EQ(Address(m, h), 0x110000u + 20 * 1024) << "moved past its neighbour";
    EXPECT_EQ(ReadBack(m, h, data.size()), data);
    EXPECT_EQ(ReadBack(m, next, neighbour.size()), neighbour);
    const Registers free = m.call(0x08);
    // The move leaves holes of 10 KB at 0 and 5 KB at 35; DX reports their sum and AX the largest.
    EXPECT_EQ(free.dx, 15);
    EXPECT_EQ(free.ax, 10) << "the old place is free again";
}

TEST(XmsReallocate, MovesDownIntoAnOverlappingRunAndKeepsTheData) {
    XmsMachine m(Pool(40));
    const uint16_t below = m.allocate(5);
    const uint16_t h = m.allocate(10);
    m.allocate(25);
    const auto data = Pattern(10, 4);
    Fill(m, h, data);
    // The pool is full until this frees 0 to 5 KB. A 15 KB run then exists only if h's own 5 to 15
    // KB count as free, and the data moves down 5 KB onto itself; a copy that ran from the top end
    // would overwrite bytes not yet copied.
    m.call(0x0A, below);
    EXPECT_EQ(m.call(0x0F, h, 15).ax, 1);
    EXPECT_EQ(Address(m, h), 0x110000u);
    EXPECT_EQ(ReadBack(m, h, data.size()), data);
}

TEST(XmsReallocate, ShrinkingKeepsTheLowerPartAndFreesTheRest) {
    XmsMachine m(Pool(100));
    const uint16_t h = m.allocate(20);
    const auto data = Pattern(20, 5);
    Fill(m, h, data);
    EXPECT_EQ(m.call(0x0F, h, 8).ax, 1);
    EXPECT_EQ(m.call(0x0E, h).dx, 8);
    EXPECT_EQ(m.call(0x08).dx, 92);
    const std::vector<uint8_t> lower(data.begin(), data.begin() + ptrdiff_t{8} * 1024);
    EXPECT_EQ(ReadBack(m, h, lower.size()), lower);
    // Two bytes over the new size keep the length even, as 0Bh demands, so the refusal comes from
    // the block's end.
    EXPECT_EQ(Move(m, false, h, 8 * 1024 + 2), kFailed) << "the upper part is gone";
}

TEST(XmsReallocate, ToZeroKeepsTheHandleAndGrowsAgain) {
    XmsMachine m(Pool(100));
    const uint16_t h = m.allocate(20);
    EXPECT_EQ(m.call(0x0F, h, 0).ax, 1);
    Registers info = m.call(0x0E, h);
    EXPECT_EQ(info.ax, 1);
    EXPECT_EQ(info.dx, 0);
    EXPECT_EQ(m.call(0x08).dx, 100);
    EXPECT_EQ(m.call(0x0F, h, 100).ax, 1);
    EXPECT_EQ(m.call(0x0E, h).dx, 100);
    // The block now holds all 100 KB, and 08h answers A0h when nothing is free.
    EXPECT_EQ(m.call(0x08).bl(), 0xA0);
    const auto data = Pattern(100, 6);
    Fill(m, h, data);
    EXPECT_EQ(ReadBack(m, h, data.size()), data);
}

TEST(XmsReallocate, SameSizeSucceedsAndChangesNothing) {
    XmsMachine m(Pool(100));
    const uint16_t h = m.allocate(20);
    EXPECT_EQ(m.call(0x0F, h, 20).ax, 1);
    EXPECT_EQ(m.call(0x0E, h).dx, 20);
    EXPECT_EQ(m.call(0x08).dx, 80);
}

struct RefusedCase {
    const char* name;
    uint16_t newKb;
    bool lock;
    bool useBadHandle;
    uint8_t error;
};

class XmsReallocateRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(XmsReallocateRefused, ChangesNothing) {
    const RefusedCase& c = GetParam();
    // 30 KB: the block (10) and a neighbour (10) leave two separate 10 KB holes
    // once the block's own run is counted, so no 20 KB run can be found.
    XmsMachine m(Pool(30));
    const uint16_t h = m.allocate(10);
    m.allocate(10);
    const auto data = Pattern(10, 7);
    Fill(m, h, data);
    const uint32_t address = Address(m, h);
    // This lock is held across the 0Fh call, unlike the one Address takes and drops.
    if (c.lock)
        m.call(0x0C, h);
    // Handle values lie 6 apart, so h + 30 is five slots on, one this test never allocates.
    const Registers r = m.call(0x0F, c.useBadHandle ? uint16_t(h + 6 * 5) : h, c.newKb);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), c.error);
    if (c.lock)
        m.call(0x0D, h);
    EXPECT_EQ(m.call(0x0E, h).dx, 10);
    EXPECT_EQ(Address(m, h), address);
    EXPECT_EQ(ReadBack(m, h, data.size()), data);
    const Registers free = m.call(0x08);
    EXPECT_EQ(free.dx, 10);
    EXPECT_EQ(free.ax, 10);
}

// The locked cases cover growing, shrinking and emptying: even a shrink, which needs no larger
// run, is refused. The lambda's strings become part of the test names, so gtest needs them unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, XmsReallocateRefused,
                         testing::Values(RefusedCase{"NoRunLargeEnough", 20, false, false, 0xA0},
                                         RefusedCase{"MoreThanThePool", 31, false, false, 0xA0},
                                         RefusedCase{"LockedGrow", 11, true, false, 0xAB},
                                         RefusedCase{"LockedShrink", 5, true, false, 0xAB},
                                         RefusedCase{"LockedToZero", 0, true, false, 0xAB},
                                         RefusedCase{"InvalidHandle", 5, false, true, 0xA2}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace machine::xms_test
