// The safety pool, LowMemory with its environment setting, and ValidView.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "script_app.h"
#include "tv/memory.h"

namespace {

class TCountingApp : public TScriptApp {
public:
    void OutOfMemory() override { ++Calls; }
    int Calls = 0;
};

// Counts its own destruction and can refuse cmValid.
class TProbeView : public TView {
public:
    TProbeView(bool valid, int& destroyed) : TView(TRect(0, 0, 1, 1)), Ok(valid), Gone(destroyed) {}
    ~TProbeView() override { ++Gone; }
    bool Valid(uint16_t command) override { return command != cmValid || Ok; }
    bool Ok;
    int& Gone;
};

class Memory : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("KESTREL_LOW_MEMORY"); }
    TCountingApp app;
    int destroyed = 0;
};

TEST_F(Memory, PoolIsHeldWhileTheApplicationRuns) {
    EXPECT_EQ(SafetyPoolSize(), safetyPoolBytes);
    EXPECT_FALSE(LowMemory());
}

TEST_F(Memory, TheSettingReportsAShortageAndValidViewRefuses) {
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    EXPECT_TRUE(LowMemory());
    EXPECT_EQ(app.ValidView(new TProbeView(true, destroyed)), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(app.Calls, 1);
    // Other values do not count.
    setenv("KESTREL_LOW_MEMORY", "0", 1);
    EXPECT_FALSE(LowMemory());
    TView* v = app.ValidView(new TProbeView(true, destroyed));
    EXPECT_NE(v, nullptr);
    delete v;
    EXPECT_EQ(app.Calls, 1);
}

TEST_F(Memory, ValidViewDestroysAViewThatIsNotValid) {
    EXPECT_EQ(app.ValidView(new TProbeView(false, destroyed)), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(app.Calls, 0);  // not a memory shortage
    EXPECT_EQ(app.ValidView(nullptr), nullptr);
}

TEST_F(Memory, AFailedAllocationSpendsThePoolWhichIsTakenBackLater) {
    // What operator new does when the heap is exhausted: call the handler.
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    handler();
    EXPECT_EQ(SafetyPoolSize(), 0u);
    // Memory is available again here, so the pool is taken back.
    EXPECT_FALSE(LowMemory());
    EXPECT_EQ(SafetyPoolSize(), safetyPoolBytes);
}

TEST_F(Memory, ExecuteDialogCancelsWhenMemoryIsLow) {
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    EXPECT_EQ(app.ExecuteDialog(new TProbeView(true, destroyed), nullptr), cmCancel);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(app.Calls, 1);
    EXPECT_FALSE(app.RanDry);  // never ran
}

}  // namespace
