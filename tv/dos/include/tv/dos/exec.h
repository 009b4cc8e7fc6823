// Running another program with the terminal handed over to it.
#pragma once

#include <functional>
#include <string>

// Called around every Exec: Suspend before the program starts (the screen
// layer leaves the alternate screen and raw mode), Resume after it ended (it
// takes the terminal back and redraws). Either may be empty.
void SetExecHooks(std::function<void()> suspend, std::function<void()> resume);

struct ExecResult {
    int DosError = 0;  // dosOk when the program ran
    int ExitCode = 0;  // its exit status; 128 + signal number when a signal ended it
};

// Runs the program `path` (taken as it is: no search of PATH) with the
// arguments of `cmdLine`, split at blanks, and waits for it. While it runs
// the terminal is the program's: the hooks are called around it, and the
// keyboard's interrupt and quit signals go to it rather than to us.
// A non-empty `notice` is written to the standard output once the terminal is
// handed over, before the program starts (the DOS shell's "Type EXIT to
// return..."); the caller gives its line end.
// A program that does not exist gives dosFileNotFound (or dosPathNotFound),
// one that may not be run dosAccessDenied, without touching the terminal.
ExecResult Exec(const std::string& path, const std::string& cmdLine,
                const std::string& notice = {});
