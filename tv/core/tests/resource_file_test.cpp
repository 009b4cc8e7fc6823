/*
 * Checks how resource files are laid out, searched, extended and refused when damaged. Most tests
 * put samples under keys in memory, take the bytes with CloseToBytes, open them again and compare
 * the count, the keys and each sample's A; the tests with a TempDir do the same through TBufStream
 * on disk. Changes reach the stream when the resource file is flushed or destroyed, so the bytes
 * are looked at only after that. A block that cannot be read leaves an error in the stream's
 * Status and no entries, and later puts must then leave the bytes as they were.
 */
#include "tv/resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resource_file_fixture.h"
#include "sample_types.h"
#include "temp_dir.h"
#include "tv/file_streams.h"

// Pins the format byte by byte. The object takes 11 bytes, 12 to 22, so the index starts at 23 and
// the entry's size is 11; the whole file has 41 bytes, which makes the size field 41 - 8 = 33.
// Numbers are stored low byte first.
TEST_F(ResourceFile, NewFileLayout) {
    Bytes file = MakeFile({"ab"});
    const Bytes expected = {
        'F',  'B',  'P', 'R', 33, 0, 0, 0, 23, 0,   0,   0,  // signature, size - 8, index position
        0xE8, 0x03, 1,   0,   0,  0, 0, 0, 2,  'a', 'b',     // the object at 12 (TSample)
        1,    0,    16,  0,   16, 0,                         // index at 23: count, limit, delta
        12,   0,    0,   0,   11, 0, 0, 0, 2,  'a', 'b',     // entry: pos, size, key
        0,                                                   // duplicates flag
    };
    EXPECT_EQ(file, expected);

    auto rf = OpenBytes(file);
    EXPECT_EQ(rf->Stream->Status, stOk);
    ASSERT_EQ(rf->Count(), 1);
    EXPECT_EQ(rf->KeyAt(0), "ab");
    // An index past the last entry gives an empty key, and an unknown key gives nil; neither sets
    // an error.
    EXPECT_EQ(rf->KeyAt(1), "");
    EXPECT_EQ(SampleA(*rf, "ab"), 1);
    EXPECT_EQ(rf->Get("zz"), nullptr);
    EXPECT_EQ(rf->Stream->Status, stOk);
}

// Opening alone does not write a header: without a put, the stream stays at zero bytes.
TEST_F(ResourceFile, EmptyStreamStartsANewBlockAndWritesNothingUnchanged) {
    auto rf = OpenBytes({});
    EXPECT_EQ(rf->Count(), 0);
    EXPECT_EQ(rf->BasePos(), 0);
    EXPECT_TRUE(CloseToBytes(rf).empty());
}

// The resource file owns the stream it is given, so the end of a block writes the index and closes
// the file. Only then can the bytes be read back or the file opened again.
TEST_F(ResourceFile, SecondKeyAddedToAnExistingFileOnDisk) {
    TempDir dir;
    const std::string name = dir.File("x.rez");
    {
        TResourceFile rf(new TBufStream(name.c_str(), stCreate, 512));
        TSample first(1, 100, "first");
        rf.Put(&first, "first");
        EXPECT_EQ(rf.Stream->Status, stOk);
    }
    Bytes before = ReadFileBytes(name);
    {
        TResourceFile rf(new TBufStream(name.c_str(), stOpen, 512));
        ASSERT_EQ(rf.Stream->Status, stOk);
        ASSERT_EQ(rf.Count(), 1);
        TSample second(2, 200, "second");
        rf.Put(&second, "second");
    }
    Bytes after = ReadFileBytes(name);
    // The first object's bytes are untouched; the index moved behind the second.
    ASSERT_GT(after.size(), before.size());
    // The low byte is enough here: the header's 12 bytes and the object's 14 put the index at 26.
    const size_t firstEnd = before[8];  // the old index position: the first object ends there
    // The comparison starts at 12 because the size and the index position in the header change
    // with the second put.
    EXPECT_TRUE(
        std::equal(before.begin() + 12, before.begin() + int32_t(firstEnd), after.begin() + 12));
    TResourceFile rf(new TBufStream(name.c_str(), stOpenRead, 512));
    ASSERT_EQ(rf.Count(), 2);
    EXPECT_EQ(rf.KeyAt(0), "first");
    EXPECT_EQ(rf.KeyAt(1), "second");
    EXPECT_EQ(SampleA(rf, "first"), 1);
    EXPECT_EQ(SampleA(rf, "second"), 2);
    EXPECT_EQ(rf.Stream->Status, stOk);
}

// An MZ header gives its length in pages of 512 bytes and the bytes used in the last one. The
// lengths cover a partly filled last page (1000), whole pages only (1024), one byte into a new
// page (513) and an image that ends right after the length fields (6).
TEST_F(ResourceFile, ResourcesBehindAnExecutableImage) {
    for (size_t length : {size_t(1000), size_t(1024), size_t(6), size_t(513)}) {
        Bytes image = MakeImage(length);
        Bytes file = MakeFile({"dlg"}, image);
        ASSERT_GT(file.size(), length);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin())) << length;
        EXPECT_EQ(0, std::memcmp(file.data() + length, "FBPR", 4)) << length;

        auto rf = OpenBytes(file);
        EXPECT_EQ(rf->BasePos(), int32_t(length));
        ASSERT_EQ(rf->Count(), 1) << length;
        EXPECT_EQ(SampleA(*rf, "dlg"), 1);
        TSample more(5, 0, "");
        // This put goes into a block that already exists behind the image, so the index moves
        // while the image and the base stay.
        rf->Put(&more, "more");
        Bytes again = CloseToBytes(rf);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), again.begin())) << length;
        auto reopened = OpenBytes(again);
        EXPECT_EQ(reopened->Count(), 2);
        EXPECT_EQ(SampleA(*reopened, "more"), 5);
    }
}

TEST_F(ResourceFile, ImageWhoseHeaderClaimsMoreThanTheFileHoldsIsDamage) {
    Bytes image = MakeImage(600);
    // 600 bytes are one full page and 88 more, so the page count was 2. Raising it moves the
    // claimed end to 1624, behind the end of the file.
    image[4] = 4;  // four pages: 1536 + 88 bytes claimed, 600 present
    auto rf = OpenBytes(image);
    EXPECT_EQ(rf->Stream->Status, stReadError);
    TSample s(1, 1, "");
    rf->Put(&s, "k");
    EXPECT_EQ(CloseToBytes(rf), image);
}

TEST_F(ResourceFile, ReplacedKeyAndDeletedKey) {
    Bytes file = MakeFile({"a", "b", "c"});
    auto rf = OpenBytes(file);
    TSample replacement(42, 0, "new");
    // Putting under a key already in the index replaces its entry, so the count stays 3 and
    // SampleA finds the new object.
    rf->Put(&replacement, "b");
    EXPECT_EQ(rf->Count(), 3);
    EXPECT_EQ(SampleA(*rf, "b"), 42);
    rf->Delete("a");
    // Deleting an unknown key changes nothing; the count drops by one for "a" alone.
    rf->Delete("not there");
    EXPECT_EQ(rf->Count(), 2);
    Bytes changed = CloseToBytes(rf);

    auto back = OpenBytes(changed);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->KeyAt(0), "b");
    EXPECT_EQ(back->KeyAt(1), "c");
    EXPECT_EQ(SampleA(*back, "b"), 42);
    EXPECT_EQ(SampleA(*back, "c"), 3);
    EXPECT_EQ(back->Get("a"), nullptr);
}

// Keys are ordered by byte value, so capitals come before small letters and "Alpha" and "alpha"
// are two keys. MakeFile numbers the samples in the order of the puts, which is why "alpha" gives
// 4 and "Alpha" 2.
TEST_F(ResourceFile, KeysAreKeptInOrder) {
    Bytes file = MakeFile({"zeta", "Alpha", "mid", "alpha"});
    auto rf = OpenBytes(file);
    std::vector<std::string> keys;
    for (int i = 0; i < rf->Count(); ++i) {
        keys.push_back(rf->KeyAt(i));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "alpha", "mid", "zeta"}));
    EXPECT_EQ(SampleA(*rf, "alpha"), 4);
    EXPECT_EQ(SampleA(*rf, "Alpha"), 2);
}

// A key is any bytes: one holding a NUL is read, searched and written back
// whole, so the file stays one the reader accepts.
TEST_F(ResourceFile, KeyWithANulByteSurvivesOpenPutFlushAndReopen) {
    // The lengths are given because a string built from a plain literal would end at the first
    // NUL. MakeFile takes C strings and would cut these keys in the same way, so the test calls
    // Put itself.
    const std::string nulKey("a\0b", 3), prefixKey("a", 1), trailingNul("a\0", 2);
    auto first = OpenBytes({});
    TSample one(1, 0, "");
    first->Put(&one, nulKey);
    Bytes file = CloseToBytes(first);
    // A stored key is a length byte followed by its characters. The sample's own string is empty,
    // so a match can only come from the index.
    const Bytes storedKey = {3, 'a', 0, 'b'};
    EXPECT_NE(std::search(file.begin(), file.end(), storedKey.begin(), storedKey.end()),
              file.end());

    auto rf = OpenBytes(file);
    ASSERT_EQ(rf->Stream->Status, stOk);
    ASSERT_EQ(rf->Count(), 1);
    EXPECT_EQ(rf->KeyAt(0), nulKey);
    TSample two(2, 0, ""), three(3, 0, "");
    rf->Put(&two, prefixKey);
    rf->Put(&three, trailingNul);
    auto back = OpenBytes(CloseToBytes(rf));
    ASSERT_EQ(back->Stream->Status, stOk);
    ASSERT_EQ(back->Count(), 3);
    // A key that is the beginning of another sorts before it: "a", then "a" with a NUL, then the
    // three-byte key.
    EXPECT_EQ(back->KeyAt(0), prefixKey);
    EXPECT_EQ(back->KeyAt(1), trailingNul);
    EXPECT_EQ(back->KeyAt(2), nulKey);
    EXPECT_EQ(SampleA(*back, nulKey), 1);
    EXPECT_EQ(SampleA(*back, prefixKey), 2);
    EXPECT_EQ(SampleA(*back, trailingNul), 3);
    // This key differs from a stored one only behind the NUL; a search that stopped there would
    // wrongly find an object.
    EXPECT_EQ(back->Get(std::string("a\0c", 3)), nullptr);
}

// Content without a known signature is no error, unlike a damaged block: the status stays stOk and
// the index is empty.
TEST_F(ResourceFile, OtherContentIsNotAResourceFile) {
    const std::string text = "just some text\r\n";
    Bytes file(text.begin(), text.end());
    auto rf = OpenBytes(file);
    EXPECT_EQ(rf->Stream->Status, stOk);
    EXPECT_EQ(rf->Count(), 0);
    EXPECT_EQ(rf->BasePos(), 0);
}

TEST_F(ResourceFile, BadKeysAndUnregisteredObjectsArePutErrors) {
    struct TStranger : TObject {};
    TStranger stranger;
    auto rf = OpenBytes({});
    rf->Put(&stranger, "x");
    EXPECT_EQ(rf->Stream->Status, stPutError);
    EXPECT_EQ(rf->Count(), 0);  // no entry for what was not written

    // The length byte in front of a key holds at most 255, so 256 characters are one too many. The
    // empty key is refused as well.
    const std::string tooLong(256, 'k');
    for (const char* key : {"", tooLong.c_str()}) {
        // A new resource file for each key, so that the error of the first cannot pass for that of
        // the second.
        auto other = OpenBytes({});
        TSample s(1, 1, "");
        other->Put(&s, key);
        EXPECT_EQ(other->Stream->Status, stWriteError);
        EXPECT_EQ(other->Count(), 0);
    }
}

TEST_F(ResourceFile, DamagedHeaderOrIndex) {
    // Each object takes 12 bytes, so the second starts at 24 and the index at 36.
    const Bytes good = MakeFile({"one", "two"});
    // Offsets in good: header 0..11, objects at 12, index at good[8].
    const int32_t indexPos = good[8] | (good[9] << 8);
    // Gives a copy of good with some bytes replaced from offset at on. The copy does not grow, so
    // the new bytes must fit within it.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + ptrdiff_t(at));
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const size_t entry0 = size_t(indexPos) + 6;
    // With the index at 36, entry0 is 42 and entry1 is 54. Adding 9 to entry1 steps over position,
    // size and length byte to the first letter of "two"; an 'a' there gives "awo", which sorts
    // before "one".
    const size_t entry1 = entry0 + 4 + 4 + 4;  // pos, size, "one"
    const Case cases[] = {
        {"index position past the end", with(8, {0xFF, 0xFF, 0, 0})},
        {"index position inside the header", with(8, {4, 0, 0, 0})},
        {"negative block size", with(4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"block size past the end", with(4, {0xFF, 0xFF, 0, 0})},
        {"huge entry count", with(size_t(indexPos), {0xFF, 0x7F})},
        {"entry count past the end", with(size_t(indexPos), {200, 0})},
        {"entry past the index", with(entry0, {0xF0, 0, 0, 0})},
        {"entry with a negative size", with(entry0 + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"keys out of order", with(entry1 + 9, {'a'})},
        {"truncated index", Bytes(good.begin(), good.end() - 5)},
        {"truncated header", Bytes(good.begin(), good.begin() + 10)},
        {"MZ header cut short", Bytes{'M', 'Z', 1}},
        {"MZ image of no length", Bytes{'M', 'Z', 0, 0, 0, 0, 'F', 'B', 'P', 'R'}},
        {"MZ image shorter than its header", Bytes{'M', 'Z', 2, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto rf = OpenBytes(c.bytes);
        EXPECT_EQ(rf->Stream->Status, stReadError) << c.what;
        EXPECT_EQ(rf->Count(), 0) << c.what;
        EXPECT_EQ(rf->Get("one"), nullptr) << c.what;
        TSample s(1, 1, "");
        rf->Put(&s, "new");
        // Nothing is written into a file whose resources could not be read.
        EXPECT_EQ(CloseToBytes(rf), c.bytes) << c.what;
    }
}

TEST_F(ResourceFile, DamagedObjectGivesNilAndAnError) {
    Bytes file = MakeFile({"one"});
    // Only the low byte of the type changes. The index is still sound, so the file opens with its
    // entry and the damage shows first in Get.
    file[12] = 0x77;  // the object's type: not registered
    auto rf = OpenBytes(file);
    ASSERT_EQ(rf->Count(), 1);
    EXPECT_EQ(rf->Get("one"), nullptr);
    EXPECT_EQ(rf->Stream->Status, stGetError);
}

TEST_F(ResourceFile, ObjectLongerThanItsEntryIsDamage) {
    Bytes file = MakeFile({"one"});
    // The object's 12 bytes follow the 12-byte header, so the index is at 24 and one byte holds
    // its position. The entry follows the index's 6 bytes, and its size comes after a 4-byte
    // position.
    const int32_t indexPos = file[8];
    file[size_t(indexPos) + 6 + 4] = 3;  // the entry's size: 3 of 17 bytes
    auto rf = OpenBytes(file);
    ASSERT_EQ(rf->Count(), 1);
    EXPECT_EQ(rf->Get("one"), nullptr);
    EXPECT_EQ(rf->Stream->Status, stReadError);
}

// Every single-bit change and every truncation of a small resource file is
// either read consistently or ends in an error; nothing crashes or leaks. (An
// entry moved onto two zero bytes legitimately reads as the nil object.)
TEST_F(ResourceFile, BitFlipsAndTruncations) {
    const Bytes good = MakeFile({"one", "three", "two"}, MakeImage(40));
    // The status is not required to be an error, since a changed bit in a sample's value or in an
    // unused part of the image leaves a readable file. What must hold is that no key is empty and
    // that an error never comes with an object.
    auto exercise = [](const Bytes& bytes) {
        auto rf = OpenBytes(bytes);
        for (int i = 0; i < rf->Count(); ++i) {
            std::string key = rf->KeyAt(i);
            ASSERT_FALSE(key.empty());
            std::unique_ptr<TObject> obj(rf->Get(key));
            if (rf->Stream->Status != stOk) {
                EXPECT_EQ(obj, nullptr);
            }
        }
    };
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes b = good;
            b[i] ^= uint8_t(1 << bit);
            exercise(b);
        }
    }
    // The image takes 40 bytes and the signature 4 more. Shorter cuts are only exercised, as some
    // are sound: no bytes at all is an empty stream, and 40 bytes are the whole image without a
    // block.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + int32_t(n));
        exercise(cut);
        if (n >= 44) {  // the signature is there, the block is incomplete
            auto rf = OpenBytes(cut);
            EXPECT_NE(rf->Stream->Status, stOk) << n;
        }
    }
}

// Stream can still be used after a nil stream is passed in: it carries the error, and Put and Get
// do nothing more.
TEST_F(ResourceFile, NilStreamIsAnInitError) {
    TResourceFile rf(nullptr);
    EXPECT_EQ(rf.Stream->Status, stInitError);
    TSample s(1, 1, "");
    rf.Put(&s, "k");
    EXPECT_EQ(rf.Count(), 0);
    EXPECT_EQ(rf.Get("k"), nullptr);
}

// The resource writer's way of extending an executable on disk: copy the old
// file into a new buffered stream, open the resource file on it, put, close.
TEST_F(ResourceFile, ExecutableExtendedThroughBufferedFileCopy) {
    TempDir dir;
    const std::string oldName = dir.File("prog.bkp");
    const std::string newName = dir.File("prog.exe");
    const Bytes image = MakeImage(3000);
    WriteFileBytes(oldName, image);
    for (const char* key : {"first", "second"}) {
        {
            TBufStream backup(oldName.c_str(), stOpen, 512);
            // There is no delete for target because rf takes it over. rf is declared last and so
            // destroyed first, which writes the index; backup is closed before its file is
            // overwritten below.
            auto* target = new TBufStream(newName.c_str(), stCreate, 512);
            target->CopyFrom(backup, backup.GetSize());
            // Copying leaves the position at the end, while the image's header lies at the start.
            target->Seek(0);
            TResourceFile rf(target);
            TSample sample(7, 0, key);
            rf.Put(&sample, key);
            EXPECT_EQ(rf.Stream->Status, stOk);
        }
        // The next round extends what this one wrote.
        WriteFileBytes(oldName, ReadFileBytes(newName));
    }
    Bytes file = ReadFileBytes(newName);
    ASSERT_GT(file.size(), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin()));
    TResourceFile rf(new TBufStream(newName.c_str(), stOpenRead, 512));
    // The second round has to add to the block of the first: one base at 3000 with two entries,
    // not a second block behind it.
    EXPECT_EQ(rf.BasePos(), 3000);
    ASSERT_EQ(rf.Count(), 2);
    EXPECT_EQ(SampleA(rf, "first"), 7);
    EXPECT_EQ(SampleA(rf, "second"), 7);
}

// The index lies right behind the header at 12 and takes 7 bytes, so the size field is 19 - 8 =
// 11. Neither stored value offers room for an entry, yet the put has to succeed and survive a
// reopen.
TEST_F(ResourceFile, IndexStoredWithoutRoomStillTakesNewKeys) {
    // An index of no entries with limit 0 and delta 0, as another program may write it.
    const Bytes file = {'F', 'B', 'P', 'R', 11, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto rf = OpenBytes(file);
    ASSERT_EQ(rf->Stream->Status, stOk);
    TSample s(3, 0, "");
    rf->Put(&s, "k");
    EXPECT_EQ(rf->Stream->Status, stOk);
    auto back = OpenBytes(CloseToBytes(rf));
    EXPECT_EQ(SampleA(*back, "k"), 3);
}
