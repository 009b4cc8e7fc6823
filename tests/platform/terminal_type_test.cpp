// Which TERM values can show a full-screen program.
#include <gtest/gtest.h>

#include "tv/drivers.h"

namespace {

TEST(TerminalType, UnsetEmptyAndDumbCannotShowTheScreen) {
    const struct {
        const char* term;
        bool usable;
    } cases[] = {
        {nullptr, false},         {"", false},      {"dumb", false},
        {"xterm", true},          {"screen", true}, {"tmux-256color", true},
        {"xterm-256color", true}, {"dumber", true}, {"linux", true},
    };
    // Only the exact name is refused: "dumber" is usable although it begins with "dumb". The null
    // case stands for an unset TERM and is named as such when it fails.
    for (const auto& c : cases)
        EXPECT_EQ(TerminalTypeUsable(c.term), c.usable) << (c.term ? c.term : "(unset)");
}

}  // namespace
