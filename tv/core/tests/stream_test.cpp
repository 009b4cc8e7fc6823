// TStream's byte-level contract, run on every kind of stream.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tv/file_streams.h"
#include "tv/str.h"
#include "tv/stream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Names a stream type and creates an empty stream of it; the memory kind ignores the file name.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<TStream>(const std::string& file)> make;
};

// The buffer of 3 bytes is smaller than a 4-byte integer, so even single values cross buffer edges
// there.
const Kind kinds[] = {
    {"memory", [](const std::string&) { return std::make_unique<TMemoryStream>(); }},
    {"dos", [](const std::string& f) { return std::make_unique<TDosStream>(f.c_str(), stCreate); }},
    {"buf512",
     [](const std::string& f) { return std::make_unique<TBufStream>(f.c_str(), stCreate, 512); }},
    {"buf3",
     [](const std::string& f) { return std::make_unique<TBufStream>(f.c_str(), stCreate, 3); }},
};

class StreamKinds : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        s = GetParam().make(dir.File("s.bin"));
        ASSERT_EQ(s->Status, stOk);
    }
    // Everything written so far, read back from the start.
    Bytes Contents() {
        // GetSize gives -1 while an error is set, so the size is clamped before it becomes a
        // vector length. Reading leaves the position at the end, so a test must seek before it
        // reads again.
        int32_t size = s->GetSize();
        s->Seek(0);
        Bytes b(size_t(size > 0 ? size : 0));
        s->Read(b.data(), b.size());
        return b;
    }
    // Declared before the stream so that it is destroyed after it: the file is closed by the time
    // its directory goes away.
    TempDir dir;
    std::unique_ptr<TStream> s;
};

INSTANTIATE_TEST_SUITE_P(All, StreamKinds, ::testing::ValuesIn(kinds),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

TEST_P(StreamKinds, PrimitivesAreLittleEndianAndRoundTrip) {
    s->WriteByte(0xAB);
    s->WriteBool(true);
    s->WriteBool(false);
    s->WriteWord(0x1234);
    s->WriteWord(0xFFFF);
    s->WriteInteger(-2);
    s->WriteInteger(INT16_MIN);
    s->WriteLongInt(-123456789);
    s->WriteLongInt(INT32_MAX);
    s->WriteLongWord(0xDEADBEEF);
    s->WritePoint({-1, 300});
    s->WriteRect(TRect(1, -2, 80, 25));
    ASSERT_EQ(s->Status, stOk);
    // The sum is 1 + 2 bytes for the byte and the two booleans, 4 for the words, 4 for the
    // integers, 8 for the long integers, 4 for the long word, 4 for the point and 8 for the
    // rectangle, 35 in all.
    EXPECT_EQ(s->GetPos(), 35);
    EXPECT_EQ(s->GetSize(), 35);

    const Bytes expected = {0xAB, 0x01, 0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x80, 0xEB,
                            0x32, 0xA4, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0xEF, 0xBE, 0xAD, 0xDE, 0xFF,
                            0xFF, 0x2C, 0x01, 0x01, 0x00, 0xFE, 0xFF, 0x50, 0x00, 0x19, 0x00};
    Bytes got = Contents();
    got.resize(expected.size());
    EXPECT_EQ(got, expected);

    s->Seek(0);
    EXPECT_EQ(s->ReadByte(), 0xAB);
    EXPECT_TRUE(s->ReadBool());
    EXPECT_FALSE(s->ReadBool());
    EXPECT_EQ(s->ReadWord(), 0x1234);
    EXPECT_EQ(s->ReadWord(), 0xFFFF);
    EXPECT_EQ(s->ReadInteger(), -2);
    EXPECT_EQ(s->ReadInteger(), INT16_MIN);
    EXPECT_EQ(s->ReadLongInt(), -123456789);
    EXPECT_EQ(s->ReadLongInt(), INT32_MAX);
    EXPECT_EQ(s->ReadLongWord(), 0xDEADBEEFu);
    EXPECT_EQ(s->ReadPoint(), (TPoint{-1, 300}));
    EXPECT_EQ(s->ReadRect(), TRect(1, -2, 80, 25));
    EXPECT_EQ(s->Status, stOk);
    EXPECT_EQ(s->Remaining(), 0);
}

TEST_P(StreamKinds, LengthByteStrings) {
    const std::string longest(255, 'x');
    s->WriteStr(std::string_view());
    s->WriteStr("");
    s->WriteStr("abc");
    s->WriteStr(longest);
    s->WriteStr("\x01\xFFz");
    s->WriteStr("skip");
    ASSERT_EQ(s->Status, stOk);
    Bytes got = Contents();
    ASSERT_EQ(got.size(), 1 + 1 + 4 + 256 + 4 + 5u);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 6), (Bytes{0, 0, 3, 'a', 'b', 'c'}));
    EXPECT_EQ(got[6], 255);
    // The last string "skip" takes 5 bytes with its length, so the 4 bytes before it are the
    // string with the high byte.
    EXPECT_EQ(Bytes(got.end() - 9, got.end() - 5), (Bytes{3, 0x01, 0xFF, 'z'}));

    s->Seek(0);
    EXPECT_EQ(s->ReadStr(), "");  // none and "" both read back as ""
    EXPECT_EQ(s->ReadStr(), "");
    EXPECT_EQ(s->ReadStr(), "abc");
    EXPECT_EQ(s->ReadStr(), longest);
    char small[3];
    // The buffer holds two characters and the terminator. The 'z' that does not fit is still
    // consumed, otherwise the next read would take it for a length byte.
    EXPECT_STREQ(s->ReadStr(small, sizeof small), "\x01\xFF");  // cut to the buffer
    EXPECT_EQ(s->ReadStr(small, 0), small);                     // skipped, buffer untouched
    EXPECT_STREQ(small, "\x01\xFF");
    EXPECT_EQ(s->Status, stOk);
    EXPECT_EQ(s->Remaining(), 0);
}

// These strings carry a two-byte length, so 300 characters fit where the one-byte form stops at
// 255. The length 300 is 0x012C, stored low byte first as 2C 01.
TEST_P(StreamKinds, WordLengthStrings) {
    const std::string big(300, 'q');
    s->StrWrite(std::string_view());
    s->StrWrite("hi");
    s->StrWrite(big);
    Bytes got = Contents();
    ASSERT_EQ(got.size(), 2 + 4 + 302u);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 8), (Bytes{0, 0, 2, 0, 'h', 'i', 0x2C, 0x01}));
    s->Seek(0);
    EXPECT_EQ(s->StrRead(), "");
    EXPECT_EQ(s->StrRead(), "hi");
    EXPECT_EQ(s->StrRead(), big);
    EXPECT_EQ(s->Status, stOk);
}

TEST_P(StreamKinds, StringsKeepEveryByteNulIncluded) {
    // Explicit lengths keep the NUL bytes in the test strings. The expected lengths 4 and 2 count
    // them like other characters.
    const std::string withNul("a\0b\0", 4), leadingNul("\0z", 2);
    s->WriteStr(withNul);
    s->StrWrite(leadingNul);
    Bytes got = Contents();
    EXPECT_EQ(got, (Bytes{4, 'a', 0, 'b', 0, 2, 0, 0, 'z'}));
    s->Seek(0);
    EXPECT_EQ(s->ReadStr(), withNul);
    EXPECT_EQ(s->StrRead(), leadingNul);
    EXPECT_EQ(s->Status, stOk);
}

TEST_P(StreamKinds, OverlongStringIsAWriteError) {
    const std::string tooLong(256, 'y');
    s->WriteStr(tooLong);
    EXPECT_EQ(s->Status, stWriteError);
    // ErrorInfo holds the length that was asked for, not the 255 that were written.
    EXPECT_EQ(s->ErrorInfo, 256);
    // Without the reset the error would block the seek and the read in Contents.
    s->Reset();
    Bytes got = Contents();
    ASSERT_EQ(got.size(), 256u);  // the length byte and the first 255 characters
    EXPECT_EQ(got[0], 255);
}

TEST_P(StreamKinds, ErrorsAreStickyUntilReset) {
    s->WriteWord(7);
    s->Seek(0);
    uint8_t buf[4] = {1, 2, 3, 4};
    s->Read(buf, 4);  // only 2 bytes there
    EXPECT_EQ(s->Status, stReadError);
    // A short read clears the whole buffer, including the two bytes that were available, so a
    // caller does not work with half a value.
    EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0, 0, 0, 0}));

    // Everything after the error is dropped; the first error is kept.
    s->WriteWord(0x5555);
    // On its own a negative seek would set stError; here the earlier stReadError must survive it.
    s->Seek(-5);
    s->Truncate();
    s->Flush();
    EXPECT_EQ(s->ReadWord(), 0);
    EXPECT_EQ(s->GetPos(), -1);
    EXPECT_EQ(s->GetSize(), -1);
    EXPECT_EQ(s->Remaining(), 0);
    EXPECT_EQ(s->ReadStr(), "");
    EXPECT_EQ(s->Status, stReadError);

    s->Reset();
    EXPECT_EQ(s->Status, stOk);
    EXPECT_EQ(s->ErrorInfo, 0);
    // The word 7 is still alone in the stream, so neither the later write nor the truncation took
    // effect.
    EXPECT_EQ(Contents(), (Bytes{7, 0}));
}

TEST_P(StreamKinds, SeekingAndTruncating) {
    for (int i = 0; i < 10; ++i) {
        s->WriteByte(uint8_t(i));
    }
    s->Seek(4);
    EXPECT_EQ(s->ReadByte(), 4);
    // Goes from reading to writing at an earlier position. A buffered stream must not write at the
    // place where its read-ahead ended, or the 0xEE would miss offset 2.
    s->Seek(2);
    s->WriteByte(0xEE);
    EXPECT_EQ(s->GetPos(), 3);
    s->Seek(6);
    // Truncate cuts at the current position, so the seek to 6 decides which bytes remain.
    s->Truncate();
    EXPECT_EQ(s->GetSize(), 6);
    EXPECT_EQ(Contents(), (Bytes{0, 1, 0xEE, 3, 4, 5}));

    s->Seek(8);  // past the end: writing fills the gap with zeros
    s->WriteByte(9);
    EXPECT_EQ(Contents(), (Bytes{0, 1, 0xEE, 3, 4, 5, 0, 0, 9}));

    // Seeking past the end is allowed and only the read there fails, while a negative position is
    // refused by Seek itself.
    s->Seek(20);
    s->ReadByte();
    EXPECT_EQ(s->Status, stReadError);
    s->Reset();
    s->Seek(-1);
    EXPECT_EQ(s->Status, stError);
}

TEST_P(StreamKinds, CopyFromAnotherStream) {
    Bytes data(5000);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = uint8_t(i * 7);
    }
    TMemoryStream source(data.data(), data.size());
    source.Seek(100);
    // The copy starts at the source's current position and is longer than the buffers, so it has
    // to run in several pieces.
    s->CopyFrom(source, 4000);
    EXPECT_EQ(s->Status, stOk);
    EXPECT_EQ(Contents(), Bytes(data.begin() + 100, data.begin() + 4100));

    // A source that runs dry marks the target too.
    s->CopyFrom(source, 2000);
    EXPECT_EQ(source.Status, stReadError);
    EXPECT_EQ(s->Status, stReadError);
}

TEST_P(StreamKinds, CheckCountAgainstRemainingAndCap) {
    for (int i = 0; i < 10; ++i) {
        s->WriteByte(0);
    }
    s->Seek(2);  // 8 bytes left
    // The arguments are the count, the smallest size of one item and a cap. Four items of 2 bytes
    // just fill the 8 bytes left, while five would need 10.
    EXPECT_TRUE(s->CheckCount(4, 2, 100));
    EXPECT_TRUE(s->CheckCount(0, 2, 100));
    EXPECT_FALSE(s->CheckCount(5, 2, 100));
    EXPECT_EQ(s->Status, stReadError);
    EXPECT_EQ(s->ErrorInfo, 5);
    s->Reset();
    // Eight items of 1 byte would fit the remaining data, so this one fails on the cap of 7 alone.
    EXPECT_FALSE(s->CheckCount(8, 1, 7));
    s->Reset();
    EXPECT_FALSE(s->CheckCount(-1, 1, 7));
    s->Reset();
    // The product does not fit in 32 bits: it would wrap to -4 and seem to fit the remaining
    // bytes.
    EXPECT_FALSE(s->CheckCount(INT32_MAX, 4, INT32_MAX));
}

TEST_P(StreamKinds, LengthsPastTheEndGiveEmptyAndAnError) {
    // The length byte promises 200 characters but only 3 follow.
    s->WriteByte(200);
    s->Write("abc", 3);
    s->Seek(0);
    EXPECT_EQ(s->ReadStr(), "");
    EXPECT_EQ(s->Status, stReadError);

    s->Reset();
    s->Seek(0);
    // Overwrites the first two bytes, which leaves 2 bytes behind a length of 60000.
    s->WriteWord(60000);
    s->Seek(0);
    EXPECT_EQ(s->StrRead(), "");
    EXPECT_EQ(s->Status, stReadError);
}
