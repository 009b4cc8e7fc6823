/*
 * Tests reading and writing of help files, mostly on one small sample built in memory by the
 * writer. Intact bytes must come back as the same topics. Damaged bytes must set an error status
 * on the stream and still yield the "no help" topic instead of a null pointer. Cases aimed at the
 * checks behind the checksum patch the bytes and then recompute it with Resealed.
 */
#include "tv/help/helpfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "tv/file_streams.h"
#include "tv/help/helpformat.h"
#include "tv/help/helpwriter.h"

namespace {

// Contexts 1, 2 and 500 leave gaps, so that a missing context can be asked for, and the last topic
// has an empty paragraph. A cross reference is given as target, offset and length: {2, 7, 7}
// covers "Save As" in the first paragraph. Other tests depend on these exact lengths.
std::map<uint16_t, THelpTopic> SampleTopics() {
    std::map<uint16_t, THelpTopic> topics;
    THelpTopic& a = topics[1];
    a.AddParagraph({true, "Choose Save As to save under a new name."});
    a.AddParagraph({false, "  F2   Save"});
    a.AddCrossRef({2, 7, 7});
    THelpTopic& b = topics[2];
    b.AddParagraph({true, "Save As asks for a name. Back to the index."});
    b.AddCrossRef({1, 33, 5});
    topics[500].AddParagraph({true, ""});
    return topics;
}

std::string SampleFile() {
    std::string bytes, error;
    EXPECT_TRUE(BuildHelpFile(SampleTopics(), bytes, error)) << error;
    return bytes;
}

std::unique_ptr<THelpFile> Open(const std::string& bytes) {
    return std::make_unique<THelpFile>(new TMemoryStream(bytes.data(), bytes.size()));
}

bool Ok(const THelpFile& file) {
    return file.Stream->Status == stOk;
}

// Recomputes the checksum of a file changed on purpose, so that the checks
// behind it are reached.
std::string Resealed(std::string bytes) {
    // Anything shorter than a header has no checksum field to update and is returned unchanged.
    if (bytes.size() >= helpformat::HeaderSize) {
        const uint32_t crc = helpformat::Crc32(bytes.data() + helpformat::HeaderSize,
                                               bytes.size() - helpformat::HeaderSize);
        // Stored low byte first, as the writer does.
        for (int i = 0; i < 4; ++i) {
            bytes[helpformat::ChecksumOffset + i] = char(crc >> (8 * i));
        }
    }
    return bytes;
}

// The sizes are asserted before the loops index both sides. A failed ASSERT leaves only this
// helper; the calling test carries on.
void ExpectSameTopic(const THelpTopic& got, const THelpTopic& want) {
    ASSERT_EQ(got.Paragraphs().size(), want.Paragraphs().size());
    for (std::size_t i = 0; i < want.Paragraphs().size(); ++i) {
        EXPECT_EQ(got.Paragraphs()[i].Wrap, want.Paragraphs()[i].Wrap);
        EXPECT_EQ(got.Paragraphs()[i].Text, want.Paragraphs()[i].Text);
    }
    ASSERT_EQ(got.CrossRefs().size(), want.CrossRefs().size());
    for (std::size_t i = 0; i < want.CrossRefs().size(); ++i) {
        EXPECT_EQ(got.CrossRefs()[i].Offset, want.CrossRefs()[i].Offset);
        EXPECT_EQ(got.CrossRefs()[i].Length, want.CrossRefs()[i].Length);
        EXPECT_EQ(got.CrossRefs()[i].Ref, want.CrossRefs()[i].Ref);
    }
}

TEST(HelpFile, RoundTripsTopicsParagraphsAndCrossReferences) {
    const auto file = Open(SampleFile());
    ASSERT_TRUE(Ok(*file));
    EXPECT_EQ(file->Contexts(), (std::vector<uint16_t>{1, 2, 500}));
    const auto topics = SampleTopics();
    for (const auto& [context, want] : topics) {
        const auto got = file->GetTopic(context);
        ASSERT_NE(got, nullptr);
        ExpectSameTopic(*got, want);
    }
    const auto first = file->GetTopic(1);
    // At 80 columns the 40-byte paragraph fits on one line, so the text comes back unbroken.
    EXPECT_EQ(first->GetLine(0, 80), "Choose Save As to save under a new name.");
    EXPECT_TRUE(Ok(*file));
}

TEST(HelpFile, AMissingContextGivesTheNoHelpTopic) {
    const auto file = Open(SampleFile());
    const auto topic = file->GetTopic(3);
    ASSERT_NE(topic, nullptr);
    ASSERT_EQ(topic->NumLines(80), 1);
    EXPECT_EQ(topic->GetLine(0, 80), "No help available in this context.");
    EXPECT_EQ(topic->GetNumCrossRefs(), 0);
    EXPECT_TRUE(Ok(*file));  // a missing context is no damage
}

// Cuts the file at each length from 0 to one byte short. Damage has to show as soon as the file is
// opened, before a topic is asked for.
TEST(HelpFile, EveryTruncationIsDamage) {
    const std::string bytes = SampleFile();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const auto file = Open(bytes.substr(0, n));
        EXPECT_EQ(file->Stream->Status, stReadError) << n;
        EXPECT_EQ(file->GetTopic(1)->GetLine(0, 80), "No help available in this context.");
    }
    // A surplus byte at the end is refused too: the length must match exactly.
    EXPECT_FALSE(Ok(*Open(bytes + '\0')));
}

// The checksum covers only what follows the header, so flips in the header's other fields have to
// be caught by checks of their own.
TEST(HelpFile, EveryBitFlipIsDamage) {
    const std::string bytes = SampleFile();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = bytes;
            damaged[i] = char(damaged[i] ^ (1 << bit));
            EXPECT_FALSE(Ok(*Open(damaged))) << i << ":" << bit;
        }
    }
}

// Offsets in the sample file, by its layout: header, topic 1 at 24.
constexpr std::size_t Topic1 = helpformat::HeaderSize;
// A topic starts with its context and its paragraph count, two bytes each, so the count is at 24 +
// 2 = 26.
constexpr std::size_t Topic1ParagraphCount = Topic1 + 2;
// Past context and count (4 bytes) and the first paragraph's flag byte: 24 + 4 + 1 = 29.
constexpr std::size_t Topic1FirstLength = Topic1 + 4 + 1;

// Overwrites two bytes, low byte first, and reseals, so that the altered field and not the
// checksum is what gets the file refused.
std::string WithU16(std::string bytes, std::size_t at, uint16_t v) {
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char(v >> 8);
    return Resealed(bytes);
}

TEST(HelpFile, BadCountsAndReferencesBehindAGoodChecksum) {
    const std::string bytes = SampleFile();
    // Resealing an unchanged file must leave it valid; otherwise the cases below would fail for
    // the wrong reason.
    ASSERT_TRUE(Ok(*Open(Resealed(bytes))));
    // Walks the layout of topic 1: a 2-byte length precedes the text, the first text has 40 bytes,
    // and the second paragraph has 3 bytes of flags and length before its 11 bytes of text. The
    // assertions below catch a change to the sample that would shift these positions.
    const std::size_t firstText = Topic1FirstLength + 2;
    const std::size_t secondPara = firstText + 40;
    const std::size_t refCount = secondPara + 3 + 11;
    const std::size_t refOffset = refCount + 2;
    ASSERT_EQ(bytes.substr(firstText, 6), "Choose");
    ASSERT_EQ(bytes.substr(secondPara + 3, 11), "  F2   Save");
    // The text of topic 1 is 51 bytes, so a reference moved to 60 lies outside it, and one at 38
    // with length 7 crosses the paragraph boundary at 40. The cases at 10 and 14 patch the header:
    // the topic count, and the upper half of the 32-bit index offset.
    struct Case {
        const char* what;
        std::string file;
        uint16_t topic;
    } cases[] = {
        {"huge paragraph count", WithU16(bytes, Topic1ParagraphCount, 0xFFFF), 1},
        {"huge paragraph length", WithU16(bytes, Topic1FirstLength, 0xFFFF), 1},
        {"huge cross reference count", WithU16(bytes, refCount, 0xFFFF), 1},
        {"reference past the text", WithU16(bytes, refOffset, 60), 1},
        {"reference spanning two paragraphs", WithU16(bytes, refOffset, 38), 1},
        {"wrong context in the topic", WithU16(bytes, Topic1, 7), 1},
        {"unknown paragraph flags",
         [&] {
             std::string b = bytes;
             b[Topic1 + 4] = char(0x81);
             return Resealed(b);
         }(),
         1},
        {"huge topic count", WithU16(bytes, 10, 0xFFFF), 1},
        {"index offset outside the file", WithU16(bytes, 14, 0xFFFF), 1},
    };
    for (const Case& c : cases) {
        const auto file = Open(c.file);
        // Asked for before the status is looked at, so damage found on opening and damage found
        // while reading the topic both count.
        const auto topic = file->GetTopic(c.topic);
        EXPECT_EQ(file->Stream->Status, stReadError) << c.what;
        EXPECT_EQ(topic->GetLine(0, 80), "No help available in this context.") << c.what;
    }
}

TEST(HelpFile, IndexOutOfOrderIsDamage) {
    std::string bytes = SampleFile();
    // The index ends the file, with one entry for each of the three sample topics. Contexts 1 and
    // 2 differ only in their low byte, the first byte of an entry, so swapping one byte is enough.
    const std::size_t index = bytes.size() - 3 * helpformat::IndexEntrySize;
    // Swap the contexts of the first two entries: 2 then 1.
    std::swap(bytes[index], bytes[index + helpformat::IndexEntrySize]);
    EXPECT_FALSE(Ok(*Open(Resealed(bytes))));
}

TEST(HelpWriter, RefusesWhatTheFormatCannotHold) {
    std::string bytes, error;
    std::map<uint16_t, THelpTopic> topics;
    topics[1].AddParagraph({true, std::string(70000, 'a')});
    EXPECT_FALSE(BuildHelpFile(topics, bytes, error));
    EXPECT_NE(error.find("65535"), std::string::npos) << error;

    // The overlong paragraph has to go, or the second build would fail on it again.
    topics.clear();
    topics[1].AddParagraph({true, "one two"});
    // The paragraph has 7 bytes, but a reference at 4 of length 9 would end at 13.
    topics[1].AddCrossRef({2, 4, 9});
    EXPECT_FALSE(BuildHelpFile(topics, bytes, error));
    EXPECT_NE(error.find("cross reference"), std::string::npos) << error;
}

TEST(HelpFile, ReadsAFileOpenedForReadingOnly) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char dir[] = "/tmp/tvhelp.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string name = std::string(dir) + "/TEST.HLP";
    {
        const std::string bytes = SampleFile();
        // The temporary stream is closed at the end of this statement, so the data is written out
        // before the file is opened again.
        std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    // With write permission gone, opening must not ask for more than reading.
    chmod(name.c_str(), 0444);
    {
        THelpFile file(new TDosStream(name.c_str(), stOpenRead));
        ASSERT_EQ(file.Stream->Status, stOk);
        EXPECT_EQ(file.GetTopic(2)->GetLine(0, 80), "Save As asks for a name. Back to the index.");
    }
    {
        const std::string missing = std::string(dir) + "/MISSING.HLP";
        THelpFile file(new TDosStream(missing.c_str(), stOpenRead));
        EXPECT_EQ(file.Stream->Status, stInitError);  // the stream's own error is kept
        EXPECT_EQ(file.GetTopic(2)->GetLine(0, 80), "No help available in this context.");
    }
    // rmdir removes only an empty directory, so the file goes first.
    std::remove(name.c_str());
    rmdir(dir);
}

}  // namespace
