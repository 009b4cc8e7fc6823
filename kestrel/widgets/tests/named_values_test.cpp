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
    for (int i = 0; i < c.Count(); ++i)
        out.emplace_back(c.ItemAt(i)->Name ? c.ItemAt(i)->Name : "");
    return out;
}

TEST(NoCaseCollection, CompareTakesSmallLettersAsCapitalsAndBytesAsUnsigned) {
    TNoCaseCollection c(6, 5);
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"hcNoContext", "HCNOCONTEXT", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"ab", "abc", -1},  // a prefix comes first
        {"abc", "ab", 1},
        {"", "", 0},
        {"a_b", "a-b", 1},    // '_' 5Fh after '-' 2Dh: not letters, compared as bytes
        {"a[", "aZ", 1},      // '[' 5Bh after 'Z' 5Ah
        {"a{", "az", 1},      // '{' 7Bh after 'Z' once z is a capital
        {"\x82", "z", 1},     // bytes above 7Fh are unsigned
        {"\xE9", "\xC9", 1},  // only a to z change case
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.Compare(const_cast<char*>(k.a), const_cast<char*>(k.b)), k.expected)
            << k.a << " vs " << k.b;
    }
    EXPECT_EQ(c.Compare(nullptr, const_cast<char*>("")), 0);
    EXPECT_EQ(c.Compare(nullptr, const_cast<char*>("a")), -1);
}

TEST(NoCaseCollection, SearchIgnoresCaseAndAnEqualNameIsNotInsertedAgain) {
    std::unique_ptr<TNoCaseCollection> helpCtxNames = NewHelpCtxNames();
    TNoCaseCollection& list = *helpCtxNames;
    int index = -1;
    char key[] = "HCNOCONTEXT";
    ASSERT_TRUE(list.Search(key, index));
    EXPECT_STREQ(list.ItemAt(index)->Name, "hcNoContext");
    EXPECT_EQ(list.ItemAt(index)->Value, 0);

    list.Insert(NewNamedValue("hcnocontext", 7));
    EXPECT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.Search(key, index));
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
