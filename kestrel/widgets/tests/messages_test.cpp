// The message and memory routines on a running application.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "kestrel/messages.h"
#include "scripted_app.h"
#include "tv/dialog.h"
#include "tv/fake_terminal.h"
#include "tv/memory.h"

namespace {

// Gives each test a running application on a fake terminal, with the low-memory variable cleared
// before and after so that no setting carries over.
class Messages : public ::testing::Test {
protected:
    Messages() {
        unsetenv("KESTREL_LOW_MEMORY");
        // The terminal is in place before the application is constructed and draws its views.
        term.Install();
        app = new TScripted<TApplication>();
        app->InitViews();
    }
    ~Messages() override {
        unsetenv("KESTREL_LOW_MEMORY");
        // The application goes first, then the host is detached; term, a member, is destroyed only
        // after this body ends.
        delete app;
        InstallHost(nullptr, nullptr, nullptr);
    }
    FakeTerminal term;
    TScripted<TApplication>* app;
};

// A dialog that counts its destruction and may refuse cmValid.
class TProbe : public TDialog {
public:
    TProbe(bool valid, int& deaths)
        : TDialog(TRect(0, 0, 20, 6), "P"), valid_(valid), deaths_(deaths) {}
    ~TProbe() override { ++deaths_; }
    bool Valid(uint16_t command) override { return command == cmValid ? valid_ : true; }

private:
    bool valid_;
    // Refers to the test's own counter, which must outlive the probe.
    int& deaths_;
};

TEST_F(Messages, ErrorBoxShowsTheTextWithTheErrorSignAndOneOKButton) {
    bool shown = false;
    app->Do([&] {
        ErrorBox("Can't find X.H");
        shown = true;
    });
    // Runs while ErrorBox above is still waiting: the box's modal loop reads on in the same
    // script. The Enter that follows closes it, and only then is shown set.
    app->Do([&] {
        EXPECT_GE(app->FindRow("Can't find X.H"), 0);
        EXPECT_GE(app->FindRow("Error"), 0);
        EXPECT_GE(app->FindRow("OK"), 0);
        EXPECT_LT(app->FindRow("Cancel"), 0);
    });
    app->Key(kbEnter);
    app->Command(cmQuit);
    app->Run();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(app->RanDry);
}

TEST_F(Messages, MemoryChecks) {
    int deaths = 0;
    EXPECT_EQ(ValidDialog(std::unique_ptr<TDialog>()), nullptr);
    EXPECT_TRUE(EnoughMemory());
    auto fine = ValidDialog(std::make_unique<TProbe>(true, deaths));
    EXPECT_NE(fine, nullptr) << "handed back";
    EXPECT_EQ(deaths, 0);
    fine.reset();
    // fine.reset() has just counted one death, so the counter starts again.
    deaths = 0;
    EXPECT_EQ(ValidDialog(std::make_unique<TProbe>(false, deaths)), nullptr);
    EXPECT_EQ(deaths, 1) << "an invalid dialog is destroyed without a message";

    // A shortage: the message once per check, the dialog destroyed.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    int boxes = 0;
    // Both start as true, so the checks at the end fail unless the actions really ran and returned
    // a refusal.
    bool enough = true, valid = true;
    deaths = 0;
    app->Do([&] { enough = EnoughMemory(); });
    app->Do([&] {
        EXPECT_GE(app->FindRow("Insufficient memory for this"), 0);
        EXPECT_EQ(app->FindRow("operation."), app->FindRow("Insufficient memory for this") + 1);
        ++boxes;
    });
    app->Key(kbEnter);
    app->Do([&] {
        EXPECT_LT(app->FindRow("Insufficient memory"), 0) << "one box, gone after OK";
        // The probe would accept cmValid, so only the shortage can make this null.
        valid = ValidDialog(std::make_unique<TProbe>(true, deaths)) != nullptr;
    });
    app->Do([&] {
        EXPECT_GE(app->FindRow("Insufficient memory for this"), 0);
        EXPECT_EQ(app->FindRow("operation."), app->FindRow("Insufficient memory for this") + 1);
        ++boxes;
    });
    app->Key(kbEnter);
    app->Command(cmQuit);
    app->Run();
    EXPECT_FALSE(enough);
    EXPECT_FALSE(valid);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(boxes, 2);
    // Enter and cmQuit must be enough to end the loops; a leftover modal box would have drained
    // the script.
    EXPECT_FALSE(app->RanDry);
}

TEST(MakeRect, OriginAndSize) {
    TRect r;
    // The second point is a size: 3 + 10 = 13 and 5 + 2 = 7 give the far corner.
    MakeRect(r, TPoint{3, 5}, TPoint{10, 2});
    EXPECT_EQ(r, TRect(3, 5, 13, 7));
}

}  // namespace
