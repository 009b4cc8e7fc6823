// Moves (0Bh): every check and error code, and for each move a check of the
// whole machine afterwards, so that a byte written outside the destination
// range (or any byte written by a refused move) shows as a changed canary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "xms_fixture.h"

namespace machine::xms_test {
namespace {

// Which handle a move names; resolved against the fixture's blocks.
enum class H { Conventional, A, B, Empty, Freed, Bogus };

// For handle 0 the offset is a far pointer.
constexpr uint32_t Far(uint16_t segment, uint16_t offset) {
    // The segment is widened before the shift, because a promoted int could turn negative from
    // 8000h up. Far(0x2000, 0x0010) gives 20000010h.
    return (uint32_t(segment) << 16) | offset;
}

struct MoveCase {
    std::string name;
    uint32_t length;
    H source;
    uint32_t sourceOffset;
    H destination;
    uint32_t destinationOffset;
    uint8_t error;  // 0: success
};

// Every byte the driver could touch: the megabyte and the blocks' bytes.
struct Snapshot {
    std::vector<uint8_t> conventional;
    std::vector<uint8_t> a, b;
    // Compares the three vectors byte for byte, which is what lets one check cover the whole
    // machine.
    bool operator==(const Snapshot&) const = default;
};

// Holds a small machine with two 4 KB blocks, an empty block and a freed handle, all filled with
// known bytes. A test places a move structure, takes a snapshot, computes the expected result with
// Expected, calls 0Bh and compares. The snapshot reads the blocks through the driver's state and
// not through 0Bh, so a faulty move cannot hide its own error.
class XmsMoveFixture : public testing::Test {
protected:
    static constexpr uint32_t kBlockKb = 4;
    static constexpr uint32_t kBlockBytes = kBlockKb * 1024;
    // The structure goes to 8000h + 10h = 8010h. Neither DS nor SI is zero, so a driver that
    // ignored one of them would read from the wrong place.
    static constexpr uint16_t kStructSegment = 0x0800;
    static constexpr uint16_t kStructOffset = 0x0010;

    XmsMoveFixture() : m(XmsConfig{64, 8, false}) {
        a = m.allocate(kBlockKb);
        b = m.allocate(kBlockKb);
        empty = m.allocate(0);
        // Allocated last and freed at once, so no later allocation takes the slot again and the
        // handle stays invalid for the whole test.
        freed = m.allocate(1);
        m.call(0x0A, freed);
        // Distinct recognisable bytes everywhere.
        for (uint32_t i = 0; i < Memory::kSize; ++i) m.memory->write8(i, uint8_t(i * 13 + i / 256));
        // In block B the i / 256 term shifts the pattern from page to page: byte 0 is 90h and byte
        // 256 is 91h, so bytes landing a page off would differ.
        for (uint32_t i = 0; i < kBlockBytes; ++i) {
            blockBytes(a)[i] = uint8_t(0x40 + i * 3);
            blockBytes(b)[i] = uint8_t(0x90 + i * 5 + i / 256);
        }
    }

    // The result of find is used unchecked, so h must name a live block. Writing through the
    // pointer changes the block without going through the driver.
    uint8_t* blockBytes(uint16_t h) {
        auto& s = m.driver.state();
        return s.pool.bytes(s.handles.find(h)->start);
    }

    uint16_t handleOf(H h) const {
        switch (h) {
            case H::Conventional:
                return 0;
            case H::A:
                return a;
            case H::B:
                return b;
            case H::Empty:
                return empty;
            case H::Freed:
                return freed;
            case H::Bogus:
                // The table has 8 slots, from 0100h to 0100h + 6 * 7 = 012Ah, so this number lies
                // far outside it.
                return 0x4321;
        }
        // Each enumerator returns above; this line is there for a value outside the enum.
        return 0;
    }

    Snapshot snapshot() {
        Snapshot s;
        // The megabyte includes the move structure itself, so a driver that wrote into its own
        // parameters would also be noticed.
        const uint8_t* low = m.memory->at(0, Memory::kSize);
        s.conventional.assign(low, low + Memory::kSize);
        s.a.assign(blockBytes(a), blockBytes(a) + kBlockBytes);
        s.b.assign(blockBytes(b), blockBytes(b) + kBlockBytes);
        return s;
    }

    static uint8_t* In(Snapshot& s, H h, uint32_t offset) {
        switch (h) {
            case H::Conventional:
                return s.conventional.data() + FarPtr::unpack(offset).linear();
            case H::A:
                return s.a.data() + offset;
            case H::B:
                return s.b.data() + offset;
            // The remaining kinds have no bytes to point at. Expected returns before calling this
            // for refused and zero-length moves, so the null pointer is not used by the cases
            // here.
            default:
                return nullptr;
        }
    }

    // The machine as a correct move leaves it: the source bytes copied as if
    // through a temporary buffer.
    static Snapshot Expected(Snapshot before, const MoveCase& c) {
        // A refused move must leave every byte as it was, and so must a move of 0 bytes.
        if (c.error != 0 || c.length == 0)
            return before;
        const uint8_t* from = In(before, c.source, c.sourceOffset);
        // The source is copied out before the destination is written, so overlapping ranges give
        // the same result as separate ones. The snapshot came in by value, so the caller's copy
        // stays unchanged.
        std::vector<uint8_t> copy(from, from + c.length);
        std::memcpy(In(before, c.destination, c.destinationOffset), copy.data(), c.length);
        return before;
    }

    // Writes the move structure for `c` at 0800:0010.
    void place(const MoveCase& c) {
        const xms::MoveRequest req{c.length, handleOf(c.source), c.sourceOffset,
                                   handleOf(c.destination), c.destinationOffset};
        xms::WriteMoveRequest(*m.memory, FarPtr{kStructSegment, kStructOffset}.linear(), req);
    }

    // Calls 0Bh with DS:SI at the placed structure.
    Registers callMove() {
        Registers r = XmsMachine::marked();
        r.set_ah(0x0B);
        r.ds = kStructSegment;
        r.si = kStructOffset;
        m.driver.call(r);
        return r;
    }

    // For tests that need no snapshot between writing the structure and making the call; the
    // others use place and callMove separately.
    Registers move(const MoveCase& c) {
        place(c);
        return callMove();
    }

    XmsMachine m;
    uint16_t a = 0, b = 0, empty = 0, freed = 0;
};

// The parameter is added here and not in the fixture, so plain TEST_F tests can share the same
// setup without one.
class XmsMove : public XmsMoveFixture, public testing::WithParamInterface<MoveCase> {};

// Reports where two snapshots first differ instead of dumping a megabyte.
std::string FirstDifference(const Snapshot& got, const Snapshot& want) {
    auto diff = [](const char* what, const std::vector<uint8_t>& x,
                   const std::vector<uint8_t>& y) -> std::string {
        // Both snapshots have the same layout, so the size of x bounds y as well.
        for (size_t i = 0; i < x.size(); ++i) {
            if (x[i] != y[i]) {
                return std::string(what) + " byte " + std::to_string(i) + ": got " +
                       std::to_string(x[i]) + ", want " + std::to_string(y[i]);
            }
        }
        return "";
    };
    std::string d = diff("conventional", got.conventional, want.conventional);
    if (d.empty())
        d = diff("block A", got.a, want.a);
    if (d.empty())
        d = diff("block B", got.b, want.b);
    return d;
}

TEST_P(XmsMove, AnswersAndTouchesOnlyTheDestination) {
    const MoveCase& c = GetParam();
    // The structure must be in memory before the snapshot is taken. Otherwise its own 16 bytes
    // would show up as a change made by the driver.
    place(c);
    const Snapshot before = snapshot();
    const Snapshot want = Expected(before, c);
    const Registers r = callMove();
    if (c.error == 0) {
        EXPECT_EQ(r.ax, 1);
        EXPECT_EQ(r.bl(), 0x5A) << "BL is left alone on success";
    } else {
        EXPECT_EQ(r.ax, kFailed);
        EXPECT_EQ(r.bl(), c.error) << std::hex << "BL=" << int(r.bl());
    }
    const Snapshot after = snapshot();
    EXPECT_TRUE(after == want) << FirstDifference(after, want);
    // Registers other than AX and BL are kept.
    const Registers marked = XmsMachine::marked();
    EXPECT_EQ(r.bh(), marked.bh());
    EXPECT_EQ(r.cx, marked.cx);
    EXPECT_EQ(r.dx, marked.dx);
    EXPECT_EQ(r.si, kStructOffset);
    EXPECT_EQ(r.di, marked.di);
    EXPECT_EQ(r.ds, kStructSegment);
    EXPECT_EQ(r.es, marked.es);
    EXPECT_EQ(r.carry, marked.carry);
}

// From offset kEnd - 2 = 4094, 2 bytes end exactly at 4096 and succeed, while 4 bytes end at 4098
// and get A7h. An offset of 4096 is itself the error when there are bytes to move, A4h for the
// source and A6h for the destination, but is accepted for length 0.
constexpr uint32_t kEnd = 4096;  // the blocks' size in bytes

// A bad source handle is reported ahead of a bad destination or a range that is too long, and
// handles are checked even for length 0. Within one block, a destination above the source must not
// start inside the source range: from 0 to 100, 100 bytes just touch and succeed, 102 overlap and
// get A8h. Moving down or onto itself is allowed. For conventional memory, FFFF:0000 is FFFF0h, so
// 16 bytes end exactly at 100000h and 18 get A7h.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmsMove,
    testing::Values(
        // Lengths.
        MoveCase{"OddLength", 3, H::A, 0, H::B, 0, 0xA7},
        MoveCase{"OddLengthOfConventionalMemory", 1, H::Conventional, Far(0x2000, 0),
                 H::Conventional, Far(0x3000, 0), 0xA7},
        MoveCase{"ZeroLength", 0, H::A, 0, H::B, 0, 0},
        MoveCase{"WholeBlockToBlock", kEnd, H::A, 0, H::B, 0, 0},
        MoveCase{"LongerThanTheBlock", kEnd + 2, H::A, 0, H::B, 0, 0xA7},
        MoveCase{"HugeLength", 0xFFFFFFFE, H::A, 0, H::B, 0, 0xA7},
        // Conventional memory in both directions.
        MoveCase{"ConventionalToBlock", kEnd, H::Conventional, Far(0x2000, 0x0010), H::A, 0, 0},
        MoveCase{"BlockToConventional", kEnd, H::B, 0, H::Conventional, Far(0x1234, 0x0005), 0},
        MoveCase{"ConventionalToConventional", 512, H::Conventional, Far(0x2000, 0),
                 H::Conventional, Far(0x3000, 0x0001), 0},
        MoveCase{"ConventionalOverlapBackward", 512, H::Conventional, Far(0x2000, 0),
                 H::Conventional, Far(0x2000, 0x0100), 0},
        MoveCase{"ConventionalOverlapForward", 512, H::Conventional, Far(0x2010, 0),
                 H::Conventional, Far(0x2000, 0), 0},
        // Offsets in a block: the last valid bytes versus one past the end.
        MoveCase{"LastTwoBytesOfSource", 2, H::A, kEnd - 2, H::B, 0, 0},
        MoveCase{"SourceRunsOnePastTheEnd", 4, H::A, kEnd - 2, H::B, 0, 0xA7},
        MoveCase{"SourceOffsetAtTheEnd", 2, H::A, kEnd, H::B, 0, 0xA4},
        MoveCase{"SourceOffsetAtTheEndZeroLength", 0, H::A, kEnd, H::B, 0, 0},
        MoveCase{"SourceOffsetBeyondTheEnd", 0, H::A, kEnd + 2, H::B, 0, 0xA4},
        MoveCase{"SourceOffsetHuge", 2, H::A, 0xFFFFFFF0, H::B, 0, 0xA4},
        MoveCase{"LastTwoBytesOfDestination", 2, H::A, 0, H::B, kEnd - 2, 0},
        MoveCase{"DestinationRunsOnePastTheEnd", 4, H::A, 0, H::B, kEnd - 2, 0xA7},
        MoveCase{"DestinationOffsetAtTheEnd", 2, H::A, 0, H::B, kEnd, 0xA6},
        MoveCase{"DestinationOffsetBeyondTheEnd", 2, H::A, 0, H::B, kEnd + 1, 0xA6},
        MoveCase{"IntoAZeroKbBlock", 2, H::A, 0, H::Empty, 0, 0xA6},
        MoveCase{"ZeroLengthIntoAZeroKbBlock", 0, H::A, 0, H::Empty, 0, 0},
        MoveCase{"OutOfAZeroKbBlock", 2, H::Empty, 0, H::A, 0, 0xA4},
        // Handles.
        MoveCase{"BogusSource", 2, H::Bogus, 0, H::A, 0, 0xA3},
        MoveCase{"FreedSource", 2, H::Freed, 0, H::A, 0, 0xA3},
        MoveCase{"BogusDestination", 2, H::A, 0, H::Bogus, 0, 0xA5},
        MoveCase{"FreedDestination", 2, H::Conventional, Far(0x2000, 0), H::Freed, 0, 0xA5},
        MoveCase{"BothBogusReportsTheSource", 2, H::Bogus, 0, H::Freed, 0, 0xA3},
        MoveCase{"BadSourceWinsOverBadLength", 8, H::Bogus, 0, H::A, kEnd - 2, 0xA3},
        MoveCase{"ZeroLengthStillChecksHandles", 0, H::A, 0, H::Bogus, 0, 0xA5},
        // One block as source and destination.
        MoveCase{"SameBlockForwardOverlap", 200, H::A, 100, H::A, 0, 0},
        MoveCase{"SameBlockBackwardOverlap", 200, H::A, 0, H::A, 100, 0xA8},
        MoveCase{"SameBlockBackwardTouching", 100, H::A, 0, H::A, 100, 0},
        MoveCase{"SameBlockBackwardOneByteOverlap", 102, H::A, 0, H::A, 100, 0xA8},
        MoveCase{"SameBlockOntoItself", 200, H::A, 100, H::A, 100, 0},
        // Real-mode pointers: the range must end inside the megabyte.
        MoveCase{"SourceEndingAtTheMegabyte", 16, H::Conventional, Far(0xF000, 0xFFF0), H::A, 0, 0},
        MoveCase{"SourceOneBeyondTheMegabyte", 18, H::Conventional, Far(0xF000, 0xFFF0), H::A, 0,
                 0xA7},
        MoveCase{"SourceInTheHma", 2, H::Conventional, Far(0xFFFF, 0x0010), H::A, 0, 0xA7},
        MoveCase{"SourceEndingAt10FFF0h", 16, H::Conventional, Far(0xFFFF, 0xFFE0), H::A, 0, 0xA7},
        MoveCase{"DestinationEndingAtTheMegabyte", 16, H::A, 0, H::Conventional,
                 Far(0xFFFF, 0x0000), 0},
        MoveCase{"DestinationOneBeyondTheMegabyte", 18, H::A, 0, H::Conventional,
                 Far(0xFFFF, 0x0000), 0xA7},
        MoveCase{"DestinationFarPointerHuge", 2, H::A, 0, H::Conventional, Far(0xFFFF, 0xFFFF),
                 0xA7}),
    [](const auto& p) { return p.param.name; });

TEST_F(XmsMoveFixture, StructureMustLieInsideTheMegabyte) {
    const MoveCase c{"", 2, H::A, 0, H::B, 0, 0};
    // The structure takes 4 + 2 + 4 + 2 + 4 = 16 bytes, so at FFFF0h it ends with the last byte of
    // the megabyte and must still be accepted.
    xms::WriteMoveRequest(*m.memory, 0xFFFF0, xms::MoveRequest{2, a, 0, b, 0});
    const Snapshot before = snapshot();
    Registers r = XmsMachine::marked();
    r.set_ah(0x0B);
    r.ds = 0xFFFF;
    r.si = 0x0000;  // FFFF0h: exactly 16 bytes left
    m.driver.call(r);
    EXPECT_EQ(r.ax, 1);
    EXPECT_TRUE(snapshot() == Expected(before, c));

    // Block B has changed by now, so the refused call is compared with this new state and not with
    // the first snapshot.
    const Snapshot moved = snapshot();
    r = XmsMachine::marked();
    r.set_ah(0x0B);
    r.ds = 0xFFFF;
    r.si = 0x0001;  // the structure's last byte would be at 100000h
    m.driver.call(r);
    EXPECT_EQ(r.ax, kFailed);
    EXPECT_EQ(r.bl(), 0x8E);
    EXPECT_TRUE(snapshot() == moved);
}

TEST_F(XmsMoveFixture, NeitherNeedsNorChangesLocks) {
    // A is locked and B is not, so one move covers both cases, and the counts of 1 and 0 must
    // survive it.
    m.call(0x0C, a);
    const Registers r = move(MoveCase{"", kEnd, H::A, 0, H::B, 0, 0});
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(m.call(0x0E, a).bh(), 1);
    EXPECT_EQ(m.call(0x0E, b).bh(), 0);
}

TEST_F(XmsMoveFixture, RoundTripThroughABlockGivesTheBytesBack) {
    uint8_t* screen = m.memory->at(Memory::kTextScreen, 2048);
    // A copy is needed because the screen bytes are overwritten below.
    std::vector<uint8_t> original(screen, screen + 2048);
    ASSERT_EQ(move(MoveCase{"", 2048, H::Conventional, Far(0xB800, 0), H::B, 1024, 0}).ax, 1);
    // Clearing the screen makes sure the bytes compared at the end came back from the block and
    // were not simply left in place.
    std::memset(screen, 0, 2048);
    ASSERT_EQ(move(MoveCase{"", 2048, H::B, 1024, H::Conventional, Far(0xB800, 0), 0}).ax, 1);
    EXPECT_EQ(std::vector<uint8_t>(screen, screen + 2048), original);
}

}  // namespace
}  // namespace machine::xms_test
