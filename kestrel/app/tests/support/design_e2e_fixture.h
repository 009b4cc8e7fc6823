// The designer in a real terminal (tmux, 80x25), started as a user starts it
// in a fresh directory of its own; after it ends the shell reports its exit
// status and waits, so that the pane stays readable.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

// Waits until row shows text starting at column (the first place it stands).
inline bool WaitForAt(const kf::e2e::TmuxSession& s, int row, const std::string& text, int column) {
    return s.WaitForRow(row, [&](const std::string&) { return s.ColumnOf(row, text) == column; });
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
