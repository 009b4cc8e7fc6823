/*
 * Checks the calls that act on an extended-memory handle, along with the driver's version query.
 * Each test opens the library, works on blocks from EMS_Alloc and closes it again, freeing its
 * blocks first. Expected codes of 80h and up are the driver's own, so they also show that the
 * library passes them through unchanged.
 */
#include "library_fixture.h"

namespace ext_dos_test {
namespace {

TEST_F(LibraryTest, VersionOfTheDriver) {
    ASSERT_EQ(EMS_Open(), 0);
    EXPECT_EQ(Get_XMS_Ver(), 0x0300);
    EXPECT_NE(Internal_Rever, 0);
    EXPECT_EQ(HMA_Exist, 0);
    EMS_Close();
}

TEST_F(LibraryTest, LockUnlockAndHandleInformation) {
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle h = EMS_Alloc(2);
    ASSERT_NE(h, 0u);
    struct Step {
        const char* what;
        uint16_t (*call)(EMS_Handle);
        uint16_t result;
        uint8_t locks_after;
    } steps[] = {
        {"lock", EMS_Lock, 0, 1},
        {"lock again", EMS_Lock, 0, 2},
        {"unlock", EMS_Unlock, 0, 1},
        {"unlock again", EMS_Unlock, 0, 0},
        {"unlock unlocked", EMS_Unlock, 0xAA, 0},
    };
    // The rows depend on their order, since each starts from the lock count the previous one left:
    // 1, 2, 1, 0, then a refused unlock that leaves it at 0.
    for (const auto& s : steps) {
        EXPECT_EQ(s.call(h), s.result) << s.what;
        ASSERT_EQ(Get_Handle_Info(h), 0) << s.what;
        EXPECT_EQ(Block_Lock_Count, s.locks_after) << s.what;
        EXPECT_EQ(Block_Size, 2) << s.what;
        EXPECT_EQ(Num_Free_Hand_Left, 31) << s.what;
    }
    ASSERT_EQ(EMS_Lock(h), 0);
    // EMS_Lock joins DX = 0011h and BX = 0000h into this address.
    EXPECT_EQ(Addres_Line, 0x110000u);  // the first block at 1 MB + 64 KB
    EXPECT_EQ(EMS_Free(h), 0xAB);       // locked
    EXPECT_EQ(EMS_Realloc(h, 4), 0xAB);
    ASSERT_EQ(EMS_Unlock(h), 0);
    EXPECT_EQ(EMS_Free(h), 0);
    EMS_Close();
}

TEST_F(LibraryTest, ReallocKeepsTheData) {
    ASSERT_EQ(EMS_Open(), 0);
    EMS_Handle h = EMS_Alloc(2);
    Fill(EMS_MK_FP(0x4000, 0), 2048, 5);
    const std::string data = Bytes(EMS_MK_FP(0x4000, 0), 2048);
    ASSERT_EQ(Send_To_Ext(h, EMS_MK_FP(0x4000, 0), 2048), 0);
    EXPECT_EQ(EMS_Realloc(h, 8), 0);
    ASSERT_EQ(Get_Handle_Info(h), 0);
    EXPECT_EQ(Block_Size, 8);
    // Read back into another segment, so the comparison cannot pass on the bytes Fill left at
    // 4000h.
    ASSERT_EQ(Send_To_Mem(h, EMS_MK_FP(0x5000, 0), 2048), 0);
    EXPECT_EQ(Bytes(EMS_MK_FP(0x5000, 0), 2048), data);
    // The refused resize leaves the block allocated, so the free after it still succeeds.
    EXPECT_EQ(EMS_Realloc(h, 20000), 0xA0);  // more than there is
    EXPECT_EQ(EMS_Free(h), 0);
    EMS_Close();
}

TEST_F(LibraryTest, DriverErrorsForBadHandlesPassThrough) {
    ASSERT_EQ(EMS_Open(), 0);
    struct Case {
        const char* what;
        uint16_t (*call)(EMS_Handle);
    } cases[] = {
        {"free", EMS_Free}, {"lock", EMS_Lock}, {"unlock", EMS_Unlock}, {"info", Get_Handle_Info}};
    for (const auto& c : cases) {
        // Both values have bit 31 clear, so EMS_Free sends them to the driver and not to
        // FILE_FREE.
        EXPECT_EQ(c.call(0), 0xA2) << c.what << " of the zero handle";
        EXPECT_EQ(c.call(0x7777), 0xA2) << c.what << " of a made-up handle";
    }
    EXPECT_EQ(EMS_Realloc(0, 1), 0xA2);
    EMS_Handle h = EMS_Alloc(1);
    ASSERT_EQ(EMS_Free(h), 0);
    EXPECT_EQ(EMS_Free(h), 0xA2);  // freed already
    EMS_Close();
}

TEST_F(LibraryTest, ZeroHandleFreeGoesToTheDriver) {
    ASSERT_EQ(EMS_Open(), 0);
    // EMS_Open makes driver calls of its own for A20; they must go before the exact comparison
    // below.
    recorder->functions.clear();
    EXPECT_EQ(EMS_Free(0), 0xA2);
    EXPECT_EQ(recorder->functions, (std::vector<uint8_t>{0x0A}));
    EMS_Close();
}

}  // namespace
}  // namespace ext_dos_test
