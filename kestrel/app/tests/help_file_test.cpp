// The designer's help file as the build writes it: one topic for each help
// context the program uses, every cross reference leading to a topic.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tv/file_streams.h"
#include "tv/help/helpfile.h"

namespace {

TEST(HelpFile, HoldsATopicForEveryContextOfTheProgram) {
    THelpFile file(new TDosStream(KESTREL_HELP_FILE, stOpenRead));
    ASSERT_EQ(file.Stream->Status, stOk);
    std::vector<uint16_t> expected = {0};
    for (uint16_t c = 10; c <= 12; ++c) expected.push_back(c);
    for (uint16_t c = 14; c <= 44; ++c)
        if (c != 13)
            expected.push_back(c);
    expected.push_back(100);
    expected.push_back(200);
    EXPECT_EQ(file.Contexts(), expected);

    std::set<uint16_t> have(expected.begin(), expected.end());
    std::set<uint16_t> referred;
    for (uint16_t c : expected) {
        auto topic = file.GetTopic(c);
        ASSERT_NE(topic, nullptr);
        ASSERT_EQ(file.Stream->Status, stOk) << "topic " << c;
        for (const auto& ref : topic->CrossRefs()) {
            EXPECT_TRUE(have.count(ref.Ref)) << "topic " << c << " refers to " << ref.Ref;
            referred.insert(ref.Ref);
        }
    }
    // Every topic but the general one is reached from another topic.
    for (uint16_t c : expected) {
        if (c != 0) {
            EXPECT_TRUE(referred.count(c)) << "no reference leads to " << c;
        }
    }
}

}  // namespace
