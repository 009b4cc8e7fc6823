// kestrel in a real terminal (tmux, 80x25), started as a user starts it: the
// start-up screen, the About box, F1 with and without the help file beside
// the program, the DOS shell, and Alt-X.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using kf::e2e::TmuxSession;

// Runs the program through a shell that reports its exit status when it ends.
std::vector<std::string> Command(const std::string& program, const std::string& dir) {
    return {"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60", program, dir};
}

class KestrelE2E : public ::testing::Test {
protected:
    KestrelE2E() {
        char tmpl[] = "/tmp/kestrel-e2e-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~KestrelE2E() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(KestrelE2E, StartUpAboutHelpAndExit) {
    // Started from a directory of its own: the help file is found beside the
    // program.
    TmuxSession s(Command(KESTREL_PATH, dir));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    auto lines = s.Lines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[0].substr(0, 46), "  File  Options  Add  Edit  Operations  Window");
    EXPECT_NE(lines[12].find("░░░░░░░░░░"), std::string::npos);
    EXPECT_NE(lines[24].find("F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order"),
              std::string::npos);

    // File|About.
    s.SendKeys({"M-f"});
    ASSERT_TRUE(s.WaitForText("About")) << s.Capture();
    s.SendKeys({"b"});
    ASSERT_TRUE(s.WaitForRowText(8, "KESTREL Version 1.3")) << s.Capture();
    EXPECT_EQ(s.ColumnOf(8, "KESTREL Version 1.3"), 28);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("KESTREL Version 1.3")) << s.Capture();

    // F1 finds the help file beside the program and opens the general topic.
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("KESTREL, the dialog designer")) << s.Capture();
    EXPECT_TRUE(s.WaitForText(" Help "));
    EXPECT_EQ(s.Capture().find("Could not open help file."), std::string::npos);
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("KESTREL, the dialog designer")) << s.Capture();

    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

TEST_F(KestrelE2E, WithoutAHelpFileEveryF1SaysSo) {
    // A copy of the program without its help file, on a PATH without one.
    fs::copy_file(KESTREL_PATH, dir + "/kestrel");
    fs::permissions(dir + "/kestrel", fs::perms::owner_all);
    TmuxSession s({"sh", "-c",
                   "cd \"$1\" && PATH=/nonexistent \"$0\"; echo \"exit status $?\"; sleep 60",
                   dir + "/kestrel", dir});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    for (int i = 0; i < 2; ++i) {
        s.SendKeys({"F1"});
        ASSERT_TRUE(s.WaitForText("Could not open help file.")) << "press " << i << "\n"
                                                                << s.Capture();
        s.SendKeys({"Enter"});
        ASSERT_TRUE(s.WaitForTextGone("Could not open help file.")) << s.Capture();
    }
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

TEST_F(KestrelE2E, DosShellHandsTheTerminalOverAndTakesItBack) {
    TmuxSession s({"sh", "-c",
                   "cd \"$1\" && COMSPEC=/bin/sh \"$0\"; echo \"exit status $?\"; sleep 60",
                   KESTREL_PATH, dir});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    s.SendKeys({"M-f"});
    ASSERT_TRUE(s.WaitForText("Dos")) << s.Capture();
    s.SendKeys({"d"});
    ASSERT_TRUE(s.WaitForText("Type EXIT to return...")) << s.Capture();
    EXPECT_TRUE(s.WaitForTextGone("Sketchpad")) << "the shell has the terminal";
    s.SendText("echo shell-$((6*7))");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("shell-42")) << s.Capture();
    s.SendText("exit");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    EXPECT_NE(s.Lines()[24].find("F1 Help"), std::string::npos);
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

constexpr char kStatusKeys[] = "F1 Help  Alt-X Exit  F7 Edit selected  F9 Try  F8 Change Order";

TEST_F(KestrelE2E, At80x24TheStatusLineIsOnTheLastRowAndPastedLinesPressNoButton) {
    TmuxSession s(Command(KESTREL_PATH, dir), 80, 24);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(23, kStatusKeys)) << s.Capture();
    EXPECT_NE(s.Lines()[1].find(" Sketchpad "), std::string::npos) << s.Capture();

    // Edit|Dialog title, then two lines pasted into the title.
    s.SendKeys({"M-e"});
    ASSERT_TRUE(s.WaitForText("Dialog Title")) << s.Capture();
    s.SendKeys({"t"});
    ASSERT_TRUE(s.WaitForText("Dialog Heading")) << s.Capture();
    s.Paste("Line one\nLine two");
    ASSERT_TRUE(s.WaitForText("Line one Line two")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("Dialog Heading")) << "the line break pressed Ok";
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Dialog Heading")) << s.Capture();
    EXPECT_TRUE(s.WaitForRowText(1, " Line one Line two ")) << s.Capture();

    // The new title is an unsaved change: Alt-X asks, No ends the program.
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("Save changes?")) << s.Capture();
    s.SendKeys({"n"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

TEST_F(KestrelE2E, At120x40AClickBelowTheScreenChangesNothing) {
    TmuxSession s(Command(KESTREL_PATH, dir), 120, 40);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(24, kStatusKeys)) << s.Capture();
    const std::string before = s.Capture();
    // Below "F9 Try" of the status line, right of the dialog's title.
    const int tryColumn = s.ColumnOf(24, "F9 Try");
    ASSERT_GE(tryColumn, 0);
    s.Click(tryColumn + 1, 25);
    s.Click(tryColumn + 1, 39);
    s.Click(100, 1);
    s.MousePress(100, 30);
    s.MouseDrag(40, 1);
    s.MouseRelease(40, 1);
    // Alt-F comes after the clicks: once its menu shows, they were handled.
    s.SendKeys({"M-f"});
    ASSERT_TRUE(s.WaitForText("About")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForTextGone("About")) << s.Capture();
    EXPECT_EQ(s.Capture(), before);

    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

struct TermSetting {
    const char* name;
    std::vector<std::string> env;  // arguments of env(1)
    const char* message;
};

class KestrelTerm : public ::testing::TestWithParam<TermSetting> {};

TEST_P(KestrelTerm, ATerminalThatCannotShowTheScreenIsRefused) {
    // On a real terminal (tmux), so that only TERM is wrong.
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), GetParam().env.begin(), GetParam().env.end());
    argv.insert(argv.end(),
                {"sh", "-c", "\"$0\" 2>&1; echo \"exit status $?\"; sleep 60", KESTREL_PATH});
    TmuxSession s(argv);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("exit status 1")) << s.Capture();
    auto lines = s.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("kestrel: ") + GetParam().message +
                            ": this terminal cannot show a full-screen program");
    EXPECT_EQ(lines[1], "exit status 1");
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    EXPECT_EQ(s.Format("#{mouse_sgr_flag}"), "0");
}

INSTANTIATE_TEST_SUITE_P(Settings, KestrelTerm,
                         ::testing::Values(TermSetting{"unset", {"-u", "TERM"}, "TERM is not set"},
                                           TermSetting{"empty", {"TERM="}, "TERM is empty"},
                                           TermSetting{"dumb", {"TERM=dumb"}, "TERM is dumb"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Erase to end of line and the short cursor moves in a real terminal: under
// TERM=linux, whose entry has bce, the pane shows what it shows under tmux's
// own entry, which has neither bce nor REP (every cell sent), colours
// included. So it does under TERM=xterm-256color, whose entry has REP too:
// inside tmux, which repeats only ASCII characters, REP is not used.
TEST_F(KestrelE2E, ErasedLineEndsShowTheSameScreenAsEveryCellSent) {
    std::vector<std::string> captures[3];
    const char* terms[3] = {"screen", "linux", "xterm-256color"};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> command = {"env", std::string("TERM=") + terms[i]};
        for (const auto& arg : Command(KESTREL_PATH, dir)) command.push_back(arg);
        TmuxSession s(command);
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
        captures[i].push_back(s.Capture(true));
        s.SendKeys({"M-f"});
        ASSERT_TRUE(s.WaitForText("About")) << s.Capture();
        captures[i].push_back(s.Capture(true));
        s.SendKeys({"Escape"});
        ASSERT_TRUE(s.WaitForTextGone("About")) << s.Capture();
        captures[i].push_back(s.Capture(true));
    }
    ASSERT_EQ(captures[0].size(), 3u);
    for (int i = 1; i < 3; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(captures[0][k], captures[i][k]) << terms[i] << ", capture " << k;
}

}  // namespace
