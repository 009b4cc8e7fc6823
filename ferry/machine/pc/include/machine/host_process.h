// The emulated PC's program as a process on the host: the standard
// descriptors it must not lose, broken pipes, and the signals that end it.
// main calls these once, before the machine is built; they own nothing.
#pragma once

namespace machine {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no
// file opened later (the DOS directory, the swap file) gets a standard
// descriptor's number and receives the program's text. False when /dev/null
// cannot be opened.
bool OpenClosedStandardDescriptors();

// A write to a pipe whose reader has gone, or past the file size limit, fails
// (EPIPE, EFBIG) instead of ending the process, so the program still runs to
// its end and cleans up.
void IgnoreWriteSignals();

// On SIGHUP, SIGINT or SIGTERM the terminal gets back the modes the key wait
// changed, `cleanup` runs, and the process then ends by that same signal.
// cleanup runs inside the signal handler: it may only make async-signal-safe
// calls (unlink, write, ...).
void EndCleanlyOnSignals(void (*cleanup)());

}  // namespace machine
