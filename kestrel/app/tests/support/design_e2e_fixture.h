// The designer in a real terminal (tmux, 80x25), started as a user starts it
// in a fresh directory of its own; after it ends the shell reports its exit
// status and waits, so that the pane stays readable.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "tmux_session.h"

// Waits until row shows text starting at column (the first place it stands).
inline bool WaitForAt(const kf::e2e::TmuxSession& s, int row, const std::string& text, int column) {
    return s.WaitForRow(row, [&](const std::string&) { return s.ColumnOf(row, text) == column; });
}

// Polls until the file exists with at least one byte (at most timeoutMs).
inline bool WaitForFile(const std::string& path, int timeoutMs = kf::e2e::kTimeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Answers the file-name prompt or file dialog titled title with name, and
// waits until it is gone.
inline void TypeName(kf::e2e::TmuxSession& s, const std::string& title, const std::string& name) {
    ASSERT_TRUE(s.WaitForText(title)) << s.Capture();
    s.SendKeys({"C-y"});
    s.SendText(name);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone(title)) << s.Capture();
}

// Add|Static text with text, confirmed; waits until its dialog is gone.
inline void AddStaticText(kf::e2e::TmuxSession& s, const std::string& text) {
    s.SendKeys({"M-a"});
    ASSERT_TRUE(s.WaitForText("Static text")) << s.Capture();
    s.SendKeys({"s"});
    ASSERT_TRUE(s.WaitForText("Add/Edit Static Text")) << s.Capture();
    s.SendText(text);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Add/Edit Static Text")) << s.Capture();
}

// The screen after a reload shows every row as it was before.
inline void ExpectSameScreen(const std::vector<std::string>& loaded,
                             const std::vector<std::string>& saved) {
    ASSERT_GE(loaded.size(), 25u);
    ASSERT_GE(saved.size(), 25u);
    for (int y = 0; y < 25; ++y) EXPECT_EQ(loaded[y], saved[y]) << "row " << y;
}

// Operations|Write source code into dir/name.SRC; its contents once written,
// "" when the file never appeared.
inline std::string WriteSourceThroughMenu(kf::e2e::TmuxSession& s, const std::string& dir,
                                          const std::string& name) {
    s.SendKeys({"M-p"});
    EXPECT_TRUE(s.WaitForText("Write source code")) << s.Capture();
    s.SendKeys({"s"});
    TypeName(s, "Save source code as", name);
    const std::string path = dir + "/" + name + ".SRC";
    return WaitForFile(path) ? ReadAll(path) : std::string();
}

class DesignE2E : public ::testing::Test {
protected:
    DesignE2E() {
        char tmpl[] = "/tmp/kestrel-design-e2e-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~DesignE2E() override { std::filesystem::remove_all(dir); }
    std::vector<std::string> Command() const {
        return {"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60", KESTREL_PATH,
                dir};
    }
    std::string dir;
};
