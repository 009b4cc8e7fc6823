#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>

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

// Set by SIGWINCH while a key wait watches for it.
volatile sig_atomic_t terminal_resized = 0;

void NoteResize(int) {
    terminal_resized = 1;
}

// SIGWINCH noted for the time of one key read, and held back except inside
// the wait itself (ppoll with `WaitMask`), so that one arriving between the
// look at the flag and the wait still ends the wait. The earlier disposition
// and mask come back afterwards.
class ResizeWatch {
public:
    ResizeWatch() {
        terminal_resized = 0;
        struct sigaction note {};
        note.sa_handler = NoteResize;
        sigemptyset(&note.sa_mask);
        installed_ = sigaction(SIGWINCH, &note, &previous_) == 0;
        sigset_t winch;
        sigemptyset(&winch);
        sigaddset(&winch, SIGWINCH);
        blocked_ = installed_ && sigprocmask(SIG_BLOCK, &winch, &wait_mask_) == 0;
        if (blocked_) {
            restore_mask_ = wait_mask_;
            sigdelset(&wait_mask_, SIGWINCH);
        }
    }
    ~ResizeWatch() {
        if (blocked_)
            sigprocmask(SIG_SETMASK, &restore_mask_, nullptr);
        if (installed_)
            sigaction(SIGWINCH, &previous_, nullptr);
    }
    ResizeWatch(const ResizeWatch&) = delete;
    ResizeWatch& operator=(const ResizeWatch&) = delete;

    // The mask to wait with, or nil to wait with the current one.
    const sigset_t* WaitMask() const { return blocked_ ? &wait_mask_ : nullptr; }

private:
    struct sigaction previous_ {};
    sigset_t restore_mask_{};
    sigset_t wait_mask_{};
    bool installed_ = false;
    bool blocked_ = false;
};

// A resize is reported only to a wait without end, the wait for a key's
// first byte; within a key's sequence it waits for that wait.
bool TakeResize(int timeout_ms) {
    if (timeout_ms >= 0 || terminal_resized == 0)
        return false;
    terminal_resized = 0;
    return true;
}

int NextByte(int fd, int timeout_ms, const sigset_t* wait_mask) {
    pollfd p{fd, POLLIN, 0};
    timespec timeout{timeout_ms / 1000, long(timeout_ms % 1000) * 1000000L};
    for (;;) {
        if (TakeResize(timeout_ms))
            return ByteSource::kResized;
        int r = ppoll(&p, 1, timeout_ms < 0 ? nullptr : &timeout, wait_mask);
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
    // Only a shown screen is drawn again after a resize.
    std::optional<ResizeWatch> watch;
    if (output_is_terminal_)
        watch.emplace();
    const sigset_t* wait_mask = watch ? watch->WaitMask() : nullptr;
    ByteSource source{
        [this, wait_mask](int timeout_ms) { return NextByte(input_fd_, timeout_ms, wait_mask); }};
    return ReadOneKey(source);
}

}  // namespace machine
