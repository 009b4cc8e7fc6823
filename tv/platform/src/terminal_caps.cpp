#include "tv/terminal_caps.h"

#include <cstdlib>
#include <mutex>

// Last: term.h defines a macro for every capability's long name.
#include <term.h>

namespace {

// The form the writer sends: the character, then CSI with the count of
// further copies and 'b'.
constexpr char kRepForm[] = "%p1%c\x1b[%p2%{1}%-%db";
constexpr char kInsertLinesForm[] = "\x1b[%p1%dL";
constexpr char kDeleteLinesForm[] = "\x1b[%p1%dM";

std::string StringCap(const char* name) {
    // Null where the entry lacks it (-1 would mean the name were no string
    // capability, which these are).
    const char* value = tigetstr(const_cast<char*>(name));
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<TTerminfoEntry> SystemTerminfo(const std::string& term) {
    // The library keeps the loaded entry in a global: one lookup at a time.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    TERMINAL* saved = cur_term;
    int status = 0;
    // A file descriptor of -1: nothing is read from or written to a
    // terminal, and with a status pointer nothing is printed.
    if (setupterm(term.c_str(), -1, &status) != 0 || status != 1) {
        set_curterm(saved);
        return std::nullopt;
    }
    TTerminfoEntry entry;
    entry.rep = StringCap("rep");
    entry.il = StringCap("il");
    entry.dl = StringCap("dl");
    entry.bce = tigetflag(const_cast<char*>("bce")) > 0;
    TERMINAL* loaded = set_curterm(saved);
    del_curterm(loaded);
    return entry;
}

bool InsideMultiplexer() {
    return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
}

TScreenCaps ScreenCapsFor(const std::string& term, const TTerminfoLookup& lookup,
                          bool insideMultiplexer) {
    TScreenCaps caps;
    std::optional<TTerminfoEntry> entry = lookup ? lookup(term) : std::nullopt;
    if (!entry)
        return caps;
    caps.repeat = entry->rep == kRepForm && !insideMultiplexer;
    caps.backColorErase = entry->bce;
    caps.insertDeleteLines = entry->il == kInsertLinesForm && entry->dl == kDeleteLinesForm;
    return caps;
}
