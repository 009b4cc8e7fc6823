// The named-value lists: case-blind order and look-up, duplicates refused,
// the fixed contents of the two start-up lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrel/named_values.h"

namespace {

std::vector<std::string> Names(TNoCaseCollection& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(c.ItemAt(i)->Name);
    return out;
}

TEST(NoCaseCollection, CompareTakesSmallLettersAsCapitalsAndBytesAsUnsigned) {
    using namespace std::string_view_literals;
    TNoCaseCollection c(6, 5);
    struct Case {
        std::string_view a;
        std::string_view b;
        int expected;
    } cases[] = {
        {"hcNoContext", "HCNOCONTEXT", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"ab", "abc", -1},  // a prefix comes first
        {"abc", "ab", 1},
        {"", "", 0},
        {"a_b", "a-b", 1},     // '_' 5Fh after '-' 2Dh: not letters, compared as bytes
        {"a[", "aZ", 1},       // '[' 5Bh after 'Z' 5Ah
        {"a{", "az", 1},       // '{' 7Bh after 'Z' once z is a capital
        {"\x82", "z", 1},      // bytes above 7Fh are unsigned
        {"\xE9", "\xC9", 1},   // only a to z change case
        {"a\0b"sv, "a"sv, 1},  // a NUL byte is a byte like any other
        {"a\0b"sv, "A\0C"sv, -1},
        {"a\0"sv, "a\0"sv, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TNoCaseCollection::CompareNames(k.a, k.b), k.expected) << k.a << " vs " << k.b;
        std::string a(k.a), b(k.b);
        EXPECT_EQ(c.Compare(&a, &b), k.expected) << "as keys: " << k.a << " vs " << k.b;
    }
    std::string empty, one("a");
    EXPECT_EQ(c.Compare(nullptr, &empty), 0);
    EXPECT_EQ(c.Compare(nullptr, &one), -1);
}

// A name read from a header file keeps every byte: one holding a NUL is
// neither cut there nor taken for the shorter name.
TEST(NoCaseCollection, ANameWithANulByteIsKeptWhole) {
    const std::string withNul("hcA\0B", 5);
    TNoCaseCollection list(6, 5);
    list.Insert(NewNamedValue(withNul, 3));
    list.Insert(NewNamedValue("hcA", 4));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"hcA", withNul}));
    int index = -1;
    ASSERT_TRUE(list.SearchName(std::string("HCA\0b", 5), index));
    EXPECT_EQ(list.ItemAt(index)->Name, withNul);
    EXPECT_EQ(list.ItemAt(index)->Value, 3);
    ASSERT_TRUE(list.SearchName("hca", index));
    EXPECT_EQ(list.ItemAt(index)->Value, 4);
}

TEST(NoCaseCollection, SearchIgnoresCaseAndAnEqualNameIsNotInsertedAgain) {
    std::unique_ptr<TNoCaseCollection> helpCtxNames = NewHelpCtxNames();
    TNoCaseCollection& list = *helpCtxNames;
    int index = -1;
    const char* key = "HCNOCONTEXT";
    ASSERT_TRUE(list.SearchName(key, index));
    EXPECT_EQ(list.ItemAt(index)->Name, "hcNoContext");
    EXPECT_EQ(list.ItemAt(index)->Value, 0);

    list.Insert(NewNamedValue("hcnocontext", 7));
    EXPECT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.SearchName(key, index));
    EXPECT_EQ(list.ItemAt(index)->Value, 0) << "the first value stays";

    list.Insert(NewNamedValue("hc_a", 3));
    list.Insert(NewNamedValue("hc-a", 4));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"hc-a", "hcDragging", "hcNoContext", "hc_a"}));
}

TEST(NamedValueLists, StartUpContents) {
    std::unique_ptr<TNoCaseCollection> HelpCtxNames = NewHelpCtxNames();
    std::unique_ptr<TNoCaseCollection> CommandNames = NewCommandNames();
    EXPECT_EQ(Names(*HelpCtxNames), (std::vector<std::string>{"hcDragging", "hcNoContext"}));
    EXPECT_EQ(HelpCtxNames->ItemAt(0)->Value, 1);
    EXPECT_EQ(HelpCtxNames->ItemAt(1)->Value, 0);
    EXPECT_EQ(HelpCtxNames->Delta(), 25);

    EXPECT_EQ(Names(*CommandNames),
              (std::vector<std::string>{"cmCancel", "cmDefault", "cmNo", "cmOK", "cmYes"}));
    const uint16_t values[] = {11, 14, 13, 10, 12};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CommandNames->ItemAt(i)->Value, values[i]);
    EXPECT_EQ(CommandNames->Delta(), 5);
}

}  // namespace
