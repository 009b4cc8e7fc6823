#include "kestrelc/design_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kestrel/design_file.h"
#include "kestrel/proto_dialog.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/file_streams.h"

namespace {

// The bytes of a pipe, to its end: the file streams need a file's size to
// read a design, which a pipe does not have. Empty on success, else why not.
std::string ReadWholePipe(const std::string& path, std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return std::string("cannot be opened: ") + std::strerror(errno);
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 &&
           bytes.size() <= size_t(TMemoryStream::MaxSize))
        bytes.append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (failed)
        return std::string("cannot be read: ") + std::strerror(readErrno);
    if (bytes.size() > size_t(TMemoryStream::MaxSize))
        return "holds more than " + std::to_string(TMemoryStream::MaxSize) +
               " bytes, more than any design";
    return {};
}

}  // namespace

TDesignInput ReadDesignInput(const std::string& path) {
    TDesignInput in;
    // The designer's loader takes no longer name.
    if (FileNameTooLong(path)) {
        in.Error = path + ": a name longer than " + std::to_string(MaxFileNameLen) +
                   " characters is not read";
        return in;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        in.Error = path + ": cannot be opened: " + std::strerror(errno);
        return in;
    }
    if (S_ISDIR(st.st_mode)) {
        in.Error = path + ": is a directory, not a design file";
        return in;
    }
    // The file streams open no larger file.
    if (S_ISREG(st.st_mode) && st.st_size > INT32_MAX) {
        in.Error = path + ": is larger than 2 GiB; no design is";
        return in;
    }
    TDesignRead read;
    if (S_ISFIFO(st.st_mode)) {
        // Opened once only: what a pipe holds is read by whoever opens it.
        std::string bytes;
        if (std::string why = ReadWholePipe(path, bytes); !why.empty()) {
            in.Error = path + ": " + why;
            return in;
        }
        TMemoryStream stream(bytes.data(), bytes.size());
        read = ReadDesign(stream);
    } else {
        // The loader's own failure does not say why a file would not open.
        if (std::FILE* f = std::fopen(path.c_str(), "rb"); f != nullptr) {
            std::fclose(f);
        } else {
            in.Error = path + ": cannot be opened: " + std::strerror(errno);
            return in;
        }
        read = ReadDesignFile(ProgramName(path));
    }
    switch (read.Result) {
        case TDesignReadResult::Ok:
            in.Dialog = std::move(read.Dialog);
            break;
        case TDesignReadResult::NotADesign:
            in.Error = path + ": not a design file (it does not begin with the bytes CD AB 34 12)";
            break;
        case TDesignReadResult::ReadError:
            in.Error = path + ": damaged design file: its dialog cannot be read whole";
            break;
    }
    return in;
}
