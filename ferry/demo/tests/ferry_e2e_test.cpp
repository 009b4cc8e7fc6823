// Runs the built ferry program as a user would, with its standard input from a
// pipe, and compares what it writes with golden files in code page 866.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ferry_run.h"
#include "kf/test_files.h"
#include "machine/codepage866.h"
#include "machine/temp_directory.h"

namespace {

namespace fs = std::filesystem;

using ferry_test::KnownScreen;
using ferry_test::ProgramRun;
using ferry_test::RunFerry;
using kf::test::ReadFile;

// The tests compare raw bytes, so the carriage returns and code page 866 text in a golden file
// must stay exactly as the program writes them.
std::string Golden(const std::string& name) {
    return ReadFile(fs::path(FERRY_GOLDEN_DIR) / name);
}

// One run of the program: the environment entries it gets and the golden file its output must
// equal. Two cases may share a golden file, as default_machine and a20_already_on do, which
// asserts that the setting makes no visible difference.
struct GoldenCase {
    const char* name;
    std::vector<std::string> settings;
    const char* golden;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase; failures then show the case name.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class FerryGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(FerryGolden, OutputInCodepage866MatchesByteForByte) {
    const GoldenCase& c = GetParam();
    machine::TempDirectory dir;
    std::vector<std::string> env = c.settings;
    // RunFerry replaces the whole environment, so this entry must be added to each case; nothing
    // is inherited from the shell running the tests.
    env.push_back("FERRY_CODEPAGE=866");
    ProgramRun run = RunFerry(dir.path(), env);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    const std::string golden = Golden(c.golden);
    // An empty golden would match a run that printed nothing, so it stops the test before the
    // comparison.
    ASSERT_FALSE(golden.empty()) << c.golden;
    EXPECT_EQ(run.out, golden);
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the swap file is left behind";
}

// With 1 KB of XMS the 2 KB request cannot fit, which forces the swap file. 40000 lies above
// 32767: printed as a signed 16-bit number it would read -25536. The case names become test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Machines, FerryGolden,
    ::testing::Values(GoldenCase{"default_machine", {}, "default.cp866"},
                      GoldenCase{"swap_file_fallback", {"FERRY_XMS_KB=1"}, "swap_fallback.cp866"},
                      GoldenCase{"no_driver", {"FERRY_XMS=0"}, "no_driver.cp866"},
                      GoldenCase{"no_handles", {"FERRY_XMS_HANDLES=0"}, "no_handles.cp866"},
                      GoldenCase{"dos_version_fails", {"FERRY_DOS_FAIL=1"}, "dos_fail.cp866"},
                      GoldenCase{"a20_already_on", {"FERRY_A20=1"}, "default.cp866"},
                      GoldenCase{
                          "large_memory_unsigned", {"FERRY_XMS_KB=40000"}, "large_memory.cp866"}),
    [](const ::testing::TestParamInfo<GoldenCase>& p) { return std::string(p.param.name); });

TEST(Ferry, ASwapFileThatCannotBeMadeStopsTheLibraryOpen) {
    machine::TempDirectory dir;
    // A directory occupies the swap file's name, so no file can be created there. The exit code is
    // still 0, because a failed open is only reported in the text.
    fs::create_directory(dir.path() / "(▒▒)(╫╫).&&&");
    ProgramRun run = RunFerry(dir.path(), {"FERRY_CODEPAGE=866"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, Golden("open_failed.cp866"));
    // Clean-up must not take away something the program did not make.
    EXPECT_TRUE(fs::is_directory(dir.path() / "(▒▒)(╫╫).&&&"));
}

TEST(Ferry, ASwapFileLeftByAnEarlierRunIsReusedAndRemoved) {
    machine::TempDirectory dir;
    // The old contents are longer than the 2 KB block and must not show: the output has to equal
    // that of the dos_version_fails case, which starts in an empty directory.
    std::ofstream(dir.path() / "(▒▒)(╫╫).&&&", std::ios::binary) << std::string(5000, '\x4D');
    ProgramRun run = RunFerry(dir.path(), {"FERRY_CODEPAGE=866", "FERRY_DOS_FAIL=1"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, Golden("dos_fail.cp866"));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Ferry, WithoutTheCodepageSettingOutputIsUtf8) {
    machine::TempDirectory dir;
    ProgramRun run = RunFerry(dir.path(), {});
    EXPECT_EQ(run.exit_code, 0);
    // Host text: the same messages in UTF-8, with LF line ends.
    std::string expected = machine::cp866::ToUtf8(Golden("default.cp866"));
    // Erasing one character at the match drops the CR and keeps the LF; each pass shortens the
    // text, so the loop ends.
    for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    EXPECT_EQ(run.out, expected);
}

TEST(Ferry, AnyKeyContinuesIncludingAFunctionKeyAndEndOfInput) {
    // The first input is a five-byte function key sequence that must count as one key; the second
    // is immediate end of input. The byte count in the message (5, 0 or 1) tells which input
    // failed.
    for (const std::string input : {"\x1b[15~", "", "\n"}) {
        machine::TempDirectory dir;
        ProgramRun run = RunFerry(dir.path(), {"FERRY_CODEPAGE=866"}, input);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.out, Golden("default.cp866")) << "input of " << input.size() << " bytes";
    }
}

TEST(Ferry, TheLowerRowsOfTheScreenEndUpAtTheTop) {
    // The same move has to work through XMS and, with 1 KB, through the swap file.
    for (const char* memory : {"FERRY_XMS_KB=16384", "FERRY_XMS_KB=1"}) {
        machine::TempDirectory dir;
        machine::TempDirectory files;  // outside the program's directory
        const std::string screen = KnownScreen();
        std::ofstream(files.path() / "in.scr", std::ios::binary) << screen;
        ProgramRun run =
            RunFerry(dir.path(), {memory, "FERRY_SCREEN=" + (files.path() / "in.scr").string(),
                                  "FERRY_SCREEN_DUMP=" + (files.path() / "out.scr").string()});
        EXPECT_EQ(run.exit_code, 0) << memory;
        const std::string dump = ReadFile(files.path() / "out.scr");
        // Must stop here on a short dump, since substr throws when its start lies beyond the end.
        ASSERT_EQ(dump.size(), 4000u) << memory;
        // Rows 12 to 23 and 64 cells of row 24 now cover rows 0 to 11 and 64 cells of row 12.
        EXPECT_EQ(dump.substr(0, 2048), screen.substr(0x780, 2048)) << memory;
        // Row 12 holds 'A' + 12 = 'M' with colour 10h + 12 = 1Ch, a check that does not rely on
        // the 780h offset (12 rows of 160 bytes).
        EXPECT_EQ(dump.substr(0, 2), std::string("M\x1c")) << memory;
        // The copy ends at byte 2048, so everything after it, including most of the source rows,
        // keeps its old contents.
        EXPECT_EQ(dump.substr(2048), screen.substr(2048)) << memory;
        EXPECT_TRUE(fs::is_empty(dir.path())) << memory << ": the swap file is left behind";
    }
}

TEST(Ferry, WithoutADriverTheScreenStaysAsItWas) {
    machine::TempDirectory dir;
    machine::TempDirectory files;
    std::ofstream(files.path() / "in.scr", std::ios::binary) << KnownScreen();
    // The run ends at EMS_Open, before either transfer, yet the dump is still written and must
    // equal the input.
    ProgramRun run =
        RunFerry(dir.path(), {"FERRY_XMS=0", "FERRY_SCREEN=" + (files.path() / "in.scr").string(),
                              "FERRY_SCREEN_DUMP=" + (files.path() / "out.scr").string()});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(ReadFile(files.path() / "out.scr"), KnownScreen());
}

TEST(Ferry, BadSettingsEndWithOneLineNamingTheSettingAndCode2) {
    machine::TempDirectory dir;
    // Relative paths in the settings resolve against this directory, where the program is started;
    // nine bytes are too few for a screen.
    std::ofstream(dir.path() / "short.scr") << "too short";
    struct Case {
        std::string setting;
        std::string name;
    } cases[] = {{"FERRY_XMS=2", "FERRY_XMS"},
                 {"FERRY_XMS_KB=lots", "FERRY_XMS_KB"},
                 {"FERRY_XMS_HANDLES=1000", "FERRY_XMS_HANDLES"},
                 {"FERRY_A20=yes", "FERRY_A20"},
                 {"FERRY_DOS_FAIL=-1", "FERRY_DOS_FAIL"},
                 {"FERRY_CODEPAGE=1251", "FERRY_CODEPAGE"},
                 {"FERRY_SCREEN=short.scr", "FERRY_SCREEN"},
                 {"FERRY_SCREEN=missing.scr", "FERRY_SCREEN"},
                 {"FERRY_SCREEN_DUMP=no/such/dir/out.scr", "FERRY_SCREEN_DUMP"}};
    for (const auto& c : cases) {
        ProgramRun run = RunFerry(dir.path(), {c.setting});
        EXPECT_EQ(run.exit_code, 2) << c.setting;
        // Searching backwards from position 0 tests for a prefix only. The colon after the name
        // keeps FERRY_XMS from matching a message about FERRY_XMS_KB.
        EXPECT_EQ(run.err.rfind("ferry: " + c.name + ":", 0), 0u) << run.err;
        // For an empty string size() - 1 wraps to npos, which is also what find returns, so the
        // next check would pass without any message.
        ASSERT_FALSE(run.err.empty());
        // The first line feed is also the last character, hence exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
