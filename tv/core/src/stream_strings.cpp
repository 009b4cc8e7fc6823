// Length-byte and word-length strings of TStream.
#include <cstring>

#include "tv/str.h"
#include "tv/stream.h"

namespace {
constexpr size_t MaxStrLength = 255;
}

void TStream::WriteString(std::string_view s) {
    size_t n = s.size();
    if (n > MaxStrLength) {
        n = MaxStrLength;
    }
    WriteByte(uint8_t(n));
    Write(s.data(), n);
    if (s.size() > MaxStrLength) {
        Error(stWriteError, int(s.size()));
    }
}

void TStream::WriteStr(const char* s) {
    WriteString(s == nullptr ? std::string_view() : std::string_view(s));
}

std::string TStream::ReadString() {
    uint8_t n = ReadByte();
    if (Status != stOk || !CheckCount(n, 1, int32_t(MaxStrLength))) {
        return std::string();
    }
    std::string s(n, '\0');
    Read(s.data(), n);
    if (Status != stOk) {
        return std::string();
    }
    return s;
}

char* TStream::ReadStr() {
    std::string s = ReadString();
    return NewStr(s.data(), s.size());
}

char* TStream::ReadStr(char* buf, size_t bufSize) {
    std::string s = ReadString();
    if (bufSize == 0) {
        return buf;
    }
    size_t n = s.size() < bufSize - 1 ? s.size() : bufSize - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return buf;
}

void TStream::StrWrite(const char* s) {
    size_t n = s == nullptr ? 0 : std::strlen(s);
    if (n > 0xFFFF) {
        WriteWord(0xFFFF);
        Write(s, 0xFFFF);
        Error(stWriteError, int(n));
        return;
    }
    WriteWord(uint16_t(n));
    Write(s, n);
}

char* TStream::StrRead() {
    uint16_t n = ReadWord();
    if (Status != stOk || n == 0 || !CheckCount(n, 1, 0xFFFF)) {
        return nullptr;
    }
    char* s = new char[size_t(n) + 1];
    Read(s, n);
    if (Status != stOk) {
        delete[] s;
        return nullptr;
    }
    s[n] = '\0';
    return s;
}
