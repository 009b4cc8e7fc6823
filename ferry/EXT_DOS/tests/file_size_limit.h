// A disk that takes only so many bytes, for the tests of a full disk: while
// the object lives, no file of the process grows beyond `bytes` (a write
// there comes up short or fails, with SIGXFSZ ignored). 0 bytes acts as a
// disk with no room at all. The destructor puts back the limit and the signal.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace ext_dos_test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace ext_dos_test
