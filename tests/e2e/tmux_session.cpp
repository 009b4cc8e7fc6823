#include "tmux_session.h"

#include <fcntl.h>
#include <poll.h>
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

std::string UniqueSocket() {
    static std::atomic<int> counter{0};
    auto now = Clock::now().time_since_epoch().count();
    return "kfe2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(now % 1000000);
}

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

std::string SgrMouse(int b, int x, int y, bool release) {
    return "\x1b[<" + std::to_string(b) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + (release ? "m" : "M");
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv, const std::string& input,
                     int timeoutMs) {
    RunResult result;
    if (argv.empty())
        return result;
    int in[2], out[2], err[2];
    if (pipe(in) != 0)
        return result;
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty()) {
        [[maybe_unused]] ssize_t n = write(in[1], input.data(), input.size());
    }
    close(in[1]);
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, left) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buf, size_t(n));
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    return result;
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, int cols, int rows)
    : socket_(UniqueSocket()) {
    std::vector<std::string> args = {
        "new-session", "-d", "-s", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)};
    args.insert(args.end(), argv.begin(), argv.end());
    started_ = Tmux(args).status == 0;
    if (started_) {
        // Keep the pane after the program ends, so that its last screen and
        // exit status can be read.
        Tmux({"set-option", "-t", "main", "remain-on-exit", "on"});
        socketPath_ = Format("#{socket_path}");
    }
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
    // A killed server leaves its socket behind.
    if (!socketPath_.empty() && socketPath_.find(socket_) != std::string::npos)
        unlink(socketPath_.c_str());
}

RunResult TmuxSession::Tmux(std::vector<std::string> args) const {
    std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, "", 10000);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

void TmuxSession::SendText(const std::string& text) {
    Tmux({"send-keys", "-t", "main", "-l", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
    std::string hex = Hex(bytes);
    for (size_t i = 0; i < hex.size(); i += 3) args.push_back(hex.substr(i, 2));
    Tmux(args);
}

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

bool TmuxSession::WaitForTextGone(const std::string& text, int timeoutMs) const {
    return WaitUntil([&] { return Capture().find(text) == std::string::npos; }, timeoutMs);
}

bool TmuxSession::WaitForRow(int row, const std::function<bool(const std::string&)>& test,
                             int timeoutMs) const {
    return WaitUntil(
        [&] {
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

std::string TmuxSession::Format(const std::string& format) const {
    std::string out = Tmux({"display-message", "-p", "-t", "main", format}).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace kf::e2e
