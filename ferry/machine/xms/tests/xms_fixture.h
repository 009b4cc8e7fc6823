// A machine with one XMS driver, called through its register interface the way
// a program calls it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "machine/memory.h"
#include "xms/xms_driver.h"

namespace machine::xms_test {

// AX=0 BL=code, the driver's failure answer.
inline constexpr uint16_t kFailed = 0;

class XmsMachine {
public:
    explicit XmsMachine(const XmsConfig& config = {})
        : memory(std::make_unique<Memory>()), driver(*memory, config) {}

    // Calls the entry point with AH = function and the given inputs; other
    // registers carry recognisable values so that clobbering shows.
    Registers call(uint8_t function, uint16_t dx = 0, uint16_t bx = 0x5A5A) {
        Registers r = marked();
        r.set_ah(function);
        r.dx = dx;
        r.bx = bx;
        driver.call(r);
        return r;
    }

    static Registers marked() {
        Registers r;
        r.ax = 0x00FF;
        r.bx = 0x5A5A;
        r.cx = 0x1111;
        r.dx = 0x2222;
        r.si = 0x3333;
        r.di = 0x4444;
        r.ds = 0x5555;
        r.es = 0x6666;
        r.carry = true;
        return r;
    }

    // Allocates `kb` KB and returns the handle (fails the test otherwise).
    uint16_t allocate(uint16_t kb) {
        const Registers r = call(0x09, kb);
        EXPECT_EQ(r.ax, 1) << "allocating " << kb << " KB, BL=" << std::hex << int(r.bl());
        return r.dx;
    }

    std::unique_ptr<Memory> memory;
    XmsDriver driver;
};

}  // namespace machine::xms_test
