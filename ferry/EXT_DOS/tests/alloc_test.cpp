#include "library_fixture.h"

namespace ext_dos_test {
namespace {

TEST_F(LibraryTest, AllocatesExtendedMemoryWhenItFits) {
    ASSERT_EQ(EMS_Open(), 0);
    EXPECT_EQ(Get_Free_Size(), 16384);
    EXPECT_EQ(Total_EXT, 16384);
    EXPECT_EQ(EMS_Error, 0);
    EMS_Handle h = EMS_Alloc(2);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(h & 0xFFFF0000u, 0u);  // a driver handle in the low word
    EXPECT_EQ(Get_Free_Size(), 16382);
    EXPECT_EQ(Total_EXT, 16382);
    EXPECT_EQ(EMS_Free(h), 0);
    EXPECT_EQ(Get_Free_Size(), 16384);
    EMS_Close();
}

TEST_F(LibraryTest, TooLittleExtendedMemoryGoesToTheSwapFile) {
    BootWith([](machine::Settings& s) { s.xms_kb = 1; });
    ASSERT_EQ(EMS_Open(), 0);
    recorder->functions.clear();
    EMS_Handle h = EMS_Alloc(2);
    EXPECT_EQ(h, 0x80000008u);
    EXPECT_FALSE(recorder->Saw(0x09));  // the driver is not asked to allocate
    EXPECT_EQ(Get_Free_Size(), 1);
    EXPECT_EQ(SwapBytes().size(), 8u + 2048 + 8);
    EXPECT_EQ(EMS_Free(h), 0);
    EMS_Close();
}

TEST_F(LibraryTest, OutOfHandlesWithMemoryFreeFailsWithoutTheSwapFile) {
    BootWith([](machine::Settings& s) { s.xms_handles = 0; });
    ASSERT_EQ(EMS_Open(), 0);
    EXPECT_EQ(EMS_Alloc(2), 0u);
    EXPECT_EQ(EMS_Error, 0xA1);
    EXPECT_EQ(SwapBytes(), Header(0x5A, 0, 8, 0));  // no swap-file block was tried
    EMS_Close();
}

TEST_F(LibraryTest, DriverAllocationErrorsAreLeftInEmsError) {
    ASSERT_EQ(EMS_Open(), 0);
    recorder->fail_with = {{0x09, 0xA0}};
    EXPECT_EQ(EMS_Alloc(2), 0u);
    EXPECT_EQ(EMS_Error, 0xA0);
    EXPECT_EQ(SwapBytes().size(), 8u);  // no retry in the swap file
    recorder->fail_with.clear();
    EMS_Close();
}

TEST_F(LibraryTest, AfterAFailedDosCallEveryBlockGoesToTheSwapFile) {
    BootWith([](machine::Settings& s) { s.dos_version_fails = true; });
    ASSERT_EQ(EMS_Open(), 0);
    recorder->functions.clear();
    EXPECT_EQ(EMS_Alloc(2), 0x80000008u);
    EXPECT_EQ(EMS_Alloc(1), 0x80000810u);
    EXPECT_TRUE(recorder->functions.empty());  // not even the free-memory query
    EMS_Close();
}

TEST_F(LibraryTest, SwapFileRequestsOf64KbOrMoreAreRefused) {
    BootWith([](machine::Settings& s) { s.dos_version_fails = true; });
    ASSERT_EQ(EMS_Open(), 0);
    struct Case {
        uint16_t kb;
        bool made;
    } cases[] = {{64, false}, {65535, false}, {1000, false}, {63, true}, {0, true}};
    for (const auto& c : cases) {
        EMS_Error = 0;
        std::string before = SwapBytes();
        EMS_Handle h = EMS_Alloc(c.kb);
        EXPECT_EQ(h != 0, c.made) << c.kb;
        if (!c.made) {
            EXPECT_EQ(EMS_Error, 4) << c.kb;
            EXPECT_EQ(SwapBytes(), before) << c.kb;
        }
    }
    // The 63 KB block has its full size in the header.
    EXPECT_EQ(SwapBytes().substr(0, 8), Header(0x4D, 1, 0x80000008, 63 * 1024));
    EMS_Close();
}

TEST_F(LibraryTest, ZeroTotalFree) {
    BootWith([](machine::Settings& s) { s.xms_kb = 0; });
    ASSERT_EQ(EMS_Open(), 0);
    Total_EXT = 77;
    EXPECT_EQ(Get_Free_Size(), 0);
    EXPECT_EQ(Total_EXT, 0);
    EXPECT_EQ(EMS_Error, 0xA0);
    // 0 KB free is less than 2 KB: the block goes to the swap file.
    EXPECT_EQ(EMS_Alloc(2), 0x80000008u);
    EMS_Close();
}

TEST_F(LibraryTest, NoTotalFreeMeansNoLargestBlockWhateverAxHolds) {
    ASSERT_EQ(EMS_Open(), 0);
    recorder->answer_with[0x08] = [](machine::Registers& r) {
        r.ax = 7;  // left over in AX by the driver: not a size when nothing is free
        r.dx = 0;
        r.set_bl(0xA0);
    };
    EXPECT_EQ(Get_Free_Size(), 0);
    EXPECT_EQ(Total_EXT, 0);
    EXPECT_EQ(EMS_Error, 0xA0);
    EMS_Close();
}

TEST_F(LibraryTest, LargestFreeBlockShowsFragmentation) {
    BootWith([](machine::Settings& s) { s.xms_kb = 10; });
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle a = EMS_Alloc(4);
    EMS_Handle b = EMS_Alloc(2);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_EQ(EMS_Free(a), 0);
    EXPECT_EQ(Get_Free_Size(), 4);  // two holes: 4 KB and 4 KB
    EXPECT_EQ(Total_EXT, 8);
    // 5 KB fits in neither hole: swap file, although 8 KB are free in all.
    EXPECT_EQ(EMS_Alloc(5), 0x80000008u);
    EMS_Close();
}

TEST_F(LibraryTest, ZeroKbBlockIsADriverBlock) {
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle h = EMS_Alloc(0);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(h & EMS_SWAP_BIT, 0u);
    EXPECT_EQ(EMS_Free(h), 0);
    EMS_Close();
}

}  // namespace
}  // namespace ext_dos_test
