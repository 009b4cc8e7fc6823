// INT 2Fh AH=43h answers and the entry point's hookable header.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "xms/xms_multiplex.h"

namespace machine {
namespace {

// Checks how XmsMultiplex answers INT 2Fh calls and how WriteXmsEntryHeader lays down the bytes at
// the driver's entry point. Each multiplex row gives AX and whether the driver is installed, then
// lists the expected return value and registers. An unanswered call must leave the registers as
// they were. The header tests work directly on Memory, with guard bytes around the header and
// entries close to the end of the megabyte.
struct MultiplexCase {
    std::string name;
    bool installed;
    uint16_t ax;
    bool answered;
    uint16_t axAfter, bxAfter, esAfter;
};

class XmsMultiplexCases : public testing::TestWithParam<MultiplexCase> {};

TEST_P(XmsMultiplexCases, Answers) {
    const MultiplexCase& c = GetParam();
    Registers r;
    r.ax = c.ax;
    r.bx = 0x1111;
    r.cx = 0x2222;
    r.dx = 0x3333;
    r.es = 0x4444;
    r.ds = 0x5555;
    r.carry = true;
    EXPECT_EQ(XmsMultiplex(r, c.installed, FarPtr{0xC800, 0x0010}), c.answered);
    EXPECT_EQ(r.ax, c.axAfter);
    EXPECT_EQ(r.bx, c.bxAfter);
    EXPECT_EQ(r.es, c.esAfter);
    EXPECT_EQ(r.cx, 0x2222);
    EXPECT_EQ(r.dx, 0x3333);
    EXPECT_EQ(r.ds, 0x5555);
    EXPECT_TRUE(r.carry);
}

// The installation check puts 80h in AL and keeps AH, so 4300h becomes 4380h. The entry query
// leaves AX alone and returns C800:0010 in ES:BX.
INSTANTIATE_TEST_SUITE_P(
    Calls, XmsMultiplexCases,
    testing::Values(
        MultiplexCase{"InstalledCheck", true, 0x4300, true, 0x4380, 0x1111, 0x4444},
        MultiplexCase{"CheckWithoutDriver", false, 0x4300, false, 0x4300, 0x1111, 0x4444},
        MultiplexCase{"Entry", true, 0x4310, true, 0x4310, 0x0010, 0xC800},
        MultiplexCase{"EntryWithoutDriver", false, 0x4310, false, 0x4310, 0x1111, 0x4444},
        MultiplexCase{"OtherXmsSubfunction", true, 0x4308, false, 0x4308, 0x1111, 0x4444},
        MultiplexCase{"OtherMultiplexNumber", true, 0x1600, false, 0x1600, 0x1111, 0x4444}),
    [](const auto& p) { return p.param.name; });

TEST(XmsEntryHeader, IsAShortJumpOverThreeNops) {
    auto memory = std::make_unique<Memory>();
    const FarPtr entry{0xC800, 0x0010};
    // Guard bytes on both sides of the header show whether more than its five bytes are written.
    // EBh 03h jumps 3 bytes past its own end, to offset 5.
    memory->write8(entry.linear() - 1, 0x77);
    memory->write8(entry.linear() + 5, 0x77);
    ASSERT_TRUE(WriteXmsEntryHeader(*memory, entry));
    const uint8_t* at = memory->at(entry, 5);
    EXPECT_EQ(std::basic_string<uint8_t>(at, 5),
              (std::basic_string<uint8_t>{0xEB, 0x03, 0x90, 0x90, 0x90}));
    EXPECT_EQ(memory->read8(entry.linear() - 1), 0x77);
    EXPECT_EQ(memory->read8(entry.linear() + 5), 0x77);
}

TEST(XmsEntryHeader, RefusedWhenItWouldRunPastTheMegabyte) {
    auto memory = std::make_unique<Memory>();
    EXPECT_FALSE(WriteXmsEntryHeader(*memory, FarPtr{0xFFFF, 0x000C}));  // FFFFCh: 4 bytes left
    for (uint32_t at = 0xFFFFC; at < Memory::kSize; ++at) {
        EXPECT_EQ(memory->read8(at), 0) << "nothing written at " << std::hex << at;
    }
    // This entry is at FFFF0h + 100h = 1000F0h, so not even its first byte lies inside the
    // megabyte.
    EXPECT_FALSE(WriteXmsEntryHeader(*memory, FarPtr{0xFFFF, 0x0100}));
    // Comes after the loop that expects zeros, because this header is written at FFFFBh, over the
    // same last bytes.
    EXPECT_TRUE(WriteXmsEntryHeader(*memory, FarPtr{0xF000, 0xFFFB}));  // exactly 5 bytes left
    EXPECT_EQ(memory->read8(0xFFFFB), 0xEB);
    EXPECT_EQ(memory->read8(0xFFFFF), 0x90);
}

}  // namespace
}  // namespace machine
