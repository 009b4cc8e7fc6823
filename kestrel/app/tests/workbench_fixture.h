// The designer's application on a fake terminal, driven by a script, with a
// current directory and PATH of its own in which no help file lies.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kestrel/design_state.h"
#include "kestrel/workbench_app.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

using TTestWorkbench = TScripted<TWorkbenchApp>;

// Puts the current design state in (or out of) Try mode and ordering mode,
// nothing else changed, for tests that look at what each mode shows.
inline void SetDesignModes(bool tryMode, bool orderMode) {
    if (tryMode)
        Design().EnterTryMode();
    else
        Design().LeaveTryMode();
    if (orderMode)
        Design().EnterOrderMode();
    else
        Design().LeaveOrderMode();
}

class Workbench : public ::testing::Test {
protected:
    explicit Workbench(int rows = 25, uint16_t mode = smCO80) : term(80, rows) {
        oldDir = std::filesystem::current_path();
        char tmpl[] = "/tmp/kestrel-app-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        if (const char* p = getenv("PATH"))
            oldPath = p;
        setenv("PATH", dir.c_str(), 1);
        unsetenv("KESTREL_LOW_MEMORY");
        unsetenv("NO_COLOR");
        ScreenMode = mode;
        term.Install();
    }
    ~Workbench() override {
        app_.reset();
        InstallHost(nullptr, nullptr, nullptr);
        ScreenMode = smCO80;
        unsetenv("KESTREL_LOW_MEMORY");
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    TTestWorkbench& App() {
        if (!app_)
            app_ = std::make_unique<TTestWorkbench>();
        return *app_;
    }
    // Ends the script with Alt-X and runs it; the program must end by itself.
    void RunToEnd() {
        App().Key(kbAltX);
        App().Run();
        EXPECT_FALSE(App().RanDry) << "the script did not end the program";
    }

    FakeTerminal term;
    std::unique_ptr<TTestWorkbench> app_;
    std::filesystem::path oldDir;
    std::string dir;
    std::string oldPath;
};
