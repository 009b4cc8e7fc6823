/*
 * Runs the help compiler on sample files and on short literals, and checks both what it produces
 * and what it refuses. The sample source is compared byte for byte with a stored help file, then
 * loaded through THelpFile and examined as topics, so the bytes and their meaning are both pinned.
 * Two helpers flatten a topic into strings and pairs that can be compared whole. The error tests
 * compare either the full list of diagnostics or a fragment of the formatted text.
 */
#include "help_source.h"


#include <gtest/gtest.h>

#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "kf/test_files.h"

namespace {

using kf::test::ReadFile;

using Strings = std::vector<std::string>;

Strings Lines(const THelpTopic& t, int width) {
    Strings lines;
    // The line count depends on the width, so NumLines and GetLine must be given the same one.
    for (int i = 0; i < t.NumLines(width); ++i) {
        lines.push_back(t.GetLine(i, width));
    }
    return lines;
}

// The text of each cross reference with its target.
std::vector<std::pair<std::string, uint16_t>> Refs(const THelpTopic& t) {
    std::vector<std::pair<std::string, uint16_t>> refs;
    for (const TCrossRef& r : t.CrossRefs()) {
        // Offset and Length index the unwrapped Text(), so the result does not depend on a window
        // width; an Offset past the end makes substr throw and fails the test.
        refs.emplace_back(t.Text().substr(r.Offset, r.Length), r.Ref);
    }
    return refs;
}

TEST(HelpCompiler, SampleMatchesTheGoldenFile) {
    std::string bytes;
    std::vector<HelpDiagnostic> errors;
    ASSERT_TRUE(CompileHelpSource(ReadFile(HELPC_DATA "/sample.txt"), bytes, errors))
        << (errors.empty() ? "" : errors[0].Message);
    // One differing byte fails this, so a deliberate change of the output needs a new sample.hlp.
    EXPECT_EQ(bytes, ReadFile(HELPC_DATA "/sample.hlp"));
}

TEST(HelpCompiler, SampleReadsBackAsWritten) {
    std::string bytes;
    std::vector<HelpDiagnostic> errors;
    ASSERT_TRUE(CompileHelpSource(ReadFile(HELPC_DATA "/sample.txt"), bytes, errors));
    THelpFile file(new TMemoryStream(bytes.data(), bytes.size()));
    ASSERT_EQ(file.Stream->Status, stOk);
    EXPECT_EQ(file.Contexts(), (std::vector<uint16_t>{1, 2, 1010}));

    const auto index = file.GetTopic(1);
    // "Choose Save" would fit in 40 columns, but a cross reference is not broken.
    EXPECT_EQ(
        Lines(*index, 40),
        (Strings{"Welcome to the sample help. Choose", "Save As to keep your work under a new",
                 "name, or read about the keys.", "",
                 "  Indented lines stay as written:", "    one   two", "  Braces: { and }."}));
    EXPECT_EQ(Refs(*index),
              (std::vector<std::pair<std::string, uint16_t>>{{"Save As", 1010}, {"the keys", 2}}));
    // Seven lines come from three paragraphs, so the indented lines cannot be a paragraph each.
    ASSERT_EQ(index->Paragraphs().size(), 3u);
    EXPECT_TRUE(index->Paragraphs()[0].Wrap);
    EXPECT_FALSE(index->Paragraphs()[2].Wrap);

    const auto saveAs = file.GetTopic(1010);
    EXPECT_EQ(saveAs->GetLine(0, 200),
              "Save As asks for a file name (caf\x82) and goes back to the index.");
    EXPECT_EQ(Refs(*saveAs), (std::vector<std::pair<std::string, uint16_t>>{{"index", 1}}));

    const auto keys = file.GetTopic(2);
    // Each line is 12 characters, yet none is broken at width 10: lines shown as written ignore
    // the width.
    EXPECT_EQ(Lines(*keys, 10), (Strings{"  F1    Help", "  F2    Save", "  Alt-X Exit"}));
    EXPECT_EQ(Refs(*keys), (std::vector<std::pair<std::string, uint16_t>>{{"Alt-X", 1}}));
}

TEST(HelpCompiler, ReportsEveryErrorWithItsLine) {
    const CompiledHelp c = ParseHelpSource(ReadFile(HELPC_DATA "/errors.txt"));
    std::vector<std::pair<int, std::string>> got;
    for (const HelpDiagnostic& d : c.Errors) {
        got.emplace_back(d.Line, d.Message);
    }
    const std::vector<std::pair<int, std::string>> want = {
        {4, "duplicate topic name 'hcOne' (first at line 2)"},
        {5, "duplicate context number 1 (also topic 'hcOne')"},
        {6, "'}' without '{' (write }} for a brace)"},
        {7, "undefined topic 'hcNowhere'"},
        {8, "unterminated cross reference: write {text:topic} on one line"},
        {9, "cross reference without a target: write {text:topic}"},
        {10, "a topic line is written .topic Name=Number"},
        {11, "context number 70000 is out of range (0 to 65535)"},
        {12, "character U+263A has no code page 437 form"},
    };
    EXPECT_EQ(got, want);
}

TEST(HelpCompiler, SmallErrorCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ": error: no topic in the source"},
        {"stray\n.topic a=1\n", "f:1: error: text before the first topic line"},
        {".topic a=1\n{:a}\n", "f:2: error: the text of a cross reference has 1 to 255"},
        {".topic a=1\n{x:1a}\n", "f:2: error: '1a' is not a topic name"},
        {".topic a=1\n{x:b}\n.topic b=1\n", "f:3: error: duplicate context number 1"},
    };
    for (const auto& [source, message] : cases) {
        std::string bytes;
        std::vector<HelpDiagnostic> errors;
        EXPECT_FALSE(CompileHelpSource(source, bytes, errors)) << source;
        std::string all;
        for (const HelpDiagnostic& d : errors) {
            all += FormatDiagnostic("f", d) + "\n";
        }
        // Only a fragment is sought in the joined messages, so further errors beside the expected
        // one do not fail a case.
        EXPECT_NE(all.find(message), std::string::npos) << all;
    }
}

TEST(HelpCompiler, BlankLinesAndCrLf) {
    // The blank lines after the topic line and at the end vanish, while the two between the
    // paragraphs stay as two empty lines.
    const CompiledHelp c = ParseHelpSource(".topic a=7\r\n\r\nOne\r\ntwo.\r\n\r\n\r\n  x\r\n\r\n");
    ASSERT_TRUE(c.Errors.empty());
    EXPECT_EQ(Lines(c.Topics.at(7), 80), (Strings{"One two.", "", "", "  x"}));
    EXPECT_EQ(c.Names.at("a"), 7);
}

}  // namespace
