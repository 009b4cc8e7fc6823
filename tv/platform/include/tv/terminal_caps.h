// What the screen writer may use beyond the sequences every terminal of the
// platform understands, decided once at start-up from the terminfo entry for
// TERM.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct TScreenCaps {
    // REP (CSI n b): the character just written, n more times.
    bool repeat = false;
    // Erasing fills with the current background colour (bce), so erase to
    // end of line can stand for trailing blanks of one colour.
    bool backColorErase = false;
    // Insert and delete lines (CSI n L, CSI n M): a block of rows that moved
    // up or down is shifted rather than written again.
    bool insertDeleteLines = false;
};

// The facts of one terminfo entry the decision reads.
struct TTerminfoEntry {
    std::string rep;  // the rep capability's string, empty when absent
    bool bce = false;
    std::string il, dl;  // insert and delete lines, empty when absent
};

// Looks up the entry for a terminal type; nullopt when there is none.
using TTerminfoLookup = std::function<std::optional<TTerminfoEntry>(const std::string& term)>;

// The system's terminfo database, read through its library.
std::optional<TTerminfoEntry> SystemTerminfo(const std::string& term);

// The capabilities for a terminal type (which must be usable, see
// TerminalTypeUsable): REP only where the entry's rep is the CSI n b form the
// writer sends, erase to end of line only with bce, line shifts only where il
// and dl are CSI n L and CSI n M; nothing where there is no entry. Inside a terminal multiplexer
// (tmux, screen) no REP whatever TERM says: tmux repeats only ASCII characters, and a TERM of the
// outer terminal is often set inside it.
TScreenCaps ScreenCapsFor(const std::string& term, const TTerminfoLookup& lookup,
                          bool insideMultiplexer = false);
// Whether the environment says the program runs inside tmux or screen
// (TMUX or STY set).
bool InsideMultiplexer();
