// The real terminal: the controlling terminal in raw mode on the alternate
// screen, with SGR mouse reports, resized by SIGWINCH, restored on every exit
// path (normal end, termination signals, fatal signals). SIGTERM and SIGHUP,
// and a terminal that hangs up, go through the termination hook when one is
// set (tv/termination.h).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"
#include "tv/drivers.h"
#include "tv/screen_writer.h"
#include "tv/terminal_caps.h"
#include "tv/termination.h"

namespace {

// Alternate screen, autowrap off, button-event mouse tracking with SGR
// reports, bracketed paste, Meta (Alt) keys sent as ESC and the key (xterm's
// mode 1036, saved first: xterm's default sends Alt-X as a character with
// bit 7 set), cursor hidden, colours reset. No window-size
// request: this is sent again when the terminal is taken back (after a stop
// or a shell), where the size is the user's; the start-up request comes from
// the video manager (SetVideoMode), for the screen mode's rows.
constexpr char kEnter[] =
    "\x1b[?1049h\x1b[?7l\x1b[?1002h\x1b[?1006h\x1b[?2004h\x1b[?1036s\x1b[?1036h"
    "\x1b[?25l\x1b[0m";
constexpr char kClear[] = "\x1b[2J";
// CAN first: it ends any sequence cut off by a signal in mid-write. Mode 1036
// goes back to what the terminal had.
constexpr char kLeave[] =
    "\x18\x1b[?1036r\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// State the signal handlers read: plain globals, set before the handlers are
// installed.
struct termios savedTermios;
volatile sig_atomic_t terminalActive = 0;
int wakePipe[2] = {-1, -1};

void WriteAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                struct pollfd p = {fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return;
        }
        data += n;
        len -= size_t(n);
    }
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void RestoreTerminal() {
    if (!terminalActive)
        return;
    terminalActive = 0;
    WriteAll(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

void OnResize(int);

void OnTerminate(int sig) {
    // With a termination hook the program ends itself from its event loop.
    if ((sig == SIGTERM || sig == SIGHUP) && RequestTermination(sig)) {
        OnResize(0);  // wakes the loop
        return;
    }
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnResize(int) {
    int saved = errno;
    if (wakePipe[1] >= 0) {
        char c = 'w';
        [[maybe_unused]] ssize_t n = write(wakePipe[1], &c, 1);
    }
    errno = saved;
}

// Takes the terminal: raw mode and kEnter, then the clear when clear is set
// (else the next frame must clear it).
void EnterRaw(bool clear);
void InstallHandler(int sig, void (*handler)(int), int flags);

// Whether SIGTSTP stops the program (it was not ignored at the start).
bool jobControl = false;

// Set while stopped by SIGTSTP after handing the terminal back.
volatile sig_atomic_t stoppedWhileActive = 0;

// Stop: hand the terminal back first, then stop as the default action would.
void OnStop(int sig) {
    int saved = errno;
    int wasActive = terminalActive;
    RestoreTerminal();
    stoppedWhileActive = wasActive;
    signal(sig, SIG_DFL);
    raise(sig);  // stops here until SIGCONT
    InstallHandler(sig, OnStop, SA_NODEFER);
    errno = saved;
}

// Continued: the shell may have reset the terminal while the program was
// stopped; take it again and repaint all. The wake-up forgets the front
// buffer, so the repaint clears the screen: no clear here.
void OnContinue(int) {
    int saved = errno;
    if (stoppedWhileActive || terminalActive) {
        stoppedWhileActive = 0;
        EnterRaw(false);
        OnResize(0);
    }
    errno = saved;
}

void EnterRaw(bool clear) {
    struct termios raw = savedTermios;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    WriteAll(STDOUT_FILENO, kEnter, sizeof kEnter - 1);
    if (clear)
        WriteAll(STDOUT_FILENO, kClear, sizeof kClear - 1);
    terminalActive = 1;
}

class TTerminal final : public TDisplay, public TInputSource, public TClock {
public:
    explicit TTerminal(TScreenCaps caps) : start_(std::chrono::steady_clock::now()), writer_(caps) {
        ReadSize();
    }

    // EnterRaw(true) has just cleared the terminal: the first frame need not.
    void Entered() { writer_.InvalidateCleared(); }

    TPoint Size() const override { return size_; }

    void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                 bool cursorVisible) override {
        if (!terminalActive)
            return;
        std::string out = writer_.Update(cells, cols, rows, cursor, cursorVisible, size_);
        WriteAll(STDOUT_FILENO, out.data(), out.size());
    }

    void Suspend() override { RestoreTerminal(); }

    void Resume() override {
        if (terminalActive)
            return;
        EnterRaw(true);
        Entered();
    }

    void RequestSize(int cols, int rows) override {
        if (!terminalActive || cols < 1 || rows < 1 || cols > 1000 || rows > 1000)
            return;
        std::string out = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
        WriteAll(STDOUT_FILENO, out.data(), out.size());
    }

    size_t Read(uint8_t* buf, size_t cap, int timeoutMs) override {
        struct pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        nfds_t count = closed_ ? 1 : 2;
        int r = poll(fds, count, timeoutMs < 0 ? 0 : timeoutMs);
        if (r <= 0)
            return 0;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(wakePipe[0], drain, sizeof drain) > 0) {
            }
            ReadSize();
            writer_.Invalidate();
            resized_ = true;
            return 0;
        }
        if (count < 2 || fds[1].revents == 0)
            return 0;
        ssize_t n = read(STDIN_FILENO, buf, cap);
        if (n > 0)
            return size_t(n);
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            closed_ = true;  // hung up
            RequestTermination(SIGHUP);
        }
        return 0;
    }

    bool StopForKey() override {
        if (!jobControl)
            return false;
        raise(SIGTSTP);  // OnStop hands the terminal back; OnContinue takes it again
        return true;
    }

    bool TakeResize() override {
        bool r = resized_;
        resized_ = false;
        return r;
    }

    uint32_t Ticks() const override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count();
        return uint32_t(uint64_t(ms) * 182 / 10000);
    }

private:
    void ReadSize() {
        struct winsize ws;
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
            size_ = {int16_t(ws.ws_col > 1000 ? 1000 : ws.ws_col),
                     int16_t(ws.ws_row > 1000 ? 1000 : ws.ws_row)};
    }

    std::chrono::steady_clock::time_point start_;
    TPoint size_{80, 25};
    TScreenWriter writer_;
    bool resized_ = false;
    bool closed_ = false;
};

void InstallHandler(int sig, void (*handler)(int), int flags) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

bool TerminalTypeUsable(const char* term) {
    return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

bool InstallTerminal(std::string* why) {
    auto fail = [&](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    static TTerminal* terminal = nullptr;
    if (!terminal) {
        const char* term = std::getenv("TERM");
        if (term == nullptr || !TerminalTypeUsable(term)) {
            const char* what = term == nullptr   ? "TERM is not set"
                               : term[0] == '\0' ? "TERM is empty"
                                                 : "TERM is dumb";
            return fail(
                (std::string(what) + ": this terminal cannot show a full-screen program").c_str());
        }
        if (!isatty(STDIN_FILENO))
            return fail("standard input is not a terminal");
        if (!isatty(STDOUT_FILENO))
            return fail("standard output is not a terminal");
        if (tcgetattr(STDIN_FILENO, &savedTermios) != 0)
            return fail("cannot read the terminal's settings");
        if (pipe(wakePipe) != 0)
            return fail("cannot create the wake-up pipe");
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        // The capabilities are read once, before the terminal is touched.
        terminal = new TTerminal(  // lives until the process ends
            ScreenCapsFor(term, SystemTerminfo, InsideMultiplexer()));
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) InstallHandler(sig, OnTerminate, 0);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            InstallHandler(sig, OnTerminate, SA_RESETHAND | SA_NODEFER);
        InstallHandler(SIGWINCH, OnResize, SA_RESTART);
        // A program started with SIGTSTP ignored has no job control: it
        // stays ignored, and Ctrl-Z is a key.
        struct sigaction tstp {};
        sigaction(SIGTSTP, nullptr, &tstp);
        jobControl = tstp.sa_handler != SIG_IGN;
        if (jobControl)
            InstallHandler(SIGTSTP, OnStop, SA_NODEFER);
        InstallHandler(SIGCONT, OnContinue, SA_RESTART);
        std::atexit(RestoreTerminal);
        EnterRaw(true);
        terminal->Entered();
    } else {
        terminal->Resume();
    }
    InstallHost(terminal, terminal, terminal);
    return true;
}
