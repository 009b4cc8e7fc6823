// Field lists against their records: what FieldListFault refuses, and the
// readers on a record whose length bytes a damaged file has spoilt.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kestrel/prop_field_list.h"
#include "kestrel/prop_fields.h"

namespace {

TEST(PropFieldList, FaultsOfAList) {
    using F = TPropFormat;
    // The offsets follow from the field sizes: a ShortName takes 25 bytes, a Number 4, a CheckSet
    // or Choice 2. In the gap case A ends at 2 but B starts at 4; in the case past the end two
    // names need 50 bytes and the record has 49.
    const struct {
        const char* what;
        // After the format come the count, the shortcut flag and the name of the text field that
        // holds the items.
        std::vector<TPropField> fields;
        size_t size;
        // Empty when the list is accepted, as a list without fields is even for a record of 10
        // bytes.
        std::string fault;
    } cases[] = {
        {"whole", {{"A", 0, F::ShortName}, {"B", 25, F::Number}}, 29, ""},
        {"none", {}, 10, ""},
        {"a gap", {{"A", 0, F::CheckSet}, {"B", 4, F::Number}}, 8, "B: a gap in front of it"},
        {"overlap",
         {{"A", 0, F::Number}, {"B", 2, F::CheckSet}},
         4,
         "B: overlaps the field before it"},
        {"past the end", {{"A", 0, F::ShortName, 2}}, 49, "A: ends beyond the record"},
        {"short of the end", {{"A", 0, F::Number}}, 5, "the fields end before the record"},
        {"twice", {{"A", 0, F::CheckSet}, {"A", 2, F::CheckSet}}, 4, "A: named twice"},
        {"no name", {{"", 0, F::CheckSet}}, 2, "a field without a name"},
        {"no count", {{"A", 0, F::CheckSet, 0}}, 0, "A: a count below 1"},
        {"shortcut in a number",
         {{"A", 0, F::Number, 1, true}},
         4,
         "A: a shortcut letter in a field that is no text"},
        {"items of nothing",
         {{"A", 0, F::Choice, 1, false, "Items"}},
         2,
         "A: its items are no text field of the record"},
        {"items picked by a number",
         {{"I", 0, F::ShortName}, {"A", 25, F::Number, 1, false, "I"}},
         29,
         "A: picks items but is neither a check set nor a choice"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldListFault(c.fields, c.size), c.fault) << c.what;
}

TEST(PropFieldList, ReadsADamagedRecordWithinItsFields) {
#pragma pack(push, 1)
    // Packed to match the offsets written by hand below: two names of 25 bytes put Text at 50, its
    // 256 bytes put N at 306, and N's 4 bytes put Set at 310.
    struct {
        TShortName Names[2];
        TLongText Text;
        TPropNumber N;
        TCheckSet Set;
    } r{};
#pragma pack(pop)
    const TPropField names{"Names", 0, TPropFormat::ShortName, 2};
    const TPropField text{"Text", 50, TPropFormat::LongText};
    const TPropField n{"N", 306, TPropFormat::Number};
    const TPropField set{"Set", 310, TPropFormat::CheckSet};
    // Checks those offsets first; with a wrong one the reads below would prove nothing.
    ASSERT_EQ(FieldListFault(std::vector<TPropField>{names, text, n, set}, sizeof r), "");
    r.Names[0].Set("abc");
    r.Names[0].Len = 200;  // beyond the capacity: read as 24 characters
    r.Names[1].Set("");
    r.Text.Set("long");
    r.N = -7;
    // The top bit is set to show that a check set is read without a sign: 8001h must come back as
    // 32769, not as a negative number.
    r.Set = 0x8001;
    const auto bytes = std::as_bytes(std::span(&r, 1));
    EXPECT_EQ(PropText(bytes, names, 0).size(), 24u);
    EXPECT_EQ(PropText(bytes, names, 1), "");
    EXPECT_EQ(PropText(bytes, names, 2), "") << "no third name";
    EXPECT_EQ(PropText(bytes, text), "long");
    EXPECT_EQ(PropValue(bytes, n), -7);
    EXPECT_EQ(PropValue(bytes, set), 0x8001);
    // Counting stops at the first empty text, so the empty second name leaves 1.
    EXPECT_EQ(LeadingTexts(bytes, names), 1);
    // A record shorter than the field (never from the table of kinds) reads
    // as nothing rather than past its end.
    EXPECT_EQ(PropValue(bytes.first(308), n), 0);
    // Ten bytes hold the length and nine characters of the first name, yet the result is empty
    // rather than a shortened name.
    EXPECT_EQ(PropText(bytes.first(10), names, 0), "");
}

}  // namespace
