// Host files through TDosStream and TBufStream.
#include "tv/file_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <vector>

#include "temp_dir.h"

namespace {
using Bytes = std::vector<uint8_t>;
}

// The blocks share one file and depend on their order: it has to be missing at first, then holds
// "hello", "hell!", "hall!" and in the end nothing. The braces destroy one block's stream before
// the next block opens the file.
TEST(TDosStream, OpenModes) {
    TempDir dir;
    const std::string name = dir.File("f.bin");
    {
        TDosStream missing(name.c_str(), stOpen);
        EXPECT_EQ(missing.Status, stInitError);
        EXPECT_EQ(missing.ErrorInfo, ENOENT);
        missing.Reset();
        missing.WriteByte(1);  // an unopened stream stays unusable
        EXPECT_NE(missing.Status, stOk);
    }
    {
        TDosStream created(name.c_str(), stCreate);
        ASSERT_EQ(created.Status, stOk);
        created.Write("hello", 5);
        created.Close();
        EXPECT_EQ(created.Status, stOk);
    }
    EXPECT_EQ(ReadFileBytes(name), (Bytes{'h', 'e', 'l', 'l', 'o'}));
    {
        TDosStream reader(name.c_str(), stOpenRead);
        ASSERT_EQ(reader.Status, stOk);
        EXPECT_EQ(reader.GetSize(), 5);
        EXPECT_EQ(reader.ReadByte(), 'h');
        reader.WriteByte('X');  // read-only
        EXPECT_EQ(reader.Status, stWriteError);
    }
    {
        // Opening for writing keeps the content: only byte 4 changes, "hello" to "hell!", which
        // the next block builds on.
        TDosStream writer(name.c_str(), stOpenWrite);
        ASSERT_EQ(writer.Status, stOk);
        writer.Seek(4);
        writer.WriteByte('!');
        writer.Seek(0);
        writer.ReadByte();  // write-only
        EXPECT_EQ(writer.Status, stReadError);
    }
    {
        TDosStream both(name.c_str(), stOpen);
        ASSERT_EQ(both.Status, stOk);
        both.Seek(1);
        both.WriteByte('a');
        // Reads and writes share one position, which stands at 2 after the write; without going
        // back, five bytes would run past the end.
        both.Seek(0);
        char b[5];
        both.Read(b, 5);
        EXPECT_EQ(std::string(b, 5), "hall!");
    }
    {
        TDosStream again(name.c_str(), stCreate);  // empties the file
        EXPECT_EQ(again.GetSize(), 0);
    }
    EXPECT_TRUE(ReadFileBytes(name).empty());
    {
        TDosStream badMode(name.c_str(), 0x1234);
        EXPECT_EQ(badMode.Status, stInitError);
        TDosStream directory(dir.File("").c_str(), stOpenRead);
        EXPECT_EQ(directory.Status, stInitError);
    }
}

// Three bytes fit the 512-byte buffer, so they stay out of the file until Flush, while GetSize
// already counts them. Close writes what is left and ends the stream's use: the later write must
// fail.
TEST(TBufStream, WritesReachTheFileOnFlushAndClose) {
    TempDir dir;
    const std::string name = dir.File("b.bin");
    TBufStream s(name.c_str(), stCreate, 512);
    s.Write("abc", 3);
    EXPECT_EQ(s.GetSize(), 3);
    EXPECT_TRUE(ReadFileBytes(name).empty());  // still in the buffer
    s.Flush();
    EXPECT_EQ(ReadFileBytes(name), (Bytes{'a', 'b', 'c'}));
    s.WriteByte('d');
    s.Close();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(ReadFileBytes(name), (Bytes{'a', 'b', 'c', 'd'}));
    s.WriteByte('e');
    EXPECT_NE(s.Status, stOk);
}

// No Flush or Close here: leaving the block has to write the buffer. The word is stored low byte
// first, so 0x0201 becomes the bytes 1, 2.
TEST(TBufStream, DestructionFlushes) {
    TempDir dir;
    const std::string name = dir.File("d.bin");
    {
        TBufStream s(name.c_str(), stCreate, 512);
        s.WriteWord(0x0201);
    }
    EXPECT_EQ(ReadFileBytes(name), (Bytes{1, 2}));
}

// Random reads, writes, seeks and truncations through buffers of several
// sizes behave exactly like a plain byte array.
TEST(TBufStream, BehavesLikeAByteArray) {
    TempDir dir;
    for (size_t bufSize : {size_t(1), size_t(7), size_t(64), size_t(512)}) {
        const std::string name = dir.File("m" + std::to_string(bufSize));
        // model holds what the file should contain and pos where the stream should stand. At the
        // start of a step pos never exceeds model.size(), so the subtraction for a read cannot
        // wrap.
        Bytes model;
        int32_t pos = 0;
        // A fixed seed per buffer size makes a failure repeat at the same step.
        std::mt19937 rng{unsigned(bufSize)};
        {
            TBufStream s(name.c_str(), stCreate, bufSize);
            for (int step = 0; step < 3000; ++step) {
                int op = int(rng() % 10);
                if (op < 4) {  // write
                    Bytes chunk(rng() % 40);
                    for (auto& b : chunk) {
                        b = uint8_t(rng());
                    }
                    s.Write(chunk.data(), chunk.size());
                    // A write inside the content overwrites; only one that runs past the end grows
                    // it. With 50 bytes, pos 30 and a chunk of 30, the size becomes 60.
                    if (model.size() < size_t(pos) + chunk.size()) {
                        model.resize(size_t(pos) + chunk.size());
                    }
                    std::copy(chunk.begin(), chunk.end(), model.begin() + pos);
                    pos += int32_t(chunk.size());
                } else if (op < 7) {  // read what is there
                    size_t avail = model.size() - size_t(pos);
                    // n may reach avail but not pass it: a short read would set an error, and the
                    // stOk check would end the test.
                    size_t n = avail == 0 ? 0 : rng() % (avail + 1);
                    Bytes got(n);
                    s.Read(got.data(), n);
                    ASSERT_EQ(got, Bytes(model.begin() + pos, model.begin() + pos + int32_t(n)));
                    pos += int32_t(n);
                } else if (op < 9) {  // seek, sometimes past the end
                    pos = int32_t(rng() % (model.size() + 10));
                    s.Seek(pos);
                    // The byte written at once fills the gap with zeros, as resize does: from size
                    // 20 and pos 25, bytes 20 to 24 are 0, byte 25 is 0x5A and the size is 26. It
                    // also brings pos back within the model.
                    if (size_t(pos) > model.size()) {
                        s.WriteByte(0x5A);
                        model.resize(size_t(pos) + 1);
                        model[size_t(pos)] = 0x5A;
                        ++pos;
                    }
                } else if (!model.empty()) {  // truncate
                    // pos lies below the size, so at least one byte is cut. An empty model is
                    // skipped above, since a remainder by 0 is undefined.
                    pos = int32_t(rng() % model.size());
                    s.Seek(pos);
                    s.Truncate();
                    model.resize(size_t(pos));
                }
                ASSERT_EQ(s.Status, stOk) << "buffer " << bufSize << " step " << step;
                ASSERT_EQ(s.GetPos(), pos);
                ASSERT_EQ(s.GetSize(), int32_t(model.size()));
            }
        }
        // The stream is gone by now, so its last buffered bytes have to be in the file.
        EXPECT_EQ(ReadFileBytes(name), model) << "buffer " << bufSize;
    }
}

TEST(TBufStream, ReadsAnExistingFileAcrossBufferBoundaries) {
    TempDir dir;
    const std::string name = dir.File("r.bin");
    Bytes data(2000);
    for (size_t i = 0; i < data.size(); ++i) {
        // Bytes 512 apart differ, since 512 is not a multiple of 251, so a block taken from the
        // wrong place shows.
        data[i] = uint8_t(i % 251);
    }
    WriteFileBytes(name, data);
    TBufStream s(name.c_str(), stOpenRead, 512);
    ASSERT_EQ(s.GetSize(), 2000);
    Bytes got(2000);
    // The first read crosses the boundary at 512; the second, starting at 700, crosses those at
    // 1024 and 1536.
    s.Read(got.data(), 700);
    s.Read(got.data() + 700, 1300);
    EXPECT_EQ(got, data);
    s.ReadByte();
    EXPECT_EQ(s.Status, stReadError);
}

// A read-only file is read ahead in blocks: random reads of every size
// (below, across and above a block) and seeks anywhere, through the stream
// alone and through buffers of several sizes, give the file's bytes.
TEST(TDosStream, ReadAheadGivesTheFilesBytes) {
    TempDir dir;
    const std::string name = dir.File("ahead.bin");
    Bytes data(3 * TDosStream::ReadAheadSize + 123);
    std::mt19937 fill{7};
    for (auto& b : data) {
        b = uint8_t(fill());
    }
    WriteFileBytes(name, data);
    const auto size = int32_t(data.size());
    // 0 stands for a plain TDosStream without a buffer on top.
    for (size_t bufSize : {size_t(0), size_t(1), size_t(512), 2 * TDosStream::ReadAheadSize}) {
        std::unique_ptr<TDosStream> s =
            bufSize == 0 ? std::make_unique<TDosStream>(name.c_str(), stOpenRead)
                         : std::make_unique<TBufStream>(name.c_str(), stOpenRead, bufSize);
        ASSERT_EQ(s->GetSize(), size);
        std::mt19937 rng{unsigned(bufSize) + 1};
        int32_t pos = 0;
        for (int step = 0; step < 400; ++step) {
            if (rng() % 3 == 0) {
                pos = int32_t(rng() % uint32_t(size + 1));
                s->Seek(pos);
            } else {
                const auto avail = uint32_t(size - pos);
                // About one read in four may run to the end of the file; the others stop at 3000
                // bytes.
                const uint32_t limit = rng() % 4 == 0 ? avail : std::min(avail, 3000U);
                const size_t n = rng() % (limit + 1);
                Bytes got(n);
                s->Read(got.data(), n);
                ASSERT_TRUE(std::equal(got.begin(), got.end(), data.begin() + pos))
                    << "buffer " << bufSize << " step " << step << " at " << pos << " n " << n;
                pos += int32_t(n);
            }
            ASSERT_EQ(s->Status, stOk) << "buffer " << bufSize << " step " << step;
            ASSERT_EQ(s->GetPos(), pos);
        }
        s->Seek(size - 1);
        EXPECT_EQ(s->ReadByte(), data.back());
        s->ReadByte();
        EXPECT_EQ(s->Status, stReadError) << "buffer " << bufSize;
    }
}
