#include "tv/termination.h"

#include <signal.h>
#include <unistd.h>

#include "host.h"

namespace {
// Read by signal handlers: set in the program's flow before any signal that
// uses them can matter.
volatile sig_atomic_t hookSet = 0;
volatile sig_atomic_t pending = 0;
TTerminationHook hook = nullptr;

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}
}  // namespace

void SetTerminationHook(TTerminationHook h) {
    hook = h;
    hookSet = h != nullptr ? 1 : 0;
}

bool RequestTermination(int signal) {
    if (!hookSet)
        return false;
    if (pending == 0) {
        pending = signal;
        return true;
    }
    // A closed terminal hangs up more than once (the kernel, the terminal
    // program); only another SIGTERM insists.
    return signal == SIGHUP;
}

void TakeTerminationRequest() {
    const int signal = pending;
    if (signal == 0 || hook == nullptr)
        return;
    const std::string message = hook(signal);
    if (TDisplay* display = Host().display)
        display->Suspend();
    if (!message.empty())
        WriteAll(STDERR_FILENO, message);
    ::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);  // the signal was blocked or ignored
}
