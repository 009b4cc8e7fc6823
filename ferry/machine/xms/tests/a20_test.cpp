// A20 management (03h-07h): sequences of calls with the answer of each and the
// line's state (07h) after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xms/a20_gate.h"
#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

// One call and what it must answer: the function for AH, the code expected in BL, and the line's
// state that 07h must report afterwards.
struct A20Step {
    uint8_t function;
    uint8_t error;  // 0: AX=1
    bool lineOnAfter;
};

struct A20Sequence {
    std::string name;
    bool initiallyOn;
    std::vector<A20Step> steps;
};

class XmsA20Sequences : public testing::TestWithParam<A20Sequence> {};

// Plays one sequence on a fresh machine. The line is queried before the first step and after each
// one, so every sequence also shows that 07h itself does not disturb the count.
TEST_P(XmsA20Sequences, AnswerAndLineAfterEachStep) {
    const A20Sequence& s = GetParam();
    XmsMachine m(XmsConfig{1024, 32, s.initiallyOn});
    Registers q = m.call(0x07);
    EXPECT_EQ(q.ax, s.initiallyOn ? 1 : 0);
    EXPECT_EQ(q.bl(), 0);
    for (size_t i = 0; i < s.steps.size(); ++i) {
        const A20Step& step = s.steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ", function " + std::to_string(step.function));
        const Registers r = m.call(step.function);
        if (step.error == 0) {
            EXPECT_EQ(r.ax, 1);
            // A successful A20 call writes AX alone, so BL must keep its earlier value.
            EXPECT_EQ(r.bl(), 0x5A);
        } else {
            EXPECT_EQ(r.ax, kFailed);
            EXPECT_EQ(r.bl(), step.error);
        }
        // Neither outcome may touch BH or DX, as a failure writes only AX and BL.
        EXPECT_EQ(r.bh(), 0x5A);
        EXPECT_EQ(r.dx, 0);
        q = m.call(0x07);
        EXPECT_EQ(q.ax, step.lineOnAfter ? 1 : 0);
        EXPECT_EQ(q.bl(), 0);
        EXPECT_EQ(q.bh(), 0x5A);
    }
}

// In GlobalDisableWhileLocalHeld the count goes to 1 and 2, the first 04h is refused with 94h
// because a local enable is still counted, and 06h lowers it to 1, also answering 94h. The next
// 04h reaches 0 and switches the line off, and the last finds no global enable and succeeds
// without doing anything. A line that was on at the start adds no count, which is why a lone 06h
// answers 82h there.
INSTANTIATE_TEST_SUITE_P(
    Sequences, XmsA20Sequences,
    testing::Values(
        A20Sequence{"LocalTwiceThenUndoThrice",
                    false,
                    {{0x05, 0, true},
                     {0x05, 0, true},
                     {0x06, 0x94, true},
                     {0x06, 0, false},
                     {0x06, 0x82, false}}},
        A20Sequence{"GlobalDisableWhileLocalHeld",
                    false,
                    {{0x03, 0, true},
                     {0x05, 0, true},
                     {0x04, 0x94, true},
                     {0x06, 0x94, true},
                     {0x04, 0, false},
                     {0x04, 0, false}}},
        A20Sequence{"GlobalEnableCountsOnce",
                    false,
                    {{0x03, 0, true}, {0x03, 0, true}, {0x04, 0, false}, {0x06, 0x82, false}}},
        A20Sequence{"GlobalDisableWithoutEnable", false, {{0x04, 0, false}, {0x04, 0, false}}},
        A20Sequence{"GlobalDisableLeavesAForeignA20Alone", true, {{0x04, 0, true}}},
        A20Sequence{"LocalDisableWithNothingToUndo", true, {{0x06, 0x82, true}}},
        A20Sequence{"LocalPairSwitchesAForeignA20Off", true, {{0x05, 0, true}, {0x06, 0, false}}},
        // The library's open and close: 07h, 03h, 05h ... 06h, then 04h only when
        // A20 was off at the start.
        A20Sequence{"LibraryOpenAndCloseFromOff",
                    false,
                    {{0x03, 0, true}, {0x05, 0, true}, {0x06, 0x94, true}, {0x04, 0, false}}},
        A20Sequence{"LibraryOpenAndCloseFromOn",
                    true,
                    {{0x03, 0, true}, {0x05, 0, true}, {0x06, 0x94, true}}}),
    [](const auto& p) { return p.param.name; });

// Works on the gate directly, filling the count to its limit and then emptying it.
TEST(XmsA20, LocalEnableCountHasALimitAnswering82h) {
    xms::A20Gate gate;
    for (uint32_t i = 0; i < xms::A20Gate::kMaxLocalCount; ++i) {
        ASSERT_EQ(xms::LocalEnableA20(gate), XmsError::kNone) << i;
    }
    EXPECT_EQ(xms::LocalEnableA20(gate), XmsError::kA20Error);
    EXPECT_EQ(gate.localCount, xms::A20Gate::kMaxLocalCount);
    // The global enable needs a count of its own, so it fails at the limit too and must not be
    // recorded as held.
    EXPECT_EQ(xms::GlobalEnableA20(gate), XmsError::kA20Error);
    EXPECT_FALSE(gate.globalEnabled);
    // Starting at 1 leaves one count over: each of these disables still finds others outstanding
    // and answers 94h.
    for (uint32_t i = 1; i < xms::A20Gate::kMaxLocalCount; ++i) {
        ASSERT_EQ(xms::LocalDisableA20(gate), XmsError::kA20StillEnabled) << i;
    }
    EXPECT_TRUE(xms::QueryA20(gate));
    // The last count goes from 1 to 0, and only now does the line switch off.
    EXPECT_EQ(xms::LocalDisableA20(gate), XmsError::kNone);
    EXPECT_FALSE(xms::QueryA20(gate));
}

}  // namespace
}  // namespace machine::xms_test
