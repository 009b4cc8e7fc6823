// The shared pieces of generated code, the source-file state they write to,
// the default field names and the size helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "kestrel/code_pieces.h"
#include "kestrel/field_names.h"
#include "kestrel/prop_fields.h"
#include "kestrel/source_file.h"
#include "kf/test_files.h"

namespace {

std::string Captured(const std::function<void()>& write) {
    SourceFile.CaptureInMemory();
    write();
    std::string out = SourceFile.Captured;
    EXPECT_TRUE(SourceFile.Close());
    return out;
}

TEST(CodePieces, BoundsPieceHasNoBlanksAndClosesOnlyTheRect) {
    EXPECT_EQ(Captured([] { WriteBounds({3, 5}, {10, 2}); }), "(TRect(3,5,13,7)");
    EXPECT_EQ(Captured([] { WriteBounds({-2, 0}, {1, 1}); }), "(TRect(-2,0,-1,1)");
    EXPECT_EQ(Captured([] { WriteBounds({50, 5}, {0, 1}); }), "(TRect(50,5,50,6)");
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
        EXPECT_EQ(Captured([&] { WriteHelpCtx(c.name); }), c.written) << '"' << c.name << '"';
}

TEST(CodePieces, InsertLineEndsTheBlockWithABlankLine) {
    EXPECT_EQ(Captured([] { WriteInsert(); }), "dlg->insert(control);\r\n\r\n");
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
    FieldCounter = 0;
    EXPECT_EQ(NextFieldName(), "Field1");
    EXPECT_EQ(NextFieldName(), "Field2");
    FieldCounter = 9;
    EXPECT_EQ(NextFieldName(), "Field10");
    // The source writer sets it back to 0: the names start again.
    FieldCounter = 0;
    EXPECT_EQ(NextFieldName(), "Field1");
    FieldCounter = 0;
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
    ASSERT_TRUE(SourceFile.Create(path));
    SourceFile.Write("a\xB0");
    SourceFile.WriteLine("\"b\"");
    EXPECT_TRUE(SourceFile.Close());
    EXPECT_EQ(kf::test::ReadFile(path), "a\xE2\x96\x91\"b\"\r\n");
    std::remove(path.c_str());
}

TEST(SourceFileState, AFailedWriteIsReportedByCloseAndEndsNothing) {
    ASSERT_TRUE(SourceFile.Create("/dev/full"));
    // Enough to get past the stream's buffer.
    for (int i = 0; i < 2000; ++i) SourceFile.WriteLine("dlg->insert(control);");
    EXPECT_FALSE(SourceFile.Close());
    // Writing while nothing is open is a failure too, not a crash.
    SourceFile.CaptureInMemory();
    SourceFile.Close();
    EXPECT_FALSE(SourceFile.Failed());
    SourceFile.Write("x");
    EXPECT_TRUE(SourceFile.Failed());
    EXPECT_FALSE(SourceFile.Close());
    EXPECT_FALSE(SourceFile.Create("/nonexistent-dir/x.src"));
    SourceFile.Close();
}

}  // namespace
