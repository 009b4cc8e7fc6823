/*
 * Keeps a stream's contents in a growable byte vector. The public stream calls check Status first
 * and then reach these hooks, which share one position that reads and writes advance.
 */
#include <cstring>

#include "tv/file_streams.h"

TMemoryStream::TMemoryStream(const void* data, size_t size) {
    if (size > size_t(MaxSize)) {
        Error(stInitError, 0);
        return;
    }
    auto p = static_cast<const uint8_t*>(data);
    bytes.assign(p, p + size);
}

void TMemoryStream::DoRead(void* buf, size_t count) {
    if (pos > DoGetSize() || count > size_t(DoGetSize() - pos)) {
        Error(stReadError, 0);
        return;
    }
    std::memcpy(buf, bytes.data() + pos, count);
    pos += int32_t(count);
}

void TMemoryStream::DoWrite(const void* buf, size_t count) {
    // Subtracting from MaxSize avoids the overflow that pos + count could cause.
    if (count > size_t(MaxSize) || pos > MaxSize - int32_t(count)) {
        Error(stWriteError, 0);
        return;
    }
    size_t end = size_t(pos) + count;
    // After a seek past the end this also fills the gap with zeros: size 4, pos 10, count 2 gives
    // 12 bytes.
    if (end > bytes.size()) {
        bytes.resize(end);
    }
    std::memcpy(bytes.data() + pos, buf, count);
    pos = int32_t(end);
}

void TMemoryStream::DoSeek(int32_t newPos) {
    pos = newPos;
}

void TMemoryStream::DoTruncate() {
    if (size_t(pos) < bytes.size()) {
        bytes.resize(size_t(pos));
    }
}
