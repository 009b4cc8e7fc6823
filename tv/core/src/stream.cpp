/*
 * Implements what all streams share: the error state, guarded access and little-endian primitives.
 * Public calls check Status and then run the Do hooks of the derived class. The first error stays
 * until Reset, and meanwhile reads give zeros and writes do nothing, so a caller can make a run of
 * calls and test Status once at the end.
 */
#include "tv/stream.h"

#include <cstring>

TStream::~TStream() = default;

void TStream::Error(int code, int info) {
    // Counted even when Status already holds an error, and not cleared by Reset, so a load scope
    // can notice errors that were reset.
    ++errorEvents;
    if (Status == stOk) {
        Status = code;
        ErrorInfo = info;
    }
}

void TStream::Reset() {
    Status = stOk;
    ErrorInfo = 0;
}

void TStream::Read(void* buf, size_t count) {
    if (count == 0) {
        return;
    }
    if (Status == stOk) {
        DoRead(buf, count);
    }
    // Covers a skipped read as well as one that failed just now, so the primitives never return
    // uninitialized bytes.
    if (Status != stOk) {
        std::memset(buf, 0, count);
    }
}

void TStream::Write(const void* buf, size_t count) {
    if (Status == stOk && count > 0) {
        DoWrite(buf, count);
    }
}

void TStream::Seek(int32_t pos) {
    if (Status != stOk) {
        return;
    }
    if (pos < 0) {
        Error(stError, pos);
        return;
    }
    DoSeek(pos);
}

int32_t TStream::GetPos() {
    if (Status != stOk) {
        return -1;
    }
    int32_t pos = DoGetPos();
    // Tested again because the hook itself may raise an error.
    return Status == stOk ? pos : -1;
}

int32_t TStream::GetSize() {
    if (Status != stOk) {
        return -1;
    }
    int32_t size = DoGetSize();
    return Status == stOk ? size : -1;
}

void TStream::Truncate() {
    if (Status == stOk) {
        DoTruncate();
    }
}

void TStream::Flush() {
    if (Status == stOk) {
        DoFlush();
    }
}

void TStream::CopyFrom(TStream& source, int32_t count) {
    uint8_t chunk[4096];
    while (count > 0 && Status == stOk) {
        // A count of 10000 goes in pieces of 4096, 4096 and 1808.
        size_t n = count < int32_t(sizeof chunk) ? size_t(count) : sizeof chunk;
        source.Read(chunk, n);
        if (source.Status != stOk) {
            Error(stReadError, source.Status);
            return;
        }
        Write(chunk, n);
        count -= int32_t(n);
    }
}

int32_t TStream::Remaining() {
    int32_t size = GetSize();
    int32_t pos = GetPos();
    // A seek may have gone past the end, which leaves nothing to read.
    if (Status != stOk || pos > size) {
        return 0;
    }
    return size - pos;
}

bool TStream::CheckCount(int32_t count, int32_t minItemBytes, int32_t cap) {
    if (Status != stOk) {
        return false;
    }
    // Lets a loader reject a count before it allocates for it. The product is 64-bit so that it
    // cannot wrap: 300 items of at least 8 bytes need 2400 bytes remaining.
    bool fits = count >= 0 && count <= cap &&
                int64_t(count) * (minItemBytes < 0 ? 0 : minItemBytes) <= int64_t(Remaining());
    if (!fits) {
        Error(stReadError, count);
    }
    return fits;
}

// ---- primitives ---------------------------------------------------------------

uint8_t TStream::ReadByte() {
    uint8_t b;
    Read(&b, 1);
    return b;
}

void TStream::WriteByte(uint8_t v) {
    Write(&v, 1);
}

bool TStream::ReadBool() {
    return ReadByte() != 0;
}

void TStream::WriteBool(bool v) {
    WriteByte(v ? 1 : 0);
}

uint16_t TStream::ReadWord() {
    uint8_t b[2];
    Read(b, 2);
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return uint16_t(b[0] | (b[1] << 8));
}

void TStream::WriteWord(uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    Write(b, 2);
}

int16_t TStream::ReadInteger() {
    return int16_t(ReadWord());
}

void TStream::WriteInteger(int16_t v) {
    WriteWord(uint16_t(v));
}

uint32_t TStream::ReadLongWord() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void TStream::WriteLongWord(uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Write(b, 4);
}

int32_t TStream::ReadLongInt() {
    return int32_t(ReadLongWord());
}

void TStream::WriteLongInt(int32_t v) {
    WriteLongWord(uint32_t(v));
}

TPoint TStream::ReadPoint() {
    TPoint p;
    // Separate statements fix the order, X before Y.
    p.X = ReadInteger();
    p.Y = ReadInteger();
    return p;
}

void TStream::WritePoint(TPoint p) {
    WriteInteger(p.X);
    WriteInteger(p.Y);
}

TRect TStream::ReadRect() {
    TRect r;
    r.A = ReadPoint();
    r.B = ReadPoint();
    return r;
}

void TStream::WriteRect(const TRect& r) {
    WritePoint(r.A);
    WritePoint(r.B);
}
