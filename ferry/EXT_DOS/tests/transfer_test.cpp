/*
 * Checks that transfers between conventional memory and a block move exactly the count raised to
 * even, for blocks in extended memory and in the swap file alike. The parameterised test loads a
 * block with one pattern, sends part of another over it and reads it back, watching guard bytes
 * around both buffers. The tests after it look at the move structure filled for the driver, the
 * driver errors handed back, and the result 4 for failed file transfers. EMS_SWAP_BIT in a handle
 * tells which kind of block it names.
 */
#include "library_fixture.h"

namespace ext_dos_test {
namespace {

constexpr uint16_t kSourceSegment = 0x4000;
// Starts 64 KB above the source segment, so the two 4096-byte buffers and their guards stay apart.
constexpr uint16_t kDestSegment = 0x5000;
constexpr uint32_t kCanary = 16;  // bytes watched on each side
constexpr uint8_t kCanaryByte = 0xCC;

enum class Kind { kExtended, kSwapFile };

struct TransferCase {
    const char* name;
    Kind kind;
    uint32_t count;  // as passed
    uint32_t moved;  // bytes that must arrive (count raised to even)
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

class TransferTest : public LibraryTest, public ::testing::WithParamInterface<TransferCase> {
protected:
    void PrepareBlock(Kind kind) {
        if (kind == Kind::kSwapFile) {
            // Must come before the open, since booting resets the library.
            BootWith([](machine::Settings& s) { s.dos_version_fails = true; });
        }
        ASSERT_EQ(EMS_Open(), 0);
        handle = EMS_Alloc(4);
        ASSERT_NE(handle, 0u);
        ASSERT_EQ((handle & EMS_SWAP_BIT) != 0, kind == Kind::kSwapFile);
    }
    // Canaries before and after [at, at + n) in segment `segment` (offset kCanary).
    void Guard(uint16_t segment, uint32_t n) {
        uint32_t base = uint32_t(segment) * 16;
        for (uint32_t i = 0; i < kCanary; ++i) {
            Mem().write8(base + i, kCanaryByte);
            // For n = 2 the guards lie at offsets 0 to 15 and 18 to 33.
            Mem().write8(base + kCanary + n + i, kCanaryByte);
        }
    }
    void ExpectGuarded(uint16_t segment, uint32_t n) {
        uint32_t base = uint32_t(segment) * 16;
        for (uint32_t i = 0; i < kCanary; ++i) {
            EXPECT_EQ(Mem().read8(base + i), kCanaryByte) << "before, byte " << i;
            EXPECT_EQ(Mem().read8(base + kCanary + n + i), kCanaryByte) << "after, byte " << i;
        }
    }
    EMS_Handle handle = 0;
};

TEST_P(TransferTest, MovesExactlyTheEvenCountBothWays) {
    const TransferCase& c = GetParam();
    PrepareBlock(c.kind);
    const EMS_FarPtr source = EMS_MK_FP(kSourceSegment, kCanary);
    const EMS_FarPtr dest = EMS_MK_FP(kDestSegment, kCanary);
    Fill(source, 4096, 0x11);
    // Placed after the fill, which would otherwise cover the trailing guard. It uses c.moved, not
    // c.count, so the byte added to an odd count is not taken for an overrun.
    Guard(kSourceSegment, c.moved);
    // The block's first bytes hold a known pattern before the transfer.
    Fill(dest, 4096, 0x77);
    ASSERT_EQ(Send_To_Ext(handle, dest, 4096), 0);
    const std::string old_block = Bytes(dest, 4096);
    const std::string source_bytes = Bytes(source, c.moved);

    uint64_t writes_before = DosCalls().writes;
    EXPECT_EQ(Send_To_Ext(handle, source, c.count), 0);
    // In DOS a write of no bytes sets the file's length to the current position, which would cut
    // off the block's data and the chain behind it.
    if (c.kind == Kind::kSwapFile && c.count == 0) {
        EXPECT_EQ(DosCalls().writes, writes_before);  // no zero-length DOS write
    }
    ExpectGuarded(kSourceSegment, c.moved);
    EXPECT_EQ(Bytes(source, c.moved), source_bytes);  // the source is left alone

    // A different pattern, so bytes left from the first load cannot pass for ones that arrived.
    Fill(dest, 4096, 0x33);
    Guard(kDestSegment, c.moved);
    const std::string dest_rest = Bytes(dest + c.moved, 64);
    EXPECT_EQ(Send_To_Mem(handle, dest, c.count), 0);
    ExpectGuarded(kDestSegment, c.moved);
    EXPECT_EQ(Bytes(dest, c.moved), source_bytes);
    // Beyond the count the block was not written: read it all back to see.
    ASSERT_EQ(Send_To_Mem(handle, dest, 4096), 0);
    EXPECT_EQ(Bytes(dest, c.moved), source_bytes);
    EXPECT_EQ(Bytes(dest + c.moved, 4096 - c.moved), old_block.substr(c.moved));
    EMS_Free(handle);
    EMS_Close();
}

INSTANTIATE_TEST_SUITE_P(Counts, TransferTest,
                         ::testing::Values(TransferCase{"xms_2048", Kind::kExtended, 2048, 2048},
                                           TransferCase{"xms_2047", Kind::kExtended, 2047, 2048},
                                           TransferCase{"xms_1", Kind::kExtended, 1, 2},
                                           TransferCase{"xms_0", Kind::kExtended, 0, 0},
                                           TransferCase{"swap_2048", Kind::kSwapFile, 2048, 2048},
                                           TransferCase{"swap_2047", Kind::kSwapFile, 2047, 2048},
                                           TransferCase{"swap_1", Kind::kSwapFile, 1, 2},
                                           TransferCase{"swap_0", Kind::kSwapFile, 0, 0}),
                         [](const ::testing::TestParamInfo<TransferCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(LibraryTest, SendToExtFillsTheMoveStructure) {
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle h = EMS_Alloc(2);
    const EMS_FarPtr buffer = EMS_MK_FP(0xB800, 0x0780);
    ASSERT_EQ(Send_To_Ext(h, buffer, 2047), 0);
    // The unary plus yields a temporary value, so EXPECT_EQ does not bind a reference to the field
    // itself. The odd count 2047 was raised to 2048.
    EXPECT_EQ(+EMM_Struct.Length, 2048u);
    // Handle 0 stands for conventional memory; the offset field then holds a segment:offset
    // pointer.
    EXPECT_EQ(+EMM_Struct.SourceHandle, 0);
    EXPECT_EQ(+EMM_Struct.SourceOffset, 0xB8000780u);  // offset word, then segment word
    EXPECT_EQ(+EMM_Struct.DestHandle, uint16_t(h));
    EXPECT_EQ(+EMM_Struct.DestOffset, 0u);
    ASSERT_EQ(Send_To_Mem(h, EMS_MK_FP(0xB800, 0), 2048), 0);
    EXPECT_EQ(+EMM_Struct.SourceHandle, uint16_t(h));
    EXPECT_EQ(+EMM_Struct.SourceOffset, 0u);
    EXPECT_EQ(+EMM_Struct.DestHandle, 0);
    EXPECT_EQ(+EMM_Struct.DestOffset, 0xB8000000u);
    EMS_Free(h);
    EMS_Close();
}

TEST_F(LibraryTest, DriverErrorsOfMovesPassThrough) {
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle h = EMS_Alloc(2);
    // 2050 is even and so not raised; it is 2 bytes more than the 2 KB block.
    EXPECT_EQ(Send_To_Ext(h, EMS_MK_FP(0x4000, 0), 2050), 0xA7);  // longer than the block
    EXPECT_EQ(Send_To_Mem(h, EMS_MK_FP(0x4000, 0), 2050), 0xA7);
    EXPECT_EQ(Send_To_Ext(0x1234, EMS_MK_FP(0x4000, 0), 2), 0xA5);  // no such destination
    EXPECT_EQ(Send_To_Mem(0x1234, EMS_MK_FP(0x4000, 0), 2), 0xA3);  // no such source
    EMS_Free(h);
    EMS_Close();
}

TEST_F(LibraryTest, ShortSwapFileTransfersGive4) {
    BootWith([](machine::Settings& s) { s.dos_version_fails = true; });
    ASSERT_EQ(EMS_Open(), 0);
    // The handle carries the data position, 8 for this first block. The file ends at 8 + 2048 + 8
    // = 2064, so 4096 further on there is nothing to read.
    EMS_Handle h = EMS_Alloc(2);
    // Reading past the end of the file comes up short.
    EXPECT_EQ(Send_To_Mem(h + 4096, EMS_MK_FP(0x4000, 0), 16), 4);
    // With the file closed, DOS refuses the handle.
    uint16_t file = ext_dos::Hidden().swap_file;
    ext_dos::Hidden().swap_file = 19;
    // DOS returns the byte count and the error code in the same register, so the refusal code 6
    // could pass for 6 bytes moved if only the number were compared.
    EXPECT_EQ(Send_To_Ext(h, EMS_MK_FP(0x4000, 0), 6), 4);  // 6 is also a DOS error code
    EXPECT_EQ(Send_To_Mem(h, EMS_MK_FP(0x4000, 0), 6), 4);
    // Put back so that the close reaches the real file.
    ext_dos::Hidden().swap_file = file;
    EMS_Close();
}

}  // namespace
}  // namespace ext_dos_test
