// Running the built ferry program for the end-to-end tests, and a known
// initial screen to hand it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace ferry_test {

struct ProgramRun {
    int exit_code = -1;  // 128 + n when ended by signal n
    std::string out;
    std::string err;
};

// Runs ferry in `directory` with exactly these environment entries; `shell`
// (when given) is a /bin/sh command line that runs the program as "$0".
inline ProgramRun RunFerry(const std::filesystem::path& directory,
                           const std::vector<std::string>& environment,
                           const std::string& input = "x", bool outputReaderGone = false,
                           const std::string& shell = "") {
    kf::e2e::RunRequest request;
    if (shell.empty())
        request.argv = {FERRY_BINARY};
    else
        request.argv = {"/bin/sh", "-c", shell, FERRY_BINARY};
    request.input = input;
    request.directory = directory.string();
    request.replaceEnvironment = true;
    request.environment = environment;
    request.outputReaderGone = outputReaderGone;
    kf::e2e::RunResult r = kf::e2e::RunProgram(request);
    return {r.status, r.out, r.err};
}

// A screen whose every row can be told apart: row r holds 'A' + r with colour 10h + r.
inline std::string KnownScreen() {
    std::string s;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            s += char('A' + row);
            s += char(0x10 + row);
        }
    }
    return s;
}

}  // namespace ferry_test
