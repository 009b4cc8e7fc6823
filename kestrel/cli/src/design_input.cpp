#include "kestrelc/design_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kestrel/design_file.h"
#include "kestrel/proto_dialog.h"

TDesignInput ReadDesignInput(const std::string& path) {
    TDesignInput in;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        in.Error = path + ": cannot be opened: " + std::strerror(errno);
        return in;
    }
    if (S_ISDIR(st.st_mode)) {
        in.Error = path + ": is a directory, not a design file";
        return in;
    }
    // The loader's own failure does not say why a file would not open.
    if (std::FILE* f = std::fopen(path.c_str(), "rb"); f != nullptr) {
        std::fclose(f);
    } else {
        in.Error = path + ": cannot be opened: " + std::strerror(errno);
        return in;
    }
    TDesignRead read = ReadDesignFile(path);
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

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
