/*
 * Checks the environment queries against the real process environment, which the tests change
 * through setenv and unsetenv.
 */
#include "tv/dos/environment.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(Environment, GetEnvReadsTheHostEnvironment) {
    setenv("TVDOS_TEST_VAR", "some value", 1);
    EXPECT_EQ(GetEnv("TVDOS_TEST_VAR"), "some value");
    unsetenv("TVDOS_TEST_VAR");
    EXPECT_EQ(GetEnv("TVDOS_TEST_VAR"), "");
    EXPECT_EQ(GetEnv(""), "");
}

TEST(Environment, ProgramPathIsThisTestProgram) {
    const std::string path = ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    // Ties the test to the name of its own executable: renaming the test program breaks it.
    EXPECT_NE(path.find("tv_dos_tests"), std::string::npos) << path;
    EXPECT_EQ(access(path.c_str(), X_OK), 0);
}

TEST(Environment, DosVersionIsFive) {
    // The low byte holds 5 and the byte above it 0.
    EXPECT_EQ(DosVersion() & 0xFF, 5);
    EXPECT_EQ(DosVersion() >> 8, 0);
}

// Removes one variable after the other to walk the fallback order: COMSPEC, SHELL, then "/bin/sh".
TEST(Environment, CommandInterpreterPrefersComspecThenShell) {
    const std::string oldComspec = GetEnv("COMSPEC"), oldShell = GetEnv("SHELL");
    setenv("COMSPEC", "/bin/comspec", 1);
    setenv("SHELL", "/bin/myshell", 1);
    EXPECT_EQ(CommandInterpreter(), "/bin/comspec");
    unsetenv("COMSPEC");
    EXPECT_EQ(CommandInterpreter(), "/bin/myshell");
    unsetenv("SHELL");
    EXPECT_EQ(CommandInterpreter(), "/bin/sh");
    // The checks above do not abort on failure, so the old values are put back either way. A
    // variable that was empty ends up unset.
    if (!oldComspec.empty()) {
        setenv("COMSPEC", oldComspec.c_str(), 1);
    }
    if (!oldShell.empty()) {
        setenv("SHELL", oldShell.c_str(), 1);
    }
}

}  // namespace
