// Streams on the host's files (TDosStream, TBufStream) and in memory
// (TMemoryStream).
#pragma once

#include <cstdint>
#include <vector>

#include "tv/stream.h"

// Open modes of TDosStream and TBufStream.
constexpr uint16_t stCreate = 0x3C00;     // create or empty the file, read and write
constexpr uint16_t stOpenRead = 0x3D00;   // existing file, read only
constexpr uint16_t stOpenWrite = 0x3D01;  // existing file, write only
constexpr uint16_t stOpen = 0x3D02;       // existing file, read and write

// A stream on a host file, unbuffered. The name is the program's (code page
// 437, HostName gives the host's). A file that cannot be opened, or an
// unknown mode, gives stInitError with errno in ErrorInfo; the stream is then
// unusable until destroyed. Files larger than 2 GiB are refused the same way.
// A regular file opened with stOpenRead is read from the host in blocks of up
// to ReadAheadSize bytes, where the host's page cache stands in for a disk
// cache: the stream reads the same bytes with far fewer host calls, and a
// change another program makes to a block already read is not seen.
class TDosStream : public TStream {
public:
    // The host file descriptor, -1 when closed.
    int Handle = -1;
    static constexpr size_t ReadAheadSize = size_t{64} * 1024;

    TDosStream(const char* fileName, uint16_t mode);
    // Closes the file (flushing first); errors are lost here, so callers that
    // care call Close and check Status.
    ~TDosStream() override;

    // Flushes and closes the file; a failure sets stWriteError. Later
    // operations fail with stError.
    void Close();

protected:
    void DoRead(void* buf, size_t count) override;
    void DoWrite(const void* buf, size_t count) override;
    void DoSeek(int32_t pos) override;
    int32_t DoGetPos() override;
    int32_t DoGetSize() override;
    void DoTruncate() override;

    // Unbuffered access to the file for TBufStream.
    bool ReadFile(void* buf, size_t count, size_t& got);
    bool WriteFile(const void* buf, size_t count);
    bool SeekFile(int32_t pos);
    int32_t fileSize = 0;  // the size of the file on disk
    int32_t filePos = 0;   // the stream's position in the file

private:
    bool ReadHost(void* buf, size_t count, size_t& got);
    bool ReadThroughWindow(void* buf, size_t count, size_t& got);

    // The read-ahead of a read-only regular file: the window holds the
    // file's bytes [windowStart, windowStart + windowEnd); hostPos is the
    // descriptor's position, -1 when a failed call left it unknown.
    bool readsAhead = false;
    std::vector<uint8_t> window;
    int32_t windowStart = 0;
    size_t windowEnd = 0;
    int64_t hostPos = 0;
};

// A file stream with a buffer of bufSize bytes (512 in the programs). Data
// is written through on Flush, on Seek out of the buffered range, on Close
// and on destruction.
class TBufStream : public TDosStream {
public:
    TBufStream(const char* fileName, uint16_t mode, size_t bufSize);
    ~TBufStream() override;

protected:
    void DoRead(void* buf, size_t count) override;
    void DoWrite(const void* buf, size_t count) override;
    void DoSeek(int32_t pos) override;
    int32_t DoGetPos() override;
    int32_t DoGetSize() override;
    void DoTruncate() override;
    void DoFlush() override;

private:
    bool FlushBuffer();
    bool FillBuffer();

    std::vector<uint8_t> buffer;
    int32_t bufStart = 0;  // file offset of buffer[0]
    size_t bufPos = 0;     // the stream position is bufStart + bufPos
    size_t bufEnd = 0;     // valid bytes in the buffer
    bool dirty = false;    // buffer[0..bufEnd) holds unwritten data
};

// A stream in memory, growing as it is written, up to MaxSize bytes (more is
// stWriteError).
class TMemoryStream : public TStream {
public:
    static constexpr int32_t MaxSize = 256 * 1024 * 1024;

    TMemoryStream() = default;
    // A stream holding a copy of the given bytes, positioned at 0.
    TMemoryStream(const void* data, size_t size);

    const std::vector<uint8_t>& Data() const { return bytes; }

protected:
    void DoRead(void* buf, size_t count) override;
    void DoWrite(const void* buf, size_t count) override;
    void DoSeek(int32_t pos) override;
    int32_t DoGetPos() override { return pos; }
    int32_t DoGetSize() override { return int32_t(bytes.size()); }
    void DoTruncate() override;

private:
    std::vector<uint8_t> bytes;
    int32_t pos = 0;
};
