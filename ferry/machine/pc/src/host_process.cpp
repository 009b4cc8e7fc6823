#include "machine/host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "machine/host_terminal.h"

namespace machine {
namespace {

void (*signal_cleanup)() = nullptr;

void OnTerminatingSignal(int number) {
    RestoreTerminalAfterSignal();
    if (signal_cleanup)
        signal_cleanup();
    // The default action, once the handler returns: the process ends as the
    // signal would have ended it.
    signal(number, SIG_DFL);
    raise(number);
}

}  // namespace

bool OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself, since it is closed.
        int opened = open("/dev/null", O_RDWR);
        if (opened < 0)
            return false;
        if (opened != fd) {
            int moved = dup2(opened, fd);
            close(opened);
            if (moved != fd)
                return false;
        }
    }
    return true;
}

void IgnoreWriteSignals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

void EndCleanlyOnSignals(void (*cleanup)()) {
    signal_cleanup = cleanup;
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&action.sa_mask, number);
    for (int number : {SIGHUP, SIGINT, SIGTERM}) sigaction(number, &action, nullptr);
}

}  // namespace machine
