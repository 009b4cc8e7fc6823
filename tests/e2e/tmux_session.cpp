/*
 * Drives programs in a private tmux server and reads back what they show. TmuxSession turns each
 * action or query into a tmux command line, which Tmux() runs through RunProgram; that forks the
 * command, feeds its input, collects both outputs and enforces a deadline. The screen is not
 * cached: each query captures the pane again, and the WaitFor methods repeat such captures until a
 * condition holds or time runs out. The constructor must have started the session before the other
 * calls mean anything, and the destructor kills the server.
 */
#include "tmux_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kf::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The pid separates test processes running at once, and the atomic counter separates sessions
// within one process.
std::string UniqueSocket() {
    static std::atomic<int> counter{0};
    auto now = Clock::now().time_since_epoch().count();
    return "kfe2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(now % 1000000);
}

// Two digits per byte with a space between, so ESC [ gives "1b 5b". SendBytes relies on this
// spacing of three characters per byte.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes cells counted from 0, while the report counts from 1: button 0 pressed at 10,5 gives ESC
// [<0;11;6M. A release differs only in its final m.
std::string SgrMouse(int b, int x, int y, bool release) {
    return "\x1b[<" + std::to_string(b) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + (release ? "m" : "M");
}

}  // namespace

namespace {

// A descriptor closed when it goes out of scope.
class Fd {
public:
    Fd() = default;
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Lets MakePipe store a descriptor. The old value is overwritten without being closed, so the
    // Fd must be empty.
    int& Ref() { return fd_; }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0)
            close(fd_);
        // With -1 here a second Close does nothing, and poll() skips the entry made from this Fd.
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// A pipe whose ends are closed on exec (the child gets its copies by dup2).
bool MakePipe(Fd& readEnd, Fd& writeEnd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.Ref() = fds[0];
    writeEnd.Ref() = fds[1];
    return true;
}

// Never negative, because poll() would take a negative timeout as no limit. Fractions are cut off,
// so less than one millisecond counts as none left.
int MsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// write() that turns the SIGPIPE of a reader that has gone into EPIPE, without
// changing the process's disposition: the signal is blocked in this thread for
// the call and a pending one is taken away before it is unblocked.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
    sigset_t pipeOnly, old;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EPIPE) {
        // sigtimedwait ends the loop by failing with EAGAIN, which the caller would read as a full
        // pipe and retry; the saved EPIPE makes it close the input instead.
        int saved = errno;
        timespec zero{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &zero) == SIGPIPE) {
        }
        errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return n;
}

// Follows the shell's convention: an exit code stays as it is, and death by a signal gives 128
// plus its number, so SIGKILL (9) gives 137.
int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv, const std::string& input,
                     int timeoutMs) {
    RunRequest request;
    request.argv = argv;
    request.input = input;
    request.timeoutMs = timeoutMs;
    return RunProgram(request);
}

// Returns the untouched result if argv is empty or if a pipe or the fork fails; the Fd objects
// then close whatever was opened. A program that cannot be executed gives status 127 instead,
// since that is found out only in the child.
RunResult RunProgram(const RunRequest& request) {
    const std::string& input = request.input;
    RunResult result;
    if (request.argv.empty())
        return result;
    Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!MakePipe(inRead, inWrite) || !MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite))
        return result;
    // With the only read end closed before the fork, the child's writes to standard output meet a
    // broken pipe.
    if (request.outputReaderGone)
        outRead.Close();
    // These pointers borrow the strings in request, which outlive the exec. Both lists need the
    // closing null, and they are built before the fork so that the child has nothing to allocate.
    std::vector<char*> args, envp;
    for (const auto& a : request.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : request.environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        // The child starts with the signal state a shell would give it,
        // whatever the test process has blocked or ignored.
        signal(SIGPIPE, SIG_DFL);
        // A blocked signal mask survives exec, so it has to be cleared here.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The copies made by dup2 stay open across exec, while the original pipe ends close
        // themselves.
        dup2(inRead.Get(), 0);
        dup2(outWrite.Get(), 1);
        dup2(errWrite.Get(), 2);
        // Done before exec, so a relative program path with a slash in it is resolved from this
        // directory.
        if (!request.directory.empty() && chdir(request.directory.c_str()) != 0)
            _exit(127);
        if (request.replaceEnvironment)
            execvpe(args[0], args.data(), envp.data());
        else
            execvp(args[0], args.data());
        // Reached only when exec fails. _exit keeps the child from flushing stdio buffers copied
        // from the test process or running its exit handlers.
        _exit(127);
    }
    // The parent must drop the child's ends: while it held a write end itself, reading would never
    // reach end of file.
    inRead.Close();
    outWrite.Close();
    errWrite.Close();

    // Input is fed and output read in one loop, so that a child that writes
    // much before it reads all its input cannot block both sides.
    auto deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMs);
    size_t fed = 0;
    // Empty input is closed at once so that the child sees end of file. Otherwise the pipe must
    // not block, or one large write would stop the loop from reading output.
    if (input.empty())
        inWrite.Close();
    else
        fcntl(inWrite.Get(), F_SETFL, fcntl(inWrite.Get(), F_GETFL) | O_NONBLOCK);
    bool timedOut = false;
    while (outRead.Get() >= 0 || errRead.Get() >= 0 || inWrite.Get() >= 0) {
        int left = MsLeft(deadline);
        if (left == 0) {
            timedOut = true;
            break;
        }
        // Closed ends are -1 here, which poll() ignores and reports with no events.
        pollfd fds[3] = {
            {outRead.Get(), POLLIN, 0}, {errRead.Get(), POLLIN, 0}, {inWrite.Get(), POLLOUT, 0}};
        int ready = poll(fds, 3, left);
        if (ready < 0 && errno != EINTR)
            break;
        // A timeout or an interrupted call goes back to the deadline check.
        if (ready <= 0)
            continue;
        Fd* readers[2] = {&outRead, &errRead};
        std::string* sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; ++i) {
            // A hang-up also leads to a read, not to a close, because the pipe may still hold
            // output; the end is closed once read returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0)
                sinks[i]->append(buf, size_t(n));
            else if (n == 0 || errno != EINTR)
                readers[i]->Close();
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = WriteWithoutSigpipe(inWrite.Get(), input.data() + fed, input.size() - fed);
            if (n > 0)
                fed += size_t(n);
            // A child that stops reading (EPIPE) simply gets no more input.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == input.size())
                inWrite.Close();
        }
    }

    // The child may still run after closing its output: it gets until the
    // deadline to end, then it is killed.
    bool killed = false;
    for (;;) {
        // After the kill the loop goes on until waitpid has collected the child, so no zombie is
        // left and the status becomes 137.
        if ((timedOut || MsLeft(deadline) == 0) && !killed) {
            kill(pid, SIGKILL);
            killed = true;
        }
        int waitStatus = 0;
        pid_t done = waitpid(pid, &waitStatus, WNOHANG);
        if (done == pid) {
            result.status = StatusOf(waitStatus);
            break;
        }
        // 0 means still running; an error other than an interruption ends the wait and leaves the
        // status as it was.
        if (done < 0 && errno != EINTR)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, int cols, int rows)
    : socket_(UniqueSocket()) {
    // Detached (-d), since RunProgram gives tmux pipes and no terminal to attach to.
    std::vector<std::string> args = {
        "new-session", "-d", "-s", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)};
    args.insert(args.end(), argv.begin(), argv.end());
    started_ = Tmux(args).status == 0;
    if (started_) {
        // Keep the pane after the program ends, so that its last screen and
        // exit status can be read.
        Tmux({"set-option", "-t", "main", "remain-on-exit", "on"});
        // Asked for now because the destructor needs the path after the server has gone.
        socketPath_ = Format("#{socket_path}");
    }
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
    // A killed server leaves its socket behind.
    if (!socketPath_.empty() && socketPath_.find(socket_) != std::string::npos)
        unlink(socketPath_.c_str());
}

// The socket name keeps this server apart from the user's own, and /dev/null keeps their
// configuration out. Failure shows only in the returned status, which the sending methods do not
// look at.
RunResult TmuxSession::Tmux(std::vector<std::string> args) const {
    std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, "", 2 * kTimeoutMs);
}

// The path goes into a shell command within single quotes, so it must not contain one. With -o, a
// second call while recording closes the pipe instead.
void TmuxSession::RecordOutput(const std::string& path) {
    Tmux({"pipe-pane", "-t", "main", "-o", "cat > '" + path + "'"});
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

// -l sends the text literally: "Enter" is typed as five letters, where SendKeys would press the
// key.
void TmuxSession::SendText(const std::string& text) {
    Tmux({"send-keys", "-t", "main", "-l", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
    std::string hex = Hex(bytes);
    // For "1b 5b" this takes "1b" at 0 and "5b" at 3, one argument per byte.
    for (size_t i = 0; i < hex.size(); i += 3) args.push_back(hex.substr(i, 2));
    Tmux(args);
}

// -p adds the bracketed paste marks if the program in the pane has asked for them.
void TmuxSession::Paste(const std::string& text) {
    Tmux({"set-buffer", "-b", "kf-paste", "--", text});
    Tmux({"paste-buffer", "-p", "-b", "kf-paste", "-t", "main"});
}

void TmuxSession::MousePress(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, false));
}
void TmuxSession::MouseRelease(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, true));
}
// Bit 32 marks motion in the report, so dragging with button 0 sends 32.
void TmuxSession::MouseDrag(int x, int y, int button) {
    SendBytes(SgrMouse(button | 32, x, y, false));
}
void TmuxSession::Click(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, false) + SgrMouse(button, x, y, true));
}

void TmuxSession::Resize(int cols, int rows) {
    Tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::Capture(bool colours) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (colours)
        args.push_back("-e");
    return Tmux(args).out;
}

// Counts each UTF-8 character as one column, taking its length from the lead byte. In "║ab",
// column 1 and count 2 give "ab", though "a" is at byte 3. Characters that are two cells wide also
// count as one.
std::string Cells(const std::string& row, int column, int count) {
    std::string out;
    int c = 0;
    for (size_t i = 0; i < row.size();) {
        size_t len = 1;
        const auto b = static_cast<unsigned char>(row[i]);
        if (b >= 0xF0)
            len = 4;
        else if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        if (c >= column && c < column + count)
            out += row.substr(i, len);
        i += len;
        ++c;
    }
    return out;
}

std::string TmuxSession::CaptureWithHistory() const {
    return Tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}).out;
}

// The index is the screen row, as blank rows in between are kept as empty strings.
std::vector<std::string> TmuxSession::Lines() const {
    std::vector<std::string> lines;
    std::string text = Capture(), line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

namespace {

// Polls done every 50 ms until it holds or timeoutMs has passed.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Checks at least once, even with a timeout of 0. The time spent in done counts too, so a slow
    // capture can make the wait outlast timeoutMs.
    do {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
}

}  // namespace

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) const {
    return WaitUntil([&] { return Capture().find(text) != std::string::npos; }, timeoutMs);
}

// Also true at once if the text was never there, so wait for it to appear first.
bool TmuxSession::WaitForTextGone(const std::string& text, int timeoutMs) const {
    return WaitUntil([&] { return Capture().find(text) == std::string::npos; }, timeoutMs);
}

bool TmuxSession::WaitForRow(int row, const std::function<bool(const std::string&)>& test,
                             int timeoutMs) const {
    return WaitUntil(
        [&] {
            // Captured afresh on each poll; a row that does not exist yet counts as not matching.
            auto lines = Lines();
            return row >= 0 && size_t(row) < lines.size() && test(lines[size_t(row)]);
        },
        timeoutMs);
}

bool TmuxSession::WaitForRowText(int row, const std::string& text, int timeoutMs) const {
    return WaitForRow(
        row, [&](const std::string& line) { return line.find(text) != std::string::npos; },
        timeoutMs);
}

int TmuxSession::RowOf(const std::string& text) const {
    auto lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return int(i);
    return -1;
}

// Turns the byte offset of the match into a column as Cells counts them: in "║ OK" the text "OK"
// starts at byte 4 but in column 2. Gives -1 if the row or the text is absent.
int TmuxSession::ColumnOf(int row, const std::string& text) const {
    auto lines = Lines();
    if (row < 0 || size_t(row) >= lines.size())
        return -1;
    const std::string& line = lines[size_t(row)];
    size_t at = line.find(text);
    if (at == std::string::npos)
        return -1;
    int column = 0;
    for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)  // not a continuation byte
            ++column;
    return column;
}

// Expands a tmux format such as #{alternate_on} for the pane, without the line end, so callers can
// compare it with "1" directly.
std::string TmuxSession::Format(const std::string& format) const {
    std::string out = Tmux({"display-message", "-p", "-t", "main", format}).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace kf::e2e
