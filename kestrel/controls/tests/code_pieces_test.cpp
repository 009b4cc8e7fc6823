// The shared pieces of generated code, the source-file state they write to,
// the default field names and the size helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "kestrel/code_pieces.h"
#include "kestrel/design_state.h"
#include "kestrel/prop_fields.h"
#include "kestrel/source_file.h"
#include "kf/test_files.h"

namespace {

// The design state the field names count in, for the whole test program.
class DesignStateEnvironment : public ::testing::Environment {
public:
    void SetUp() override { state = std::make_unique<TDesignState>(); }
    void TearDown() override { state.reset(); }
    std::unique_ptr<TDesignState> state;
};
const auto* const designStateEnvironment =
    ::testing::AddGlobalTestEnvironment(new DesignStateEnvironment);

std::string Captured(const std::function<void(TSourceFile&)>& write) {
    TSourceFile out;
    out.CaptureInMemory();
    write(out);
    EXPECT_TRUE(out.Close());
    return out.Captured;
}

TEST(CodePieces, BoundsPieceHasNoBlanksAndClosesOnlyTheRect) {
    EXPECT_EQ(Captured([](TSourceFile& out) {
                  WriteBounds(out, {3, 5}, {10, 2});
              }),
              "(TRect(3,5,13,7)");
    EXPECT_EQ(Captured([](TSourceFile& out) {
                  WriteBounds(out, {-2, 0}, {1, 1});
              }),
              "(TRect(-2,0,-1,1)");
    EXPECT_EQ(Captured([](TSourceFile& out) {
                  WriteBounds(out, {50, 5}, {0, 1});
              }),
              "(TRect(50,5,50,6)");
}

TEST(CodePieces, QuotedLiteralsEscapeOnlyWhatWouldNotCompile) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view typed;
        std::string_view written;
    } cases[] = {
        {"Sketchpad", "\"Sketchpad\""},
        {"", "\"\""},
        {"~O~k", "\"~O~k\""},
        {"Say \"hi\"", "\"Say \\\"hi\\\"\""},
        {"already \\\" escaped", "\"already \\\" escaped\""},
        {"C:\\", "\"C:\\\\\""},                // a lone backslash at the end
        {"two\\\\", "\"two\\\\\""},            // an escaped backslash at the end stays
        {"three\\\\\\", "\"three\\\\\\\\\""},  // an escaped one and a lone one
        {"\\\\\"", "\"\\\\\\\"\""},            // escaped backslash, then a bare quote
        {"line\\nnext \\003", "\"line\\nnext \\003\""},
        {"\"", "\"\\\"\""},
        // The user's escapes as a compiler reads them: the longest run of
        // digits, kept while it is a character.
        {"\\a\\b\\f\\r\\t\\v\\'\\?", "\"\\a\\b\\f\\r\\t\\v\\'\\?\""},
        {"\\x41 \\x0041 \\xfF", "\"\\x41 \\x0041 \\xfF\""},
        {"\\377 \\1234 \\0", "\"\\377 \\1234 \\0\""},
        {"\\u00e9 \\U0001F600 \\u0007", "\"\\u00e9 \\U0001F600 \\u0007\""},
        // Backslashes that start no escape stand for themselves.
        {"\\x", "\"\\\\x\""},
        {"\\xg1", "\"\\\\xg1\""},
        {"\\x41BC", "\"\\\\x41BC\""},  // beyond FFh
        {"\\x100", "\"\\\\x100\""},
        {"\\400", "\"\\\\400\""},
        {"\\u12", "\"\\\\u12\""},
        {"\\U0001F60", "\"\\\\U0001F60\""},
        {"\\ud800", "\"\\\\ud800\""},  // a surrogate
        {"\\U00110000", "\"\\\\U00110000\""},
        {"\\q \\ \\8 \\e", "\"\\\\q \\\\ \\\\8 \\\\e\""},
        {"C:\\dir\\name", "\"C:\\\\dir\\name\""},  // \d has no escape, \n has one
        // Control bytes from a design file written as octal escapes.
        {"a\nb\tc\x7F"sv, "\"a\\012b\\011c\\177\""sv},
        {"x\0y"sv, "\"x\\000y\""sv},
        {"\\\n1"sv, "\"\\\\\\0121\""sv},  // the backslash before it stands for itself
        {"\x01"
         "7"sv,
         "\"\\0017\""sv},  // the digit after it stays a character of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(Captured([&](TSourceFile& out) { WriteQuoted(out, c.typed); }), c.written)
            << c.typed;
}

TEST(CodePieces, HelpContextLineIsLeftOutOnlyForExactlyHcNoContext) {
    struct Case {
        const char* name;
        const char* written;
    } cases[] = {
        {"hcNoContext", ""},
        {"hcnoContext", "control->helpCtx = hcnoContext;\r\n"},
        {"hcNoContexT", "control->helpCtx = hcNoContexT;\r\n"},
        {"hcNoContext ", "control->helpCtx = hcNoContext ;\r\n"},
        {"hcDragging", "control->helpCtx = hcDragging;\r\n"},
        {"", "control->helpCtx = ;\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Captured([&](TSourceFile& out) { WriteHelpCtx(out, c.name); }), c.written)
            << '"' << c.name << '"';
}

TEST(CodePieces, InsertLineEndsTheBlockWithABlankLine) {
    EXPECT_EQ(Captured([](TSourceFile& out) { WriteInsert(out); }),
              "dlg->insert(control);\r\n\r\n");
}

TEST(CodePieces, TildeFreeLengthAndRowsFor) {
    EXPECT_EQ(TildeFreeLength("~Name~"), 4);
    EXPECT_EQ(TildeFreeLength("~~~"), 0);
    EXPECT_EQ(TildeFreeLength("a~b~c~"), 3);
    EXPECT_EQ(TildeFreeLength(""), 0);
    struct Case {
        int count, columns, rows;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {5, 2, 3}, {6, 2, 3}, {7, 3, 3}, {16, 16, 1}, {3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RowsFor(c.count, c.columns), c.rows) << c.count << " / " << c.columns;
}

TEST(FieldNames, CountUpFromTheCounterWithoutLeadingZeros) {
    Design().ResetFieldNames();
    EXPECT_EQ(NextFieldName(), "Field1");
    EXPECT_EQ(NextFieldName(), "Field2");
    for (int i = 3; i <= 9; ++i) NextFieldName();
    EXPECT_EQ(NextFieldName(), "Field10");
    // The source writer sets it back to 0: the names start again.
    Design().ResetFieldNames();
    EXPECT_EQ(NextFieldName(), "Field1");
    Design().ResetFieldNames();
}

TEST(PropFields, ShortNamesAreALengthByteAndTwentyFourCharacters) {
    TShortName n;
    std::memset(&n, 0xAA, sizeof n);
    n.Set("TStaticText");
    EXPECT_EQ(n.Len, 11);
    EXPECT_EQ(n.Get(), "TStaticText");
    EXPECT_EQ(n.Chars[11], 0) << "the rest is written as zeros";
    n.Set(std::string(30, 'x'));
    EXPECT_EQ(n.Len, 24);
    n.Len = 200;  // damaged: read as the capacity
    EXPECT_EQ(n.Get().size(), 24u);
    EXPECT_EQ(Low16(70000), int16_t(70000 - 65536));
    EXPECT_EQ(Low16(-1), -1);
}

TEST(SourceFileState, WritesCodePage437AsUtf8AndKeepsLineEnds) {
    std::string path = ::testing::TempDir() + "source_file_test.src";
    TSourceFile file;
    ASSERT_TRUE(file.Create(path));
    file.Write("a\xB0");
    file.WriteLine("\"b\"");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(kf::test::ReadFile(path), "a\xE2\x96\x91\"b\"\r\n");
    std::remove(path.c_str());
}

TEST(SourceFileState, ABytePast7FhIsConvertedWhereverItStands) {
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t at = 0; at < length; ++at) {
            std::string piece(length, 'x');
            piece[at] = '\xB0';
            const std::string expected =
                piece.substr(0, at) + "\xE2\x96\x91" + piece.substr(at + 1);
            EXPECT_EQ(Captured([&](TSourceFile& out) { out.Write(piece); }), expected)
                << length << " bytes, the one past 7Fh at " << at;
        }
    }
}

TEST(SourceFileState, AFailedWriteIsReportedByCloseAndEndsNothing) {
    TSourceFile file;
    ASSERT_TRUE(file.Create("/dev/full"));
    // Enough to get past the stream's buffer.
    for (int i = 0; i < 2000; ++i) file.WriteLine("dlg->insert(control);");
    EXPECT_FALSE(file.Close());
    // Writing while nothing is open is a failure too, not a crash.
    file.CaptureInMemory();
    file.Close();
    EXPECT_FALSE(file.Failed());
    file.Write("x");
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Create("/nonexistent-dir/x.src"));
    file.Close();
}

}  // namespace
