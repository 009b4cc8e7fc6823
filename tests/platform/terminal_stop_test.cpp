// The real terminal on a pseudo-terminal: stopped (SIGTSTP) it hands the
// terminal back; continued (SIGCONT) it takes it again and shows the whole
// screen, clearing it once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tv/drivers.h"
#include "tv/keys.h"
#include "tv/screen_replay.h"
#include "tv/terminal_model.h"

namespace {

constexpr int kCols = 80, kRows = 25;
constexpr int kTimeoutMs = 10000;

// Every row says which it is, in a colour of its own.
std::vector<TScreenCell> TheFrame() {
    std::vector<TScreenCell> cells(size_t(kCols) * kRows, 0x0720);
    for (int y = 0; y < kRows; ++y) {
        std::string text = "row " + std::to_string(y) + " of the screen";
        auto attr = TScreenCell(((y % 7 + 1) << 4) | (15 - y % 8));
        for (size_t x = 0; x < text.size(); ++x)
            cells[size_t(y) * kCols + x] = TScreenCell((attr << 8) | uint8_t(text[x]));
    }
    return cells;
}

// The program under test, in the child: the frame on the terminal, then
// events until the line is closed. Any key puts a mark in the corner.
[[noreturn]] void RunProgram(const char* slaveName) {
    setsid();
    int slave = open(slaveName, O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0)
        _exit(2);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "xterm", 1);
    unsetenv("TMUX");
    unsetenv("STY");
    std::string why;
    if (!InstallTerminal(&why))
        _exit(3);
    InitVideo();
    InitEvents();
    if (ScreenWidth != kCols || ScreenHeight != kRows)
        _exit(4);
    std::vector<TScreenCell> frame = TheFrame();
    std::copy(frame.begin(), frame.end(), ScreenBuffer);
    FlushScreen();
    for (;;) {
        TEvent e;
        GetKeyEvent(e);
        if (e.What == evKeyDown) {
            ScreenBuffer[kCols - 1] = 0x4F2A;  // '*'
            FlushScreen();
        } else {
            WaitForEvents(18);
        }
    }
}

class StoppedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        struct winsize ws {};
        ws.ws_col = kCols;
        ws.ws_row = kRows;
        ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
        std::string slaveName = ptsname(master_);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            close(master_);
            RunProgram(slaveName.c_str());
        }
    }

    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    // Reads what the program writes until done(all read since from) holds;
    // false when the time runs out first.
    template <typename Done>
    bool ReadUntil(size_t from, Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
        while (!done(out_.substr(from))) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0)
                return false;
            struct pollfd p = {master_, POLLIN, 0};
            if (poll(&p, 1, int(left)) <= 0)
                continue;
            char buf[4096];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0)
                return false;
            out_.append(buf, size_t(n));
        }
        return true;
    }

    // Whether bytes, sent to a terminal that shows before, leave it
    // showing the whole frame.
    static bool ShowsTheFrame(const TerminalModel& before, const std::string& bytes) {
        TerminalModel term = before;
        std::string why;
        static const std::vector<TScreenCell> frame = TheFrame();
        return term.Apply(bytes, &why) &&
               FirstDifference(term, frame.data(), kCols, kCols, kRows).empty();
    }

    int master_ = -1;
    pid_t child_ = -1;
    std::string out_;
};

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST_F(StoppedProgram, ContinuedItShowsTheWholeScreenAfterOneClear) {
    const TerminalModel blank(kCols, kRows);
    ASSERT_TRUE(ReadUntil(0, [&](const std::string& s) { return ShowsTheFrame(blank, s); }))
        << out_;
    TerminalModel shell = blank;
    std::string why;
    ASSERT_TRUE(shell.Apply(out_, &why)) << why;

    ASSERT_EQ(kill(child_, SIGTSTP), 0);
    size_t stop = out_.size();
    ASSERT_TRUE(ReadUntil(stop, [](const std::string& s) {
        return s.find("\x1b[?1049l") != std::string::npos;
    })) << "the terminal was not handed back";
    ASSERT_TRUE(shell.Apply(out_.substr(stop), &why)) << why;
    ASSERT_TRUE(shell.Apply("\x1b[H\x1b[2Jkf$ fg", &why)) << why;  // the shell's own screen

    ASSERT_EQ(kill(child_, SIGCONT), 0);
    size_t resume = out_.size();
    ASSERT_TRUE(ReadUntil(resume, [&](const std::string& s) { return ShowsTheFrame(shell, s); }))
        << "the screen is not whole again";
    // A key answered: everything sent on taking the terminal again is in.
    ASSERT_EQ(write(master_, "x", 1), 1);
    ASSERT_TRUE(
        ReadUntil(resume, [](const std::string& s) { return s.find('*') != std::string::npos; }));
    std::string resumed = out_.substr(resume, out_.find('*', resume) - resume);
    EXPECT_EQ(Count(resumed, "\x1b[2J"), 1u) << "cleared more than once";
    EXPECT_EQ(Count(resumed, "row 24 of"), 1u) << "painted more than once";
}

}  // namespace
