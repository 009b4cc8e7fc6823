// Allocation, freeing, free-memory queries and handle information (09h, 0Ah,
// 08h, 0Eh) through the register interface.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

TEST(XmsVersion, ReportsThreeZeroWithoutHma) {
    XmsMachine m;
    const Registers r = m.call(0x00);
    EXPECT_EQ(r.ax, 0x0300);
    EXPECT_EQ(r.bx, 0x0100);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.cx, 0x1111);
    EXPECT_TRUE(r.carry);
}

TEST(XmsAllocate, TakesWholeKilobytesFromThePool) {
    XmsMachine m;
    Registers r = m.call(0x08);
    EXPECT_EQ(r.ax, 16384);
    EXPECT_EQ(r.dx, 16384);
    EXPECT_EQ(r.bl(), 0);

    const uint16_t h = m.allocate(2);
    EXPECT_NE(h, 0);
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

}  // namespace
}  // namespace machine::xms_test
