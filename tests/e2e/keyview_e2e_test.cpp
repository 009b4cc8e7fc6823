// keyview in a real terminal (tmux): decoded keys and mouse reports, the
// error for a pipe on standard input, and the terminal left usable however
// the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kf/test_files.h"
#include "tmux_session.h"

namespace {

using kf::e2e::RunProgram;
using kf::e2e::TmuxSession;

using kf::e2e::kTimeoutMs;

int ReadPid(const TmuxSession& s) {
    for (const auto& line : s.Lines()) {
        auto at = line.find("keyview pid ");
        if (at != std::string::npos)
            return std::stoi(line.substr(at + 12));
    }
    return -1;
}

// Starts keyview as a user does, at the prompt ("kf$ ") of the shell that s
// runs, and waits for its title.
// With recordTo, what the pane's programs write from then on is also
// written to that file.
::testing::AssertionResult StartedAtThePrompt(TmuxSession& s, const std::string& recordTo = "") {
    if (!s.Started())
        return ::testing::AssertionFailure() << "tmux did not start";
    if (!s.WaitForText("kf$", kTimeoutMs))
        return ::testing::AssertionFailure() << "no prompt:\n" << s.Capture();
    if (!recordTo.empty())
        s.RecordOutput(recordTo);
    s.SendText(KEYVIEW_PATH);
    s.SendKeys({"Enter"});
    if (!s.WaitForText("keyview pid", kTimeoutMs))
        return ::testing::AssertionFailure() << "keyview did not start:\n" << s.Capture();
    return ::testing::AssertionSuccess();
}

struct Input {
    const char* name;
    std::vector<std::string> keys;  // send-keys names
    std::string text;               // or literal text
    std::string bytes;              // or raw bytes
    const char* shown;              // what keyview lists for it
};

TEST(KeyviewE2E, KeysAndMouseArriveDecoded) {
    // Through a shell that reports the exit status (more dependable than
    // waiting for tmux to notice that the pane's process ended).
    TmuxSession s({"sh", "-c", "\"$0\"; echo \"exit status $?\"; sleep 60", KEYVIEW_PATH});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    const Input inputs[] = {
        {"F1", {"F1"}, "", "", "key 3B00 shift 00"},
        {"Shift-Right", {"S-Right"}, "", "", "key 4D00 shift 02"},
        {"Ctrl-F5", {"C-F5"}, "", "", "key 6200 shift 04"},
        {"Alt-F", {"M-f"}, "", "", "key 2100 shift 08"},
        {"Shift-Tab", {"BTab"}, "", "", "key 0F00 shift 02"},
        {"Enter", {"Enter"}, "", "", "key 1C0D shift 00"},
        {"Ctrl-A", {"C-a"}, "", "", "key 1E01 shift 04"},
        {"PgDn", {"NPage"}, "", "", "key 5100 shift 00"},
        {"letter", {}, "Q", "", "key 1051 shift 02 char Q"},
        {"UTF-8 e acute", {}, "\xC3\xA9", "", "key 0082 shift 00"},
        {"Esc after the wait", {"Escape"}, "", "", "key 011B shift 00"},
        {"cut-off sequence then a key", {}, "", "\x1b[1;", "key 011B"},  // see below
        {"mouse press", {}, "", "\x1b[<0;11;6M", "mouse down 01 at 10,5"},
        {"mouse drag", {}, "", "\x1b[<32;12;6M", "mouse move 01 at 11,5"},
        {"mouse release", {}, "", "\x1b[<0;12;6m", "mouse up 00 at 11,5"},
        {"wheel down", {}, "", "\x1b[<65;5;7M", "mouse wheel down at 4,6"},
        {"wheel up", {}, "", "\x1b[<64;5;7M", "mouse wheel up at 4,6"},
        {"press below the screen, then a key",
         {},
         "",
         "\x1b[<0;3;30M\x1b[<0;3;30m\x1b[A",
         "key 4800 shift 00"},
    };
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        if (std::string(in.name) == "cut-off sequence then a key") {
            // The unfinished sequence is dropped, whether the decoder's wait
            // for its rest ends first or F2's ESC cuts it off; F2 is read
            // normally either way, so the test needs no pause between them.
            s.SendBytes(in.bytes);
            s.SendKeys({"F2"});
            EXPECT_TRUE(s.WaitForRowText(2, "key 3C00 shift 00")) << s.Capture();
            EXPECT_TRUE(s.WaitForRowText(3, "key 011B shift 00")) << s.Capture();
            continue;
        }
        if (!in.keys.empty())
            s.SendKeys(in.keys);
        if (!in.text.empty())
            s.SendText(in.text);
        if (!in.bytes.empty())
            s.SendBytes(in.bytes);
        EXPECT_TRUE(s.WaitForRowText(2, in.shown)) << s.Capture();
    }
    // The title is yellow on blue.
    std::string colours = s.Capture(true);
    EXPECT_NE(colours.find("\x1b[93m\x1b[44m keyview"), std::string::npos) << colours;
    // Alt-X ends it normally.
    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
}

TEST(KeyviewE2E, PastedTextArrivesAsPasteEvents) {
    TmuxSession s({KEYVIEW_PATH});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    s.Paste("ab\nc");
    // Newest first: the line break (tmux pastes it as CR) is one kbEnter.
    EXPECT_TRUE(s.WaitForRowText(2, "paste 2E63 char c", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForRowText(3, "paste 1C0D", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForRowText(4, "paste 3062 char b", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForRowText(5, "paste 1E61 char a", kTimeoutMs)) << s.Capture();
    // After the paste, keys are keys again.
    s.SendKeys({"Enter"});
    EXPECT_TRUE(s.WaitForRowText(2, "key 1C0D shift 00", kTimeoutMs)) << s.Capture();
}

TEST(KeyviewE2E, PipeOnStandardInputGivesOneLineAndExitOne) {
    auto r = RunProgram({KEYVIEW_PATH}, "some input\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "keyview: standard input is not a terminal\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

TEST(KeyviewE2E, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
    TmuxSession s({KEYVIEW_PATH}, 20, 5);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("20x5; this program", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("80x24.", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Capture().find("keyview pid"), std::string::npos);
    // A key pressed while the screen cannot be seen does nothing.
    s.SendKeys({"F3"});
    // Larger: the screen appears with no further input, and the key was dropped.
    s.Resize(80, 25);
    EXPECT_TRUE(s.WaitForText("Alt-X quits", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Capture().find("key 3D00"), std::string::npos) << s.Capture();
    s.SendKeys({"F4"});
    EXPECT_TRUE(s.WaitForText("key 3E00 shift 00", kTimeoutMs)) << s.Capture();
}

struct Ending {
    const char* name;
    int signal;  // 0: Alt-X
};

class KeyviewEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(KeyviewEnding, LeavesTheShellUsable) {
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(StartedAtThePrompt(s));
    EXPECT_EQ(s.Format("#{alternate_on}"), "1");
    EXPECT_EQ(s.Format("#{mouse_sgr_flag}"), "1");
    int pid = ReadPid(s);
    ASSERT_GT(pid, 1);
    if (GetParam().signal)
        ASSERT_EQ(kill(pid, GetParam().signal), 0);
    else
        s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForTextGone("keyview pid", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    EXPECT_EQ(s.Format("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(s.Format("#{mouse_button_flag}"), "0");
    EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
    // Cooked mode again: Enter ends the line, and the shell echoes and runs it.
    s.SendText("echo ok-$((40+2))");
    s.SendKeys({"Enter"});
    EXPECT_TRUE(s.WaitForText("ok-42", kTimeoutMs)) << s.Capture();
    EXPECT_TRUE(s.WaitForText("echo ok-$((40+2))", kTimeoutMs)) << s.Capture();
}

INSTANTIATE_TEST_SUITE_P(Endings, KeyviewEnding,
                         ::testing::Values(Ending{"AltX", 0}, Ending{"SIGTERM", SIGTERM},
                                           Ending{"SIGINT", SIGINT}, Ending{"SIGHUP", SIGHUP},
                                           Ending{"SIGSEGV", SIGSEGV}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

TEST(KeyviewE2E, StoppedHandsTheTerminalBackAndTakesItAgain) {
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(StartedAtThePrompt(s));
    int pid = ReadPid(s);
    ASSERT_GT(pid, 1);
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(s.WaitForText("Stopped", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    EXPECT_EQ(s.Format("#{mouse_sgr_flag}"), "0");
    s.SendText("fg");
    s.SendKeys({"Enter"});
    // Back: the whole screen again, raw keys decoded.
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "1");
    s.SendKeys({"F4"});
    EXPECT_TRUE(s.WaitForRowText(2, "key 3E00 shift 00")) << s.Capture();
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForTextGone("keyview pid", kTimeoutMs)) << s.Capture();
    s.SendText("echo ok-$((40+2))");
    s.SendKeys({"Enter"});
    EXPECT_TRUE(s.WaitForText("ok-42", kTimeoutMs)) << s.Capture();
}

// Ctrl-Z at a job-control shell stops the program as kill -TSTP does; fg
// brings it back with the whole screen.
TEST(KeyviewE2E, CtrlZStopsAndFgBringsItBack) {
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(StartedAtThePrompt(s));
    s.SendKeys({"C-z"});
    ASSERT_TRUE(s.WaitForText("Stopped", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    s.SendText("fg");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "1");
    EXPECT_EQ(s.Capture().find("key 2C1A"), std::string::npos) << "no key for the stop";
    s.SendKeys({"F4"});
    EXPECT_TRUE(s.WaitForRowText(2, "key 3E00 shift 00")) << s.Capture();
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForTextGone("keyview pid", kTimeoutMs)) << s.Capture();
}

// Started with SIGTSTP ignored (no job control), Ctrl-Z is a key.
TEST(KeyviewE2E, WithStopIgnoredCtrlZIsAKey) {
    TmuxSession s(
        {"sh", "-c", "trap '' TSTP; \"$0\"; echo \"exit status $?\"; sleep 60", KEYVIEW_PATH});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    s.SendKeys({"C-z"});
    EXPECT_TRUE(s.WaitForText("key 2C1A", kTimeoutMs)) << s.Capture();
    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForText("exit status 0", kTimeoutMs)) << s.Capture();
}

// Waits until the file holds text; returns what it holds then.
std::string WaitForFileText(const std::string& path, const std::string& text) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    std::string content = kf::test::ReadFile(path);
    while (content.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        content = kf::test::ReadFile(path);
    }
    return content;
}

// The terminal's size is the user's once the program runs: taking the
// terminal back after a stop asks for no other size (in the 43/50-line mode
// an 80x25 request would cut the screen in half).
TEST(KeyviewE2E, ResumingAsksForNoTerminalSize) {
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(StartedAtThePrompt(s));
    int pid = ReadPid(s);
    ASSERT_GT(pid, 1);
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(s.WaitForText("Stopped", kTimeoutMs)) << s.Capture();
    std::string log = ::testing::TempDir() + "kf_resume_" + std::to_string(getpid()) + ".out";
    s.RecordOutput(log);
    s.SendText("fg");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("keyview pid", kTimeoutMs)) << s.Capture();
    // The alternate screen taken again: the program has written what it
    // sends on taking the terminal.
    std::string out = WaitForFileText(log, "\x1b[?1049h");
    unlink(log.c_str());
    ASSERT_NE(out.find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[8;"), std::string::npos);
    s.SendKeys({"M-x"});
    EXPECT_TRUE(s.WaitForTextGone("keyview pid", kTimeoutMs)) << s.Capture();
}

// xterm by default sends Alt+letter as a character with bit 7 set (Alt-X
// as "\xC3\xB8"), not as ESC and the letter: while the program runs, the
// terminal is asked for ESC (mode 1036), and at the end given back the
// setting it had.
TEST(KeyviewE2E, MetaSendsEscapeWhileRunningAndIsGivenBack) {
    std::string log = ::testing::TempDir() + "kf_meta_" + std::to_string(getpid()) + ".out";
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(StartedAtThePrompt(s, log));
    std::string out = WaitForFileText(log, "\x1b[?1036h");
    size_t saved = out.find("\x1b[?1036s"), set = out.find("\x1b[?1036h");
    ASSERT_NE(set, std::string::npos);
    EXPECT_LT(saved, set);
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForTextGone("keyview pid", kTimeoutMs)) << s.Capture();
    out = WaitForFileText(log, "\x1b[?1036r");
    unlink(log.c_str());
    size_t restored = out.find("\x1b[?1036r"), left = out.find("\x1b[?1049l");
    ASSERT_NE(restored, std::string::npos);
    EXPECT_GT(restored, set);
    EXPECT_LT(restored, left);
}

}  // namespace
