// The screen writer's capabilities from the terminfo entry for TERM: through
// an injected lookup, and through the system's database.
#include "tv/terminal_caps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tv/drivers.h"

namespace {

// For character c and count n this gives c, then ESC [ n-1 b: 'x' five times becomes x ESC[4b,
// because the first copy is printed outright and the sequence repeats it.
constexpr char kRep[] = "%p1%c\x1b[%p2%{1}%-%db";

// The entries vary the capabilities separately, to show that each is decided on its own: repeat
// needs exactly the string in kRep, erase follows the flag, and lines needs both il and dl in
// their plain form. A name the database lacks gives none of the three.
TEST(TerminalCaps, DecidedFromTheTerminfoEntry) {
    const std::string il = "\x1b[%p1%dL", dl = "\x1b[%p1%dM";
    const std::map<std::string, TTerminfoEntry> database = {
        {"with-rep", {kRep, true, il, dl}},
        {"rep-no-bce", {kRep, false, "", ""}},
        {"bce-only", {"", true, "", ""}},
        {"neither", {"", false, "", ""}},
        {"other-rep", {"%p1%c\x1b[%p2%db", true, il, dl}},  // a form the writer does not send
        {"lines-only", {"", false, il, dl}},
        {"insert-only", {"", false, il, ""}},
        {"other-lines", {"", false, "\x1b[%p1%dL$<2>", dl}},  // with a delay
    };
    std::string asked;
    TTerminfoLookup lookup = [&](const std::string& term) -> std::optional<TTerminfoEntry> {
        asked = term;
        auto it = database.find(term);
        if (it == database.end())
            return std::nullopt;
        return it->second;
    };
    const struct {
        const char* term;
        bool repeat, erase, lines;
    } cases[] = {
        {"with-rep", true, true, true},       {"rep-no-bce", true, false, false},
        {"bce-only", false, true, false},     {"neither", false, false, false},
        {"other-rep", false, true, true},     {"lines-only", false, false, true},
        {"insert-only", false, false, false}, {"other-lines", false, false, false},
        {"no-entry", false, false, false},
    };
    for (const auto& c : cases) {
        TScreenCaps caps = ScreenCapsFor(c.term, lookup);
        // Nothing clears asked between cases, but no two cases share a name, so one left over from
        // the case before would fail here.
        EXPECT_EQ(asked, c.term);
        EXPECT_EQ(caps.repeat, c.repeat) << c.term;
        EXPECT_EQ(caps.backColorErase, c.erase) << c.term;
        EXPECT_EQ(caps.insertDeleteLines, c.lines) << c.term;
        // Inside tmux or screen: no REP, the rest as the entry says.
        TScreenCaps inside = ScreenCapsFor(c.term, lookup, true);
        EXPECT_FALSE(inside.repeat) << c.term;
        EXPECT_EQ(inside.backColorErase, c.erase) << c.term;
        EXPECT_EQ(inside.insertDeleteLines, c.lines) << c.term;
    }
}

// Both variables belong to the whole process and may be set where the tests run, for instance
// inside tmux. They are saved and cleared first, and put back at the end only if they were there.
TEST(TerminalCaps, AMultiplexerIsToldByTmuxOrSty) {
    const char* names[] = {"TMUX", "STY"};
    std::string saved[2];
    bool had[2];
    for (int i = 0; i < 2; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        // Copied, because the pointer from getenv need not survive the unsetenv that follows.
        saved[i] = v ? v : "";
        unsetenv(names[i]);
    }
    EXPECT_FALSE(InsideMultiplexer());
    for (const char* name : names) {
        setenv(name, "/tmp/tmux-1000/default,1,0", 1);
        EXPECT_TRUE(InsideMultiplexer()) << name;
        // Cleared before the next name, or TMUX would still be set when STY is tried.
        unsetenv(name);
    }
    for (int i = 0; i < 2; ++i)
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
}

TEST(TerminalCaps, TermUnsetIsRefusedAsBefore) {
    const char* saved = std::getenv("TERM");
    std::string keep = saved ? saved : "";
    unsetenv("TERM");
    std::string why;
    EXPECT_FALSE(InstallTerminal(&why));
    EXPECT_EQ(why, "TERM is not set: this terminal cannot show a full-screen program");
    if (saved)
        setenv("TERM", keep.c_str(), 1);
}

TEST(TerminalCaps, TheSystemDatabase) {
    std::optional<TTerminfoEntry> xterm = SystemTerminfo("xterm-256color");
    // Depends on the terminfo database of the machine running the test. Without the entry the test
    // ends here, before the empty optional is dereferenced.
    ASSERT_TRUE(xterm.has_value());
    EXPECT_EQ(xterm->rep, kRep);
    EXPECT_TRUE(xterm->bce);
    TScreenCaps xtermCaps = ScreenCapsFor("xterm-256color", SystemTerminfo);
    EXPECT_TRUE(xtermCaps.repeat);
    EXPECT_TRUE(xtermCaps.backColorErase);
    EXPECT_TRUE(xtermCaps.insertDeleteLines);
    TScreenCaps console = ScreenCapsFor("linux", SystemTerminfo);
    EXPECT_FALSE(console.repeat);
    EXPECT_TRUE(console.backColorErase);
    EXPECT_TRUE(console.insertDeleteLines);
    EXPECT_FALSE(SystemTerminfo("no-such-terminal-kf").has_value());
}

}  // namespace
