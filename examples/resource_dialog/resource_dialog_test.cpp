// run_dialog's pieces headless: opening resource files (plain, behind an ELF
// image, missing, damaged), listing keys, loading by key, running the loaded
// dialog with keys, and the data it gives back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resource_dialogs.h"
#include "sample_images.h"
#include "sample_resources.h"
#include "step_app.h"
#include "temp_dir.h"
#include "tv/dialog.h"
#include "tv/fake_terminal.h"
#include "tv/program.h"
#include "tv/resource_file.h"

namespace {

class RunDialog : public ::testing::Test {
protected:
    TempDir dir;
};

}  // namespace

TEST_F(RunDialog, KeysOfAResourceFileAndOfAnExecutableCarryingOne) {
    for (const std::vector<uint8_t>& prefix :
         {std::vector<uint8_t>{}, MakeElfImage(SmallElf(true, false))}) {
        const std::string path = dir.File("sample");
        WriteSampleResources(path, prefix);
        std::string why;
        auto resources = OpenResources(path, why);
        ASSERT_NE(resources, nullptr) << why;
        EXPECT_EQ(resources->BasePos(), int32_t(prefix.size()));
        EXPECT_EQ(ResourceKeys(*resources), (std::vector<std::string>{"Button", "Order"}));
        auto d = LoadDialog(*resources, "Order", why);
        ASSERT_NE(d, nullptr) << why;
        EXPECT_EQ(d->Title, "Order form");
    }
}

TEST_F(RunDialog, WhatCannotBeOpenedOrLoadedSaysWhy) {
    const std::string path = dir.File("sample.rez");
    WriteSampleResources(path);
    std::vector<uint8_t> damaged = ReadFileBytes(path);
    damaged[8] = 0xFF;  // the index position past the end
    const std::string damagedPath = dir.File("damaged.rez");
    WriteFileBytes(damagedPath, damaged);

    std::string why;
    EXPECT_EQ(OpenResources(dir.File("missing.rez"), why), nullptr);
    EXPECT_EQ(why, dir.File("missing.rez") + ": No such file or directory");
    EXPECT_EQ(OpenResources(damagedPath, why), nullptr);
    EXPECT_EQ(why, damagedPath + ": damaged resource file or executable");

    auto resources = OpenResources(path, why);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(LoadDialog(*resources, "Nothing", why), nullptr);
    EXPECT_EQ(why, "no resource under the key \"Nothing\"");
    EXPECT_EQ(LoadDialog(*resources, "Button", why), nullptr);
    EXPECT_EQ(why, "the resource \"Button\" is no dialog");
}

// The loaded dialog runs as it was built: a name typed into the input line,
// which has the focus, the second check box marked, Enter for the default
// button; the record holds what was entered.
TEST_F(RunDialog, TheLoadedDialogRunsAndGivesBackTheDataEntered) {
    const std::string path = dir.File("sample.rez");
    WriteSampleResources(path);
    std::string why;
    auto resources = OpenResources(path, why);
    ASSERT_NE(resources, nullptr);
    std::unique_ptr<TDialog> d = LoadDialog(*resources, "Order", why);
    ASSERT_NE(d, nullptr);

    FakeTerminal term(80, 25);
    term.Install();
    struct TRunApp : TStepApp<TApplication> {
        explicit TRunApp(FakeTerminal& t) : TStepApp<TApplication>(t) { InitViews(); }
    } app(term);
    uint16_t result = 0;
    app.RunSteps({
        [&] {
            result = TProgram::DeskTop->ExecView(d.get());
            app.Post(cmQuit);
        },
        // Inside the running dialog.
        [&] {
            EXPECT_TRUE(term.Contains("Order form")) << term.Screen();
            EXPECT_TRUE(term.Contains("[ ] Express")) << term.Screen();
            term.PushText("Ada");
            term.PushKey(kbTab);    // to the check boxes
            term.PushKey(kbRight);  // to "Express"
            term.PushText(" ");
            term.PushKey(kbEnter);  // the default button
        },
    });
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(DescribeData(*d), (std::vector<std::string>{
                                    "data record: 23 bytes",
                                    "input line: \"Ada\"",
                                    "check boxes: 0x0002",
                                }));
}
