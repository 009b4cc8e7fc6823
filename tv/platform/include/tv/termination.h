// Being ended from outside: SIGTERM, SIGHUP, or the terminal hanging up.
//
// Without a hook, the two signals end the program at once (the terminal is
// restored first) and a hung-up terminal simply gives no more input. With a
// hook, such a request is taken at the event manager's next read, in the
// program's own flow rather than inside the signal handler, so the hook may
// write files. The hook runs once; then the terminal is restored, the text the
// hook returned is written to standard error, and the program ends by the
// signal (SIGHUP for a terminal that hung up). A second SIGTERM while the
// first request waits ends the program at once, so a program that is stuck
// can still be ended; further hang-ups add nothing.
#pragma once

#include <string>

// Returns what to tell the user on standard error (empty: nothing).
using TTerminationHook = std::string (*)(int signal);

// Sets the hook, or clears it with nullptr.
void SetTerminationHook(TTerminationHook hook);

// For the host side: records a request for signal. Async-signal-safe. False
// when there is no hook, or when a SIGTERM comes while a request waits: the
// caller then ends the program itself.
bool RequestTermination(int signal);

// For the event manager: when a request waits, runs the hook and ends the
// program; otherwise returns at once.
void TakeTerminationRequest();
