// Length-byte and word-length strings of TStream.
#include <cstring>

#include "tv/stream.h"

namespace {
constexpr size_t MaxStrLength = 255;

// The n characters of a string whose length has been read; empty when the
// stream fails on them.
std::string ReadChars(TStream& in, size_t n) {
    std::string s(n, '\0');
    in.Read(s.data(), n);
    if (in.Status != stOk) {
        return std::string();
    }
    return s;
}
}  // namespace

void TStream::WriteStr(std::string_view s) {
    size_t n = s.size();
    // Overlong text is cut but still written, so the length byte matches the bytes behind it: 300
    // characters store 255.
    if (n > MaxStrLength) {
        n = MaxStrLength;
    }
    WriteByte(uint8_t(n));
    Write(s.data(), n);
    // Raised after the writes, because Write does nothing once Status holds an error.
    if (s.size() > MaxStrLength) {
        Error(stWriteError, int(s.size()));
    }
}

std::string TStream::ReadStr() {
    uint8_t n = ReadByte();
    // Checks that the bytes are there before ReadChars allocates for them.
    if (Status != stOk || !CheckCount(n, 1, int32_t(MaxStrLength))) {
        return std::string();
    }
    return ReadChars(*this, n);
}

char* TStream::ReadStr(char* buf, size_t bufSize) {
    std::string s = ReadStr();
    // Leaves early because bufSize - 1 would wrap; the string has been consumed all the same.
    if (bufSize == 0) {
        return buf;
    }
    // Keeps one byte for the terminator: a buffer of 8 takes at most 7 characters.
    size_t n = s.size() < bufSize - 1 ? s.size() : bufSize - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return buf;
}

void TStream::StrWrite(std::string_view s) {
    size_t n = s.size();
    if (n > 0xFFFF) {
        WriteWord(0xFFFF);
        Write(s.data(), 0xFFFF);
        Error(stWriteError, int(n));
        return;
    }
    WriteWord(uint16_t(n));
    Write(s.data(), n);
}

std::string TStream::StrRead() {
    uint16_t n = ReadWord();
    if (Status != stOk || n == 0 || !CheckCount(n, 1, 0xFFFF)) {
        return std::string();
    }
    return ReadChars(*this, n);
}
