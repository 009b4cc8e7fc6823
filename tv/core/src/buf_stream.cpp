// TBufStream keeps one window of the file in its buffer: the bytes
// [bufStart, bufStart + bufEnd), of which the first bufEnd are unwritten
// when dirty. The stream position is always inside the window or at its end.
#include <algorithm>
#include <cstring>

#include "tv/file_streams.h"

namespace {
constexpr size_t MaxBufSize = 1 << 20;
}

TBufStream::TBufStream(const char* fileName, uint16_t mode, size_t bufSize)
    : TDosStream(fileName, mode), buffer(std::clamp<size_t>(bufSize, 1, MaxBufSize)) {}

// Close has to run here, while the buffer still exists: the base destructor only closes the handle
// and would lose a dirty window.
TBufStream::~TBufStream() {
    Close();
}

// On failure dirty stays set and the window is kept, so a later flush tries the same bytes again.
bool TBufStream::FlushBuffer() {
    if (!dirty) {
        return true;
    }
    // Reading a window leaves filePos at its end: 50 bytes read at 100 leave it at 150, so writing
    // them back needs a seek to 100.
    if (filePos != bufStart && !SeekFile(bufStart)) {
        return false;
    }
    if (!WriteFile(buffer.data(), bufEnd)) {
        return false;
    }
    dirty = false;
    return true;
}

// Moves the window to the stream position. The flush comes first because bufStart and bufEnd still
// say where the dirty bytes belong. True with bufEnd 0 means end of file.
bool TBufStream::FillBuffer() {
    if (!FlushBuffer()) {
        return false;
    }
    bufStart += int32_t(bufPos);
    bufPos = 0;
    bufEnd = 0;
    if (filePos != bufStart && !SeekFile(bufStart)) {
        return false;
    }
    size_t got;
    if (!ReadFile(buffer.data(), buffer.size(), got)) {
        return false;
    }
    bufEnd = got;
    return true;
}

void TBufStream::DoRead(void* buf, size_t count) {
    if (Handle < 0) {
        Error(stError, 0);
        return;
    }
    auto out = static_cast<uint8_t*>(buf);
    while (count > 0) {
        if (bufPos >= bufEnd) {
            if (!FillBuffer()) {
                return;
            }
            if (bufEnd == 0) {
                Error(stReadError, 0);
                return;
            }
        }
        size_t n = std::min(count, bufEnd - bufPos);
        std::memcpy(out, buffer.data() + bufPos, n);
        out += n;
        bufPos += n;
        count -= n;
    }
}

void TBufStream::DoWrite(const void* buf, size_t count) {
    if (Handle < 0) {
        Error(stError, 0);
        return;
    }
    // Positions stop at INT32_MAX: at 2147483640 at most 7 more bytes are accepted, and a longer
    // write is refused before anything is copied.
    if (count > size_t(INT32_MAX) - size_t(DoGetPos())) {
        Error(stWriteError, 0);
        return;
    }
    auto in = static_cast<const uint8_t*>(buf);
    while (count > 0) {
        if (bufPos == buffer.size()) {
            if (!FlushBuffer()) {
                return;
            }
            bufStart += int32_t(bufPos);
            bufPos = 0;
            bufEnd = 0;
        }
        size_t n = std::min(count, buffer.size() - bufPos);
        std::memcpy(buffer.data() + bufPos, in, n);
        in += n;
        bufPos += n;
        count -= n;
        // Overwriting bytes inside the window must not shorten it, so bufEnd only grows here.
        bufEnd = std::max(bufEnd, bufPos);
        dirty = true;
    }
}

void TBufStream::DoSeek(int32_t pos) {
    if (pos >= bufStart && pos - bufStart <= int32_t(bufEnd)) {
        bufPos = size_t(pos - bufStart);
        return;
    }
    if (!FlushBuffer()) {
        return;
    }
    // The file itself is not moved yet; FillBuffer and FlushBuffer seek when filePos differs from
    // bufStart.
    bufStart = pos;
    bufPos = 0;
    bufEnd = 0;
}

int32_t TBufStream::DoGetPos() {
    return bufStart + int32_t(bufPos);
}

int32_t TBufStream::DoGetSize() {
    int32_t end = bufStart + int32_t(bufEnd);
    // fileSize learns of buffered bytes only at a flush. With fileSize 100, a dirty window of 30
    // bytes at 90 gives 120.
    return dirty && end > fileSize ? end : fileSize;
}

void TBufStream::DoTruncate() {
    int32_t pos = DoGetPos();
    if (!FlushBuffer()) {
        return;
    }
    bufStart = pos;
    bufPos = 0;
    bufEnd = 0;
    // The base method cuts at filePos, which can differ from the buffered position, so the file
    // must be moved there first.
    if (!SeekFile(pos)) {
        return;
    }
    TDosStream::DoTruncate();
}

void TBufStream::DoFlush() {
    FlushBuffer();
}
