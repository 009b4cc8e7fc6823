// The help-context lines of a header file: the number conversion, the line
// rules, the list they fill, and the splitting of a file's bytes into lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrel/help_ctx_batch.h"
#include "kestrel/help_ctx_lines.h"
#include "kestrel/named_values.h"
#include "kestrel/text_lines.h"

namespace {

// A number may be decimal or, after "$", hexadecimal, with a sign before either form: "-$10" is
// -16. The whole text has to convert, so "12a" and "1 2" fail. Hexadecimal covers the full 32-bit
// pattern, which makes $FFFFFFFF -1, while $100000000 is one bit too wide; decimal stops at the
// int32_t limits, so 2147483648 fails.
TEST(HelpCtxLines, NumberConversion) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"1000", true, 1000},
        {"+7", true, 7},
        {"-1", true, -1},
        {"$10", true, 16},
        {"$ff", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"0x10", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"$1G", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 12345, so a conversion that reports success without storing a number
        // fails the comparison below. The value is not compared after a failed conversion; the 0
        // in those rows is a filler.
        int32_t value = 12345;
        EXPECT_EQ(ValInt32(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

// The first "=" divides name from number, and a ";" or "," has to end the number. A part only one
// character wide before trimming defines nothing: "X= 5;" and "hcOpen =5;" are refused, while "X =
// 5;" and "hcOpen = 5;" pass because the blank counts towards the width.
TEST(HelpCtxLines, WhatALineDefines) {
    struct Case {
        // A std::string, because the last row has a NUL inside its name: built with an explicit
        // length of 9, the line keeps the bytes after the NUL.
        std::string line;
        bool defines;
        uint16_t value;
        std::string name;
    } cases[] = {
        {"hcOpen = 1000,", true, 1000, "hcOpen"},
        {"hcSave = 1001;  // save", true, 1001, "hcSave"},
        {"const ushort hcOpen = 1000;", true, 1000, "const ushort hcOpen"},
        {"hcOpen =1000;", true, 1000, "hcOpen"},
        {"hcOpen =5;", false, 0, ""},
        {"hcOpen = 5;", true, 5, "hcOpen"},
        {"hcLast = 7", false, 0, ""},
        {"X= 5;", false, 0, ""},
        {"X = 5;", true, 5, "X"},
        {"hcA = $10;", true, 16, "hcA"},
        {"hcA = 0x10;", false, 0, ""},
        // The low 16 bits of the number.
        {"hcBig = 65536;", true, 0, "hcBig"},
        {"hcBig = 65537;", true, 1, "hcBig"},
        {"hcNeg = -1;", true, 65535, "hcNeg"},
        {"hcHex = $12345678;", true, 0x5678, "hcHex"},
        // A ";" anywhere counts before a ",".
        {"hcA = 1, // see b;", false, 0, ""},
        {"hcA = 12; b, c", true, 12, "hcA"},
        // Blanks and control characters trimmed from both parts.
        {"\thcTab\t=\t42\t;", true, 42, "hcTab"},
        {"  hcIndent = 3 ;", true, 3, "hcIndent"},
        // Only the first "=" divides.
        {"hcA = = 5;", false, 0, ""},
        {"hcA == 55;", false, 0, ""},
        {"  = 5;", false, 0, ""},
        {"\t\t= 55;", false, 0, ""},
        {"", false, 0, ""},
        {"=", false, 0, ""},
        {"no equals sign;", false, 0, ""},
        {"hcA = ;", false, 0, ""},
        {"hcA = 5 6;", false, 0, ""},
        {"hcA=  ;", false, 0, ""},
        {std::string("hc\0A = 5;", 9), true, 5, std::string("hc\0A", 4)},
    };
    for (const Case& c : cases) {
        std::optional<THelpCtxDefinition> def = ParseHelpCtxLine(c.line);
        // A wrong answer ends the test here, leaving the later rows unchecked; the row's text in
        // the message tells which one it was.
        ASSERT_EQ(def.has_value(), c.defines) << '"' << c.line << '"';
        if (def) {
            EXPECT_EQ(def->Name, c.name) << '"' << c.line << '"';
            EXPECT_EQ(def->Value, c.value) << '"' << c.line << '"';
        }
    }
}

// Reads the list by index, so comparing the result checks the order of the names as well as the
// names and values.
std::vector<std::pair<std::string, uint16_t>> Contents(TNoCaseCollection& names) {
    std::vector<std::pair<std::string, uint16_t>> items;
    for (int i = 0; i < names.Count(); ++i)
        items.emplace_back(names.ItemAt(i)->Name, names.ItemAt(i)->Value);
    return items;
}

// The defaults are in the list before the batch starts, so a line naming one in other letter case
// is skipped and its value, such as the 5 for HCNOCONTEXT, is dropped. Names added earlier through
// the same batch count as present too: HCOPEN = 2000 is refused before Finish has run.
TEST(HelpCtxLines, TheFirstValueOfANameWinsAndTheDefaultsStay) {
    std::unique_ptr<TNoCaseCollection> list = NewHelpCtxNames();
    TNoCaseCollection& names = *list;
    THelpCtxBatch batch(names);
    EXPECT_EQ(batch.Add("HCNOCONTEXT = 5;"), THelpCtxAdd::Skipped);
    EXPECT_EQ(batch.Add("hcdragging = 7;"), THelpCtxAdd::Skipped);
    EXPECT_EQ(batch.Add("hcOpen = 1000;"), THelpCtxAdd::Added);
    EXPECT_EQ(batch.Add("HCOPEN = 2000;"), THelpCtxAdd::Skipped);
    EXPECT_EQ(batch.Add("hcOpen = 3000;"), THelpCtxAdd::Skipped);
    EXPECT_EQ(batch.Add("A = 1;"), THelpCtxAdd::Added);
    EXPECT_EQ(batch.Add("B= 2;"), THelpCtxAdd::Skipped);
    EXPECT_EQ(batch.Add("garbage"), THelpCtxAdd::Skipped);
    // Finish comes before the list is read: the answers of Add are checked line by line above, the
    // contents only once the batch is complete.
    batch.Finish();
    using Items = std::vector<std::pair<std::string, uint16_t>>;
    EXPECT_EQ(Contents(names),
              (Items{{"A", 1}, {"hcDragging", 1}, {"hcNoContext", 0}, {"hcOpen", 1000}}));
}

// The list starts without the defaults, so the number of lines added has to equal
// MaxCollectionSize exactly.
TEST(HelpCtxLines, AFullListTakesNoMore) {
    TNoCaseCollection names(6, 25);
    THelpCtxBatch batch(names);
    THelpCtxAdd last = THelpCtxAdd::Added;
    int added = 0;
    // The names are all different, so the first answer other than Added should be ListFull. The
    // ten extra rounds let a batch that goes past the limit show up in the count, and still end
    // the loop.
    for (int i = 0; i < MaxCollectionSize + 10 && last == THelpCtxAdd::Added; ++i) {
        last = batch.Add("hc" + std::to_string(i) + " = 1;");
        if (last == THelpCtxAdd::Added)
            ++added;
    }
    EXPECT_EQ(last, THelpCtxAdd::ListFull);
    EXPECT_EQ(added, MaxCollectionSize);
    // The check for a present name comes before the check for room, so a duplicate is skipped even
    // when the list is full.
    EXPECT_EQ(batch.Add("hc0 = 2;"), THelpCtxAdd::Skipped) << "present, not full";
    batch.Finish();
    EXPECT_EQ(names.Count(), MaxCollectionSize);
    // A list that does not grow is full at its room.
    TNoCaseCollection fixed(3, 0);
    // With room for 3 and no growth, a and b go in, A repeats a and uses no room, c takes the
    // third place and d finds the list full.
    THelpCtxBatch small(fixed);
    const std::pair<const char*, THelpCtxAdd> lines[] = {{"a = 1;", THelpCtxAdd::Added},
                                                         {"b = 2;", THelpCtxAdd::Added},
                                                         {"A = 5;", THelpCtxAdd::Skipped},
                                                         {"c = 3;", THelpCtxAdd::Added},
                                                         {"d = 4;", THelpCtxAdd::ListFull}};
    for (const auto& [line, answer] : lines) EXPECT_EQ(small.Add(line), answer) << line;
    small.Finish();
    EXPECT_EQ(fixed.Count(), 3);
}

// The lines TTextLines hands on for the bytes, fed in pieces of `piece`
// bytes.
std::vector<std::string> Lines(const std::string& bytes, size_t piece) {
    std::vector<std::string> lines;
    // Each line is copied into a string of its own, so the result does not depend on how long the
    // view passed in stays valid.
    TTextLines splitter([&](std::string_view line) { lines.emplace_back(line); });
    for (size_t i = 0; i < bytes.size(); i += piece)
        splitter.Feed(std::string_view(bytes).substr(i, piece));
    // Feed cannot know that the bytes have ended, so Finish has to follow the last piece: for
    // "a\nb" the line "b" has no line end to complete it.
    splitter.Finish();
    return lines;
}

// A line keeps its first 255 characters, and the CR of a CR LF is not one of them. Text becomes
// code page 437, with one "?" for a character it lacks or a sequence cut short; the byte after the
// cut is read afresh, so C3 followed by "a" gives "?a".
TEST(TextLines, SplittingAndConversion) {
    using L = std::vector<std::string>;
    const std::string long300(300, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        L lines;
    } cases[] = {
        {"an empty file", "", L{}},
        {"LF", "a\nb\n", L{"a", "b"}},
        {"CR LF", "a\r\nb\r\n", L{"a", "b"}},
        {"no final line end", "a\nb", L{"a", "b"}},
        {"empty lines", "\n\r\n\n", L{"", "", ""}},
        {"a CR inside a line stays", "a\rb\r\r\n", L{"a\rb\r"}},
        {"a CR at the end of the file stays", "a\r", L{"a\r"}},
        {"NUL bytes and controls stay", std::string("a\0b\t\x1A\n", 6),
         L{std::string("a\0b\t\x1A", 5)}},
        {"a long line keeps 255", long300 + "\nnext\n", L{long300.substr(0, 255), "next"}},
        {"255 characters and CR LF", std::string(255, 'y') + "\r\n", L{std::string(255, 'y')}},
        {"254 characters and a CR before more", std::string(254, 'y') + "\rzz\n",
         L{std::string(254, 'y') + "\r"}},
        {"UTF-8 in code page 437", "\xC3\x9C\xC3\xA9 \xE2\x94\x80\n", L{"\x9A\x82 \xC4"}},
        {"a character code page 437 lacks",
         "a\xE2\x82\xAC"
         "b\n",
         L{"a?b"}},
        {"a byte order mark at the start is dropped", "\xEF\xBB\xBFhc = 10;\n", L{"hc = 10;"}},
        {"a byte order mark later is not", "a\n\xEF\xBB\xBF\n", L{"a", "?"}},
        {"stray and invalid bytes", "\x80\xFF\xC0\xAF\n", L{"????"}},
        {"a sequence cut short",
         "\xC3"
         "a\xE2\x94\n",
         L{"?a?"}},
        {"a sequence cut by the end", "a\xE2\x94", L{"a?"}},
        {"an encoded surrogate", "\xED\xA0\x80\n", L{"?"}},
        {"an overlong form", "\xE0\x80\xAF\n", L{"?"}},
    };
    // Pieces of 1 byte part every CR from its LF and every UTF-8 sequence from its own bytes,
    // pieces of 3 cut at shifting places, and 4096 takes each row whole. The lines have to be the
    // same for all three.
    for (const Case& c : cases)
        for (size_t piece : {size_t(1), size_t(3), size_t(4096)})
            EXPECT_EQ(Lines(c.bytes, piece), c.lines) << c.what << ", pieces of " << piece;
}

}  // namespace
