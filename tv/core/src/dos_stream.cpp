/*
 * Implements a stream over a POSIX file descriptor, with positions and sizes held in 32 bits.
 * DoRead goes through ReadFile, which serves read-only regular files from a read-ahead window and
 * others straight from the descriptor. filePos is the stream's position, while hostPos tracks
 * where the descriptor stands during windowed reading, so the two may differ. Failures are passed
 * to Error at the place where they occur, and the bool results just tell callers to stop.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "tv/dos/host_name.h"
#include "tv/file_streams.h"

namespace {

// The separate known flag is needed because 0 can be a valid set of flags: O_RDONLY is 0 on common
// systems.
int OpenFlags(uint16_t mode, bool& known) {
    known = true;
    switch (mode) {
        case stCreate:
            return O_RDWR | O_CREAT | O_TRUNC;
        case stOpenRead:
            return O_RDONLY;
        case stOpenWrite:
            return O_WRONLY;
        case stOpen:
            return O_RDWR;
        default:
            known = false;
            return 0;
    }
}

}  // namespace

TDosStream::TDosStream(const char* fileName, uint16_t mode) {
    bool known;
    int flags = OpenFlags(mode, known);
    if (!known || fileName == nullptr) {
        Error(stInitError, EINVAL);
        return;
    }
    Handle = ::open(HostName(fileName).c_str(), flags | O_CLOEXEC, 0666);
    if (Handle < 0) {
        Error(stInitError, errno);
        return;
    }
    struct stat st;
    // Opening a directory for reading succeeds on POSIX systems, so the kind of file is checked
    // after the open. A refused file keeps its Handle until Close or the destructor releases it.
    if (::fstat(Handle, &st) != 0) {
        Error(stInitError, errno);
    } else if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        Error(stInitError, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    } else if (st.st_size > INT32_MAX) {
        Error(stInitError, EFBIG);
    } else {
        fileSize = int32_t(st.st_size);
        // Reading ahead would take bytes from a pipe or terminal that nobody asked for yet, and a
        // writable stream could make the window stale.
        readsAhead = mode == stOpenRead && S_ISREG(st.st_mode);
    }
}

// Unlike Close, this neither flushes nor reports a failing close.
TDosStream::~TDosStream() {
    if (Handle >= 0) {
        ::close(Handle);
        Handle = -1;
    }
}

void TDosStream::Close() {
    Flush();
    if (Handle >= 0) {
        if (::close(Handle) != 0) {
            Error(stWriteError, errno);
        }
        // The handle is given up even when close fails, because its number may already belong to
        // another file.
        Handle = -1;
    }
}

// A true result with got below count means the end of the file; false means an error that was
// already reported.
bool TDosStream::ReadFile(void* buf, size_t count, size_t& got) {
    return readsAhead ? ReadThroughWindow(buf, count, got) : ReadHost(buf, count, got);
}

bool TDosStream::ReadThroughWindow(void* buf, size_t count, size_t& got) {
    got = 0;
    auto p = static_cast<uint8_t*>(buf);
    while (got < count) {
        // With a window of 512 bytes starting at 1024 and filePos at 1500, offset is 476 and 36
        // bytes are left. A request for 100 copies those 36, and the next round reads on from
        // 1536.
        const int64_t offset = int64_t(filePos) - windowStart;
        if (offset >= 0 && offset < int64_t(windowEnd)) {
            const size_t n = std::min(count - got, windowEnd - size_t(offset));
            std::memcpy(p + got, window.data() + offset, n);
            got += n;
            filePos += int32_t(n);
            continue;
        }
        if (hostPos != filePos) {
            if (::lseek(Handle, filePos, SEEK_SET) < 0) {
                // The descriptor's place is now unknown; -1 matches no filePos, so the next read
                // outside the window seeks again.
                hostPos = -1;
                Error(stReadError, errno);
                return false;
            }
            hostPos = filePos;
        }
        // What a whole block would not hold goes straight to the caller.
        const bool direct = count - got >= ReadAheadSize;
        if (!direct && window.empty())
            window.resize(std::clamp<size_t>(size_t(fileSize), 512, ReadAheadSize));
        // Saved because ReadHost moves filePos forward by what it reads.
        const int32_t start = filePos;
        size_t n = 0;
        const bool ok =
            direct ? ReadHost(p + got, count - got, n) : ReadHost(window.data(), window.size(), n);
        hostPos = ok ? start + int64_t(n) : -1;
        if (!ok || direct) {
            got += n;
            return ok;
        }
        windowStart = start;
        windowEnd = n;
        filePos = start;  // the window's bytes are handed out above
        // An empty block is the end of the file: got stays short and the result is still true.
        if (n == 0)
            break;
    }
    return true;
}

// Repeats the read because one call may deliver fewer bytes than asked, as pipes often do. It
// stops early just at the end of the file or on an error, and filePos moves only on success.
bool TDosStream::ReadHost(void* buf, size_t count, size_t& got) {
    got = 0;
    auto p = static_cast<char*>(buf);
    while (got < count) {
        ssize_t n = ::read(Handle, p + got, count - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Error(stReadError, errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += size_t(n);
    }
    filePos += int32_t(got);
    return true;
}

bool TDosStream::WriteFile(const void* buf, size_t count) {
    // Checked before anything is written, so that filePos cannot overflow. At position 2147483000
    // there is room for 647 more bytes, and a write of 648 is refused whole.
    if (count > size_t(INT32_MAX - filePos)) {
        Error(stWriteError, EFBIG);
        return false;
    }
    auto p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(Handle, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Error(stWriteError, errno);
            return false;
        }
        done += size_t(n);
    }
    filePos += int32_t(count);
    // Overwriting bytes inside the file leaves its size alone; just a write that passes the old
    // end raises it.
    if (filePos > fileSize) {
        fileSize = filePos;
    }
    return true;
}

bool TDosStream::SeekFile(int32_t pos) {
    if (Handle < 0) {
        Error(stError, EBADF);
        return false;
    }
    // A negative position falls through to lseek, which refuses it. One past the end is accepted,
    // and a later read there comes up short.
    if (readsAhead && pos >= 0) {
        filePos = pos;  // the descriptor follows at the next read outside the window
        return true;
    }
    if (::lseek(Handle, pos, SEEK_SET) < 0) {
        Error(stError, errno);
        return false;
    }
    filePos = pos;
    return true;
}

void TDosStream::DoRead(void* buf, size_t count) {
    if (Handle < 0) {
        Error(stError, EBADF);
        return;
    }
    size_t got;
    // An error inside ReadFile is already reported, so only the plain end of the file is turned
    // into stReadError here, with code 0.
    if (ReadFile(buf, count, got) && got < count) {
        Error(stReadError, 0);
    }
}

void TDosStream::DoWrite(const void* buf, size_t count) {
    if (Handle < 0) {
        Error(stError, EBADF);
        return;
    }
    WriteFile(buf, count);
}

void TDosStream::DoSeek(int32_t pos) {
    SeekFile(pos);
}

int32_t TDosStream::DoGetPos() {
    return filePos;
}

int32_t TDosStream::DoGetSize() {
    return fileSize;
}

void TDosStream::DoTruncate() {
    if (Handle < 0) {
        Error(stError, EBADF);
        return;
    }
    // Cuts the file at the current position. If that lies past the end, ftruncate extends the file
    // with zero bytes instead.
    if (::ftruncate(Handle, filePos) != 0) {
        Error(stWriteError, errno);
        return;
    }
    fileSize = filePos;
}
