// The words kestrelc takes and the usage errors it refuses before opening any
// file: each with exit status 2 and one line on standard error.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "kestrelc/command_line.h"

namespace {

// Help is expected even behind a command that does not exist: "frobnicate x --help" exits with 0,
// though "frobnicate" without it is a usage error.
TEST(CommandLine, HelpAndVersionWinWhereverTheyStand) {
    const std::vector<std::vector<std::string>> helps = {
        {"--help"}, {"-h"}, {"dump", "--help"}, {"frobnicate", "x", "--help"}};
    for (const auto& words : helps) {
        const TRun run = Kestrelc(words);
        EXPECT_EQ(run.Status, 0) << words[0];
        // Compared with UsageText() itself, so rewording the help needs no change here, whereas
        // the version string below is spelled out and has to be edited along with the program's.
        EXPECT_EQ(run.Out, UsageText());
        EXPECT_EQ(run.Err, "");
    }
    const TRun version = Kestrelc({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "kestrelc 1.3\n");
    // After "--" it is a design file's name like any other.
    EXPECT_EQ(Kestrelc({"dump", "--", "--help"}).Status, 2);
}

// The test creates none of the files it names, and each message is compared whole, so a command
// that tried to open a.dlg first would fail its case by reporting something else.
TEST(CommandLine, UsageErrorsExitWithTwoAndOneLine) {
    // The err texts leave out the "kestrelc: " prefix and the newline, which the loop adds. An
    // option known to another command is "takes no option" (dump --color), one known nowhere is
    // "unknown option" (check --bogus). "-o" and "--output" count as one option, and the repeat is
    // named as it was typed. "--help-header" takes a.dlg as its value, which leaves check without
    // a design.
    const struct {
        std::vector<std::string> words;
        std::string err;
    } cases[] = {
        {{}, "no command given (try kestrelc --help)"},
        {{"frobnicate", "a.dlg"}, "unknown command \"frobnicate\" (try kestrelc --help)"},
        {{"dump"}, "dump needs a design file"},
        {{"dump", "a.dlg", "b.dlg"}, "dump takes one design file, not \"b.dlg\" as well"},
        {{"dump", "--color", "a.dlg"}, "dump takes no option \"--color\""},
        {{"check", "--bogus", "a.dlg"}, "unknown option \"--bogus\""},
        {{"source", "a.dlg", "-o"}, "option \"-o\" needs a value"},
        {{"source", "--output=", "a.dlg"}, "option \"--output\" needs a value"},
        {{"source", "a.dlg", "-o", "x", "--output", "y"}, "option \"--output\" given twice"},
        {{"show", "--color=yes", "a.dlg"}, "option \"--color\" takes no value"},
        {{"show", "--svg", "--color", "a.dlg"}, "show takes --svg or --color, not both"},
        {{"show", "a.dlg", "-o", "a.txt"}, "show takes -o only with --svg"},
        {{"dump", "--svg", "a.dlg"}, "dump takes no option \"--svg\""},
        {{"resource", "a.dlg", "-o", "x.rez"}, "resource needs --key KEY"},
        {{"resource", "a.dlg", "--key", "K"}, "resource needs -o FILE"},
        {{"check", "--help-header", "a.dlg"}, "check needs a design file"},
        {{"dump", ""}, "the design file's name is empty"},
    };
    for (const auto& c : cases) {
        const TRun run = Kestrelc(c.words);
        EXPECT_EQ(run.Status, 2) << c.err;
        EXPECT_EQ(run.Err, "kestrelc: " + c.err + "\n");
        EXPECT_EQ(run.Out, "");
    }
}

// Calls ParseCommandLine directly, so neither in.dlg nor out.rez has to exist. The words start at
// the command, without the program's name.
TEST(CommandLine, OptionsStandBeforeOrAfterTheDesign) {
    const std::string_view words[] = {"resource", "--key=Main", "in.dlg", "-o", "out.rez"};
    const TCliParse p = ParseCommandLine(words);
    // An assertion that stops the test, since the request's fields are worth checking only when
    // parsing succeeded.
    ASSERT_EQ(p.Error, "");
    EXPECT_EQ(p.Request.Command, TCliCommand::Resource);
    EXPECT_EQ(p.Request.Design, "in.dlg");
    EXPECT_EQ(p.Request.Key, "Main");
    EXPECT_EQ(p.Request.Output, "out.rez");
    // The name starts with a dash, so only the "--" before it makes it a design rather than an
    // option.
    const std::string_view dashed[] = {"show", "--", "-odd.dlg"};
    EXPECT_EQ(ParseCommandLine(dashed).Request.Design, "-odd.dlg");
}

}  // namespace
