#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "machine/host_terminal.h"
#include "machine/key_reader.h"

namespace machine {
namespace {

// The modes before the current key wait, for RestoreTerminalAfterSignal:
// `active` is set only after fd and saved are written.
struct SavedModes {
    int fd = -1;
    termios saved{};
    volatile sig_atomic_t active = 0;
};
SavedModes saved_modes;

// Raw, no-echo input for the time of one key read when input is a terminal.
class RawInput {
public:
    explicit RawInput(int fd) {
        termios saved{};
        if (isatty(fd) && tcgetattr(fd, &saved) == 0) {
            saved_modes.fd = fd;
            saved_modes.saved = saved;
            saved_modes.active = 1;
            termios raw = saved;
            // Ctrl-C is a key like any other here, so the terminal is always restored.
            raw.c_lflag &= tcflag_t(~(ICANON | ECHO | ISIG));
            // Ctrl-S and Ctrl-Q are keys too: with flow control on, the
            // terminal would keep them and Ctrl-S would stop our output.
            raw.c_iflag &= tcflag_t(~IXON);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            if (tcsetattr(fd, TCSANOW, &raw) != 0)
                saved_modes.active = 0;
        }
    }
    ~RawInput() {
        if (saved_modes.active) {
            tcsetattr(saved_modes.fd, TCSANOW, &saved_modes.saved);
            saved_modes.active = 0;
        }
    }
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;
};

int NextByte(int fd, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = poll(&p, 1, timeout_ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return ByteSource::kEnd;
        if (r == 0)
            return ByteSource::kTimeout;
        break;
    }
    unsigned char c;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && errno == EINTR)
            continue;
        return ByteSource::kEnd;
    }
}

}  // namespace

void RestoreTerminalAfterSignal() {
    if (saved_modes.active)
        tcsetattr(saved_modes.fd, TCSANOW, &saved_modes.saved);
}

PosixTerminal::PosixTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), output_is_terminal_(isatty(output_fd) == 1) {}

void PosixTerminal::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(output_fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // output gone: nothing more can be shown
        bytes.remove_prefix(size_t(n));
    }
}

HostKey PosixTerminal::ReadKey() {
    RawInput raw(input_fd_);
    ByteSource source{[this](int timeout_ms) { return NextByte(input_fd_, timeout_ms); }};
    return ReadOneKey(source);
}

}  // namespace machine
