#include "EXT_DOS/swap_file.h"

#include "file_size_limit.h"
#include "library_fixture.h"

namespace ext_dos_test {
namespace {

// The swap file opened on its own (as EMS_Open does after the driver set-up).
class SwapFileTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(OPEN_FILE(), 0);
    }
    std::string At(size_t position, size_t n) { return SwapBytes().substr(position, n); }
};

TEST_F(SwapFileTest, FirstBlockOf2Kb) {
    EXPECT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    std::string file = SwapBytes();
    ASSERT_EQ(file.size(), 8u + 2048 + 8);
    EXPECT_EQ(file.substr(0, 8), Header(0x4D, 1, 0x80000008, 2048));
    EXPECT_EQ(file.substr(2056, 8), Header(0x5A, 0, 2056 + 8, 0));
}

TEST_F(SwapFileTest, FollowingBlockOf1KbTakesTheTerminalsValue) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    EXPECT_EQ(ALLOC_OF_FILE(1024), 0x80000000u | 2064);
    std::string file = SwapBytes();
    ASSERT_EQ(file.size(), 2064u + 1024 + 8);
    EXPECT_EQ(file.substr(2056, 8), Header(0x4D, 1, 0x80000000u | 2064, 1024));
    EXPECT_EQ(file.substr(2056 + 8 + 1024, 8), Header(0x5A, 0, 2056 + 8 + 1024 + 8, 0));
}

TEST_F(SwapFileTest, AFreedBlockIsReusedWholeUnderItsHandle) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    ASSERT_EQ(ALLOC_OF_FILE(1024), 0x80000810u);
    EXPECT_EQ(FILE_FREE(0x80000008u), 0);
    EXPECT_EQ(At(0, 8), Header(0x4D, 0, 0x80000008, 2048));  // free, handle kept
    std::string before = SwapBytes();
    EXPECT_EQ(ALLOC_OF_FILE(1024), 0x80000008u);
    EXPECT_EQ(At(0, 8), Header(0x4D, 1, 0x80000008, 2048));  // not split
    EXPECT_EQ(SwapBytes().substr(8), before.substr(8));      // nothing else changed
}

TEST_F(SwapFileTest, ABlockTooSmallIsPassedOver) {
    ASSERT_EQ(ALLOC_OF_FILE(1024), 0x80000008u);
    ASSERT_EQ(ALLOC_OF_FILE(2), 0x80000410u);
    ASSERT_EQ(FILE_FREE(0x80000008u), 0);
    EXPECT_EQ(ALLOC_OF_FILE(2048), 0x80000000u | (0x410 + 2 + 8));  // appended
    EXPECT_EQ(ALLOC_OF_FILE(1000), 0x80000008u);                    // first fit
}

TEST_F(SwapFileTest, AFreedBlockOfExactlyTheSizeIsReused) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    ASSERT_EQ(FILE_FREE(0x80000008u), 0);
    EXPECT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    EXPECT_EQ(ALLOC_OF_FILE(2049), 0x80000810u);  // one byte more: appended
}

TEST_F(SwapFileTest, FreeingTwiceSucceedsBothTimes) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    EXPECT_EQ(FILE_FREE(0x80000008u), 0);
    EXPECT_EQ(FILE_FREE(0x80000008u), 0);
    EXPECT_EQ(At(0, 8), Header(0x4D, 0, 0x80000008, 2048));
}

TEST_F(SwapFileTest, MadeUpHandles) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    // Fill the data so that no byte there looks like a header carrying a handle.
    Fill(EMS_MK_FP(0x4000, 0), 2048, 1);
    ASSERT_EQ(SEND_TO_FILE(8, EMS_MK_FP(0x4000, 0), 2048), 0);
    const std::string before = SwapBytes();
    struct Case {
        EMS_Handle handle;
        uint16_t result;
    } cases[] = {
        {0x80000100u, 0xA2},  // inside the data: the 8 bytes before are no header of it
        {0x80000810u, 0xA2},  // the terminal header's value, no block yet
        {0x80100000u, 4},     // past the end of the file
        {0x80000004u, 4},     // the header would start before the file
        {0x80000000u, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(FILE_FREE(c.handle), c.result) << std::hex << c.handle;
    EXPECT_EQ(SwapBytes(), before);
}

TEST_F(SwapFileTest, DamagedChainsFailTheAllocation) {
    ASSERT_EQ(ALLOC_OF_FILE(16), 0x80000008u);
    std::string file = SwapBytes();
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside the first header", file.substr(0, 5)},
        {"cut after a block", file.substr(0, 24)},
        {"terminal value does not match its place", file.substr(0, 24) + Header(0x5A, 0, 99, 0)},
        {"empty", ""},
        // A free block of room under a mark that is neither 4Dh nor 5Ah.
        {"unknown mark, free and large",
         Header(0x00, 0, 0x80000008, 2048) + std::string(2048, 0) + Header(0x5A, 0, 2064, 0)},
        {"unknown mark after a block", file.substr(0, 24) + Header(0x4E, 0, 0x80000020, 100)},
    };
    for (const auto& c : cases) {
        WriteSwapBytes(c.bytes);
        EMS_Error = 0;
        EXPECT_EQ(ALLOC_OF_FILE(64), 0u) << c.what;
        EXPECT_EQ(EMS_Error, 4) << c.what;
    }
}

TEST_F(SwapFileTest, AnAppendTheDiskHasNoRoomForLeavesTheChainWhole) {
    ASSERT_EQ(ALLOC_OF_FILE(2048), 0x80000008u);
    const std::string chain_end = Header(0x5A, 0, 2064, 0);
    ASSERT_EQ(SwapBytes().substr(2056), chain_end);
    for (rlim_t room : {rlim_t(2064 + 1024), rlim_t(2064 + 1024 + 4)}) {
        {
            // Room for the block's header but not for the terminal header after
            // its data (none of it, or half of it).
            FileSizeLimit limit(room);
            EMS_Error = 0;
            EXPECT_EQ(ALLOC_OF_FILE(1024), 0u) << room;
            EXPECT_EQ(EMS_Error, 4) << room;
        }
        EXPECT_EQ(SwapBytes().substr(2056, 8), chain_end) << room;
    }
    // With room again, the chain still ends where it did and takes the block.
    EXPECT_EQ(ALLOC_OF_FILE(1024), 0x80000810u);
    EXPECT_EQ(SwapBytes().substr(2056, 8), Header(0x4D, 1, 0x80000810u, 1024));
    EXPECT_EQ(SwapBytes().substr(2064 + 1024, 8), Header(0x5A, 0, 2064 + 1024 + 8, 0));
}

TEST_F(SwapFileTest, FreeingRefusesAHeaderWhoseMarkIsNotABlocks) {
    ASSERT_EQ(ALLOC_OF_FILE(16), 0x80000008u);
    for (uint8_t mark : {0x00, 0x5A, 0x4E, 0xFF}) {
        WriteSwapBytes(Header(mark, 1, 0x80000008, 16) + std::string(16, 0) +
                       Header(0x5A, 0, 0x20, 0));
        const std::string before = SwapBytes();
        EXPECT_EQ(FILE_FREE(0x80000008u), 0xA2) << int(mark);
        EXPECT_EQ(SwapBytes(), before) << int(mark);
    }
}

TEST_F(SwapFileTest, TransfersGoToTheDataPosition) {
    ASSERT_EQ(ALLOC_OF_FILE(8), 0x80000008u);
    ASSERT_EQ(ALLOC_OF_FILE(8), 0x80000018u);
    Mem().write32(0x40000, 0x44332211);
    Mem().write32(0x40004, 0x88776655);
    EXPECT_EQ(SEND_TO_FILE(0x18, EMS_MK_FP(0x4000, 0), 8), 0);
    EXPECT_EQ(At(0x18, 8), "\x11\x22\x33\x44\x55\x66\x77\x88");
    EXPECT_EQ(At(0x10, 8), Header(0x4D, 1, 0x80000018, 8));  // the header before is intact
    EXPECT_EQ(SEND_FROM_FILE(0x18, EMS_MK_FP(0x5000, 0), 8), 0);
    EXPECT_EQ(Mem().read32(0x50004), 0x88776655u);
    EXPECT_EQ(SEND_FROM_FILE(0x18, EMS_MK_FP(0x5000, 0), 100), 4);  // runs past the end
}

TEST_F(SwapFileTest, EachHeaderWalkedIsOneRead) {
    for (int i = 0; i < 10; ++i) ASSERT_NE(ALLOC_OF_FILE(16), 0u);
    uint64_t reads = DosCalls().reads;
    ASSERT_NE(ALLOC_OF_FILE(16), 0u);
    EXPECT_EQ(DosCalls().reads - reads, 11u);  // ten blocks and the terminal header
}

TEST_F(SwapFileTest, CloseDeletesTheFile) {
    ASSERT_NE(ALLOC_OF_FILE(16), 0u);
    CLOSE_FILE();
    EXPECT_FALSE(SwapFileExists());
}

TEST_F(LibraryTest, FileWrappers) {
    const EMS_FarPtr name = EMS_MK_FP(0x4000, 0);
    const char dos_name[] = "W.DAT";
    for (size_t i = 0; i < sizeof dos_name; ++i)
        Mem().write8(0x40000 + uint32_t(i), uint8_t(dos_name[i]));
    uint16_t h = CL_FOPEN(name);  // created
    ASSERT_EQ(h, 5);
    Fill(EMS_MK_FP(0x5000, 0), 10, 'a');
    EXPECT_EQ(CL_FWRITE(h, 10, EMS_MK_FP(0x5000, 0)), 10);
    EXPECT_EQ(CL_FSEEK(h, 0, 2), 10u);
    EXPECT_EQ(CL_FSEEK(h, 0xFFFFFFFEu, 1), 8u);  // back 2
    EXPECT_EQ(CL_FSEEK(h, 3, 0), 3u);
    EXPECT_EQ(CL_FSEEK(h, 0, 7), 0xFFFFFFFFu);
    EXPECT_EQ(CL_FREAD(h, 100, EMS_MK_FP(0x6000, 0)), 7);
    EXPECT_EQ(CL_FCLOSE(h), 0);
    EXPECT_EQ(CL_FREAD(h, 1, EMS_MK_FP(0x6000, 0)), 0);   // closed
    EXPECT_EQ(CL_FWRITE(h, 1, EMS_MK_FP(0x6000, 0)), 6);  // the DOS error code
    EXPECT_EQ(CL_FCLOSE(h), 6);
    uint16_t again = CL_FOPEN(name);  // found and opened, not created
    ASSERT_NE(again, 0);
    EXPECT_EQ(CL_FSEEK(again, 0, 2), 10u);
    CL_FCLOSE(again);
    std::filesystem::create_directory(dir.path() / "D");
    for (size_t i = 0; i < 2; ++i) Mem().write8(0x40000 + uint32_t(i), uint8_t("D"[i]));
    EXPECT_EQ(CL_FOPEN(name), 0);
}

TEST(KbToByte, MultipliesBy1024In32Bits) {
    EXPECT_EQ(KB_TO_BYTE(0), 0u);
    EXPECT_EQ(KB_TO_BYTE(2), 2048u);
    EXPECT_EQ(KB_TO_BYTE(64), 65536u);
    EXPECT_EQ(KB_TO_BYTE(65535), 67107840u);
}

}  // namespace
}  // namespace ext_dos_test
