// ferry's key wait on a real terminal: every key continues the run, control
// keys included, and none of them is kept back by the terminal's own line
// discipline (flow control, signals) or needs a second key after it; a
// terminal that changes its size meanwhile shows the whole screen again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "machine/temp_directory.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

// True once the terminal at `tty` reads keys one by one (canonical input off),
// that is, once the program has begun its key wait; false after the timeout.
bool WaitForKeyWait(const std::string& tty) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kf::e2e::kTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios modes{};
        bool raw = fd >= 0 && tcgetattr(fd, &modes) == 0 && !(modes.c_lflag & ICANON);
        if (fd >= 0)
            close(fd);
        if (raw)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct KeyCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class FerryKeyWait : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FerryKeyWait, OneKeyContinuesTheRunToItsEnd) {
    machine::TempDirectory dir;
    kf::e2e::TmuxSession s({"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60",
                            FERRY_BINARY, dir.str()});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Strike any key")) << s.Capture();
    ASSERT_TRUE(WaitForKeyWait(s.Format("#{pane_tty}")));
    s.SendBytes(GetParam().bytes);
    EXPECT_TRUE(s.WaitForText("А теперь она сверху.")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the swap file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    ControlKeys, FerryKeyWait,
    ::testing::Values(KeyCase{"letter", "a"}, KeyCase{"ctrl_space", std::string(1, '\0')},
                      KeyCase{"ctrl_s", "\x13"}, KeyCase{"ctrl_q", "\x11"},
                      KeyCase{"ctrl_c", "\x03"}, KeyCase{"ctrl_z", "\x1a"},
                      KeyCase{"ctrl_backslash", "\x1c"}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Started in a smaller terminal, which shows only part of the screen, and
// enlarged during the wait: the 80x25 screen is shown whole, row for row.
TEST(FerryKeyWaitResize, AnEnlargedTerminalShowsTheWholeScreenAgain) {
    machine::TempDirectory dir;
    kf::e2e::TmuxSession s({"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60",
                            FERRY_BINARY, dir.str()},
                           60, 20);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Strike any key")) << s.Capture();
    ASSERT_TRUE(WaitForKeyWait(s.Format("#{pane_tty}")));
    s.Resize(80, 25);
    const auto startsWith = [](const std::string& text) {
        return [text](const std::string& line) { return line.rfind(text, 0) == 0; };
    };
    // The first message fills its row and ends on the next one.
    EXPECT_TRUE(s.WaitForRow(
        18, startsWith("Доступно Extended памяти всего: 16384 К, наибольший блок: 16384 К, "
                       "запрошено: 2")))
        << s.Capture();
    EXPECT_TRUE(s.WaitForRow(19, startsWith("K."))) << s.Capture();
    EXPECT_TRUE(s.WaitForRow(23, startsWith("Strike any key for continue ..."))) << s.Capture();
    s.SendBytes("a");
    EXPECT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace
