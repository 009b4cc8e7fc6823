// Lock and unlock (0Ch, 0Dh): one-byte lock counts seen through 0Eh, and
// linear addresses that stay put while a block is locked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

// Locks and unlocks blocks through the driver and checks three results: the error code, the count
// that 0Eh returns in BH, and the address in DX:BX. The count tests run it down to 0 and up to 255
// and require a refused call to leave it alone. The address tests use the Lock helper, which adds
// a lock each time it is called.
struct LockStep {
    uint8_t function;  // 0Ch or 0Dh
    uint8_t error;     // 0: success
    uint8_t countAfter;
};

TEST(XmsLock, LockTwiceUnlockTwiceThenAAh) {
    // The fifth step unlocks at count 0, which must answer AAh and stay at 0. The lock after it
    // shows that the refusal did no lasting harm.
    const std::vector<LockStep> steps = {
        {0x0C, 0, 1}, {0x0C, 0, 2}, {0x0D, 0, 1}, {0x0D, 0, 0}, {0x0D, 0xAA, 0}, {0x0C, 0, 1},
    };
    XmsMachine m;
    const uint16_t h = m.allocate(8);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Registers r = m.call(steps[i].function, h);
        if (steps[i].error == 0) {
            EXPECT_EQ(r.ax, 1);
        } else {
            EXPECT_EQ(r.ax, kFailed);
            EXPECT_EQ(r.bl(), steps[i].error);
            EXPECT_EQ(r.dx, h);
        }
        EXPECT_EQ(m.call(0x0E, h).bh(), steps[i].countAfter);
    }
}

TEST(XmsLock, CountStopsAt255WithACh) {
    XmsMachine m;
    const uint16_t h = m.allocate(8);
    for (int i = 1; i <= 255; ++i) {
        ASSERT_EQ(m.call(0x0C, h).ax, 1) << "lock " << i;
    }
    EXPECT_EQ(m.call(0x0E, h).bh(), 255);
    const Registers r = m.call(0x0C, h, 0x1234);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bx, 0x12AC);
    EXPECT_EQ(r.dx, h) << "no address on failure";
    EXPECT_EQ(m.call(0x0E, h).bh(), 255) << "the count does not wrap";
    // Exactly 255 unlocks succeed, so the refused 256th lock was not counted.
    for (int i = 1; i <= 255; ++i) {
        ASSERT_EQ(m.call(0x0D, h).ax, 1) << "unlock " << i;
    }
    EXPECT_EQ(m.call(0x0D, h).bl(), 0xAA);
}

TEST(XmsLock, InvalidHandlesAnswerA2h) {
    XmsMachine m;
    const uint16_t h = m.allocate(1);
    m.call(0x0A, h);
    // h was freed above, so its slot is a real one without a block, while 0101h lies between
    // slots.
    for (uint16_t bad : {uint16_t(0), h, uint16_t(0x0101), uint16_t(0xFFFF)}) {
        for (uint8_t function : {uint8_t(0x0C), uint8_t(0x0D)}) {
            const Registers r = m.call(function, bad);
            EXPECT_EQ(r.ax, kFailed);
            EXPECT_EQ(r.bl(), 0xA2)
                << std::hex << "function " << int(function) << " handle " << bad;
        }
    }
}

uint32_t Lock(XmsMachine& m, uint16_t h) {
    const Registers r = m.call(0x0C, h);
    EXPECT_EQ(r.ax, 1);
    return (uint32_t(r.dx) << 16) | r.bx;
}

TEST(XmsLock, AddressesAreLinearAboveTheHma) {
    XmsMachine m;
    const uint16_t a = m.allocate(2);
    const uint16_t b = m.allocate(3);
    const uint16_t empty = m.allocate(0);
    const uint16_t c = m.allocate(1);
    // Sizes add up in bytes: 2 KB is 800h, and 3 KB is C00h, so c starts at 110800h + C00h =
    // 111400h. The 0 KB block before it takes no space.
    EXPECT_EQ(Lock(m, a), 0x110000u);
    EXPECT_EQ(Lock(m, b), 0x110800u);
    EXPECT_EQ(Lock(m, c), 0x111400u);
    EXPECT_EQ(Lock(m, empty), 0x110000u) << "a 0 KB block reports the pool base";
}

TEST(XmsLock, AddressStaysWhileLockedAndTheBlockCannotBeResized) {
    XmsMachine m(XmsConfig{100, 32, false});
    const uint16_t before = m.allocate(10);
    const uint16_t h = m.allocate(10);
    const uint32_t address = Lock(m, h);
    m.call(0x0A, before);
    m.allocate(50);
    m.allocate(5);
    // No run of 40 KB could be had around or beside the block either, but the lock is what gets
    // reported. The second Lock below adds to the count and must return the same address.
    const Registers r = m.call(0x0F, h, 40);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), 0xAB);
    EXPECT_EQ(Lock(m, h), address);
    EXPECT_EQ(m.call(0x0E, h).dx, 10);
}

}  // namespace
}  // namespace machine::xms_test
