// A program of the user's own from the installed package: cmake --install
// into a temporary prefix; own_program/ configured against that prefix
// alone, with two designs (every kind with classes and a command of its own;
// non-ASCII texts) and its own help-context header; run in tmux. Each dialog
// draws cell for cell what the installed kestrelc shows of the designer's Try
// of the same design, and the records come back filled, each as large as
// its dialog's DataSize().
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using kf::e2e::Cells;
using kf::e2e::RunProgram;
using kf::e2e::RunRequest;
using kf::e2e::RunResult;
using kf::e2e::TmuxSession;

constexpr int kBuildTimeoutMs = 300000;

int Width(const std::string& row) {
    int n = 0;
    for (char ch : row) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

RunResult RunTool(const std::vector<std::string>& argv, int timeoutMs = kBuildTimeoutMs) {
    RunRequest request;
    request.argv = argv;
    request.timeoutMs = timeoutMs;
    return RunProgram(request);
}

// A rectangle of the dialog, in its own cells, that the comparison leaves out.
struct TArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int col, int row) const {
        return col >= x && col < x + width && row >= y && row < y + height;
    }
};

// The dialog at the desktop's top-left corner (screen row 1) against the
// rows `kestrelc show` printed, cell by cell outside `skip`.
void ExpectDrawnAsShown(const TmuxSession& s, const std::vector<std::string>& shown,
                        const TArea& skip = {}) {
    // Drawn to its last row first: a frame reaches the pane in pieces.
    const std::string& last = shown.back();
    ASSERT_TRUE(s.WaitForRow(int(shown.size()), [&](const std::string& row) {
        return Cells(row, 0, Width(last)) == last;
    })) << s.Capture();
    const std::vector<std::string> screen = s.Lines();
    ASSERT_GE(screen.size(), shown.size() + 1) << s.Capture();
    for (size_t r = 0; r < shown.size(); ++r) {
        const std::string& row = screen[r + 1];
        for (int c = 0; c < Width(shown[r]); ++c) {
            if (skip.Holds(c, int(r)))
                continue;
            ASSERT_EQ(Cells(row, c, 1), Cells(shown[r], c, 1))
                << "dialog cell (" << c << "," << r << ")\n"
                << s.Capture();
        }
    }
}

class OwnProgram : public ::testing::Test {
protected:
    OwnProgram()
        : prefix(dir.File("prefix")), project(dir.File("own_program")), build(project + "/build") {}

    std::vector<std::string> Shown(const std::string& design) {
        const RunResult shown = RunTool({prefix + "/bin/kestrelc", "show", project + "/" + design});
        EXPECT_EQ(shown.status, 0) << shown.err;
        return SplitLines(shown.out);
    }

    TempDir dir;
    std::string prefix, project, build;
};

TEST_F(OwnProgram, BuiltFromTheInstalledPackageRunsTwoDesignedDialogs) {
    const RunResult installed = RunTool({KF_CMAKE, "--install", KF_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    // Only the project's own files, away from the repository.
    fs::copy(KF_OWN_PROGRAM, project, fs::copy_options::recursive);

    const RunResult configured =
        RunTool({KF_CMAKE, "-S", project, "-B", build, "-DCMAKE_PREFIX_PATH=" + prefix,
                 std::string("-DCMAKE_CXX_COMPILER=") + KF_CXX});
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const RunResult built = RunTool({KF_CMAKE, "--build", build, "-j4"});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_EQ(built.out.find("warning"), std::string::npos) << built.out;

    const std::vector<std::string> kinds = Shown("kinds.DLG");
    const std::vector<std::string> greeting = Shown("greeting.DLG");
    ASSERT_EQ(kinds.size(), 19u);
    ASSERT_EQ(greeting.size(), 13u);

    TmuxSession s({build + "/own_program"});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Every kind ")) << s.Capture();
    ASSERT_TRUE(s.WaitForText("Riga")) << s.Capture();
    // The list box (3,10)-(23,15) holds the program's cities where the
    // designer shows filler words; every other cell is the designer's.
    const TArea list{3, 10, 20, 5};
    ExpectDrawnAsShown(s, kinds, list);
    const std::vector<std::string> screen = s.Lines();
    const char* sorted[] = {"Bern", "Lisbon", "Oslo", "Prague", "Riga"};
    for (int i = 0; i < 5; ++i) {
        const std::string item = Cells(screen[size_t(i) + 11], 4, 19);
        EXPECT_EQ(item.substr(0, item.find(' ')), sorted[i]) << s.Capture();
    }

    // Typed into the city line, Red unticked, Enter on the default OK.
    s.SendText("Zürich");
    s.SendKeys({"Tab", "Space", "Enter"});
    ASSERT_TRUE(s.WaitForRowText(1, " Grüße ½ ░ ")) << s.Capture();
    ExpectDrawnAsShown(s, greeting);

    s.SendText("Jürgen");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("sizeof(dataRec) 23")) << s.Capture();
    const std::string report = s.CaptureWithHistory();
    for (const char* line :
         {"kinds ended with OK", "  City \"Zürich\"", "  Colours 4", "  Size 1",
          "  sizeof(dataRec) 51, DataSize() 51", "greeting ended with OK", "  Name \"Jürgen\"",
          "  Extras 2", "  sizeof(dataRec) 23, DataSize() 23"})
        EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                            << report;
}

}  // namespace
