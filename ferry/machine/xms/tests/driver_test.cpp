// The register interface as a whole: which registers each function may change,
// unimplemented functions, and the configuration limits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

// Compares register sets before and after a driver call to pin down what each XMS function may
// change. These flags form a row's mask: OnlyResultRegistersChange loads marked registers, makes
// one call and tests the registers whose bit is absent. BL and BH have separate bits because an
// error code goes to BL and leaves BH alone. The other tests cover the 80h answer, the register
// pair that carries a lock address, and the limits the constructor enforces.
enum Reg : unsigned {
    AX = 1,
    BL = 2,
    BH = 4,
    CX = 8,
    DX = 16,
    SI = 32,
    DI = 64,
    DS = 128,
    ES = 256,
    CF = 512
};

struct PreserveCase {
    std::string name;
    uint8_t function;
    bool withBlock;  // DX = a 1 KB block's handle, else DX = 2222h
    uint16_t bx;
    unsigned mayChange;
};

class XmsRegisters : public testing::TestWithParam<PreserveCase> {};

TEST_P(XmsRegisters, OnlyResultRegistersChange) {
    const PreserveCase& c = GetParam();
    XmsMachine m;
    Registers r = XmsMachine::marked();
    if (c.withBlock)
        r.dx = m.allocate(1);
    r.set_ah(c.function);
    r.bx = c.bx;
    r.ds = 0x0800;
    r.si = 0x0000;  // a zeroed move structure: a 0-byte move
    // Copied after all inputs are loaded, so the comparison is against what the driver received
    // and not against the plain marked values.
    const Registers in = r;
    m.driver.call(r);
    // A register in the mask may change but need not. AX carries the result in these functions and
    // is not compared.
    auto check = [&](unsigned reg, bool same, const char* what) {
        if (!(c.mayChange & reg)) {
            EXPECT_TRUE(same) << what << " changed";
        }
    };
    check(BL, r.bl() == in.bl(), "BL");
    check(BH, r.bh() == in.bh(), "BH");
    check(CX, r.cx == in.cx, "CX");
    check(DX, r.dx == in.dx, "DX");
    check(SI, r.si == in.si, "SI");
    check(DI, r.di == in.di, "DI");
    check(DS, r.ds == in.ds, "DS");
    check(ES, r.es == in.es, "ES");
    check(CF, r.carry == in.carry, "carry");
}

// The failing rows rely on 2222h not being a handle. For Allocate the same DX is a size, 2222h =
// 8738 KB, which fits in the default pool. Reallocate takes its new size from BX, hence 0002h
// there instead of the usual marker.
INSTANTIATE_TEST_SUITE_P(
    Functions, XmsRegisters,
    testing::Values(PreserveCase{"Version", 0x00, false, 0x5A5A, AX | BL | BH | DX},
                    PreserveCase{"GlobalEnable", 0x03, false, 0x5A5A, AX},
                    PreserveCase{"GlobalDisable", 0x04, false, 0x5A5A, AX},
                    PreserveCase{"LocalEnable", 0x05, false, 0x5A5A, AX},
                    PreserveCase{"LocalDisableFailing", 0x06, false, 0x5A5A, AX | BL},
                    PreserveCase{"QueryA20", 0x07, false, 0x5A5A, AX | BL},
                    PreserveCase{"QueryFree", 0x08, false, 0x5A5A, AX | BL | DX},
                    PreserveCase{"Allocate", 0x09, false, 0x5A5A, AX | DX},
                    PreserveCase{"Free", 0x0A, true, 0x5A5A, AX},
                    PreserveCase{"FreeFailing", 0x0A, false, 0x5A5A, AX | BL},
                    PreserveCase{"Move", 0x0B, false, 0x5A5A, AX},
                    PreserveCase{"Lock", 0x0C, true, 0x5A5A, AX | BL | BH | DX},
                    PreserveCase{"LockFailing", 0x0C, false, 0x5A5A, AX | BL},
                    PreserveCase{"Unlock", 0x0D, true, 0x5A5A, AX | BL},
                    PreserveCase{"HandleInfo", 0x0E, true, 0x5A5A, AX | BL | BH | DX},
                    PreserveCase{"HandleInfoFailing", 0x0E, false, 0x5A5A, AX | BL},
                    PreserveCase{"Reallocate", 0x0F, true, 0x0002, AX},
                    PreserveCase{"ReallocateFailing", 0x0F, false, 0x0002, AX | BL}),
    [](const auto& p) { return p.param.name; });

TEST(XmsRegisters, UnimplementedFunctionsAnswer80h) {
    for (unsigned f : {0x01u, 0x02u, 0x10u, 0x11u, 0x12u, 0x88u, 0x89u, 0x8Eu, 0x8Fu, 0xFFu}) {
        // A fresh machine for each number keeps one call from influencing the next.
        XmsMachine m;
        Registers r = XmsMachine::marked();
        r.set_ah(uint8_t(f));
        m.driver.call(r);
        const Registers in = XmsMachine::marked();
        EXPECT_EQ(r.ax, kFailed) << std::hex << f;
        EXPECT_EQ(r.bl(), 0x80) << std::hex << f;
        EXPECT_EQ(r.bh(), in.bh());
        EXPECT_EQ(r.cx, in.cx);
        EXPECT_EQ(r.dx, in.dx);
        EXPECT_EQ(r.carry, in.carry);
    }
}

TEST(XmsRegisters, LockAnswersTheAddressInDxBx) {
    XmsMachine m;
    // The 64 KB block pushes the next one up by 10000h, so DX must be 12h where the pool base
    // would give 11h.
    m.allocate(64);
    const uint16_t h = m.allocate(1);
    const Registers r = m.call(0x0C, h);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.dx, 0x0012);  // 110000h + 64 KB = 120000h
    EXPECT_EQ(r.bx, 0x0000);
}

TEST(XmsConfigLimits, OutOfRangeConfigurationIsRefused) {
    auto memory = std::make_unique<Memory>();
    // The other value is within range in both refused configurations, so just the one that is a
    // single step over its limit can cause the exception.
    EXPECT_THROW(XmsDriver(*memory, XmsConfig{XmsConfig::kMaxFreeKb + 1, 32, false}),
                 std::invalid_argument);
    EXPECT_THROW(XmsDriver(*memory, XmsConfig{1024, XmsConfig::kMaxHandles + 1, false}),
                 std::invalid_argument);
    // Both limits are inclusive, so a driver with both values at their maximum must be built and
    // answer calls.
    XmsDriver largest(*memory, XmsConfig{XmsConfig::kMaxFreeKb, XmsConfig::kMaxHandles, true});
    Registers r;
    r.set_ah(0x08);
    largest.call(r);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(largest.state().pool.backedBytes(), 0u) << "no host memory until allocated";
}

}  // namespace
}  // namespace machine::xms_test
