#include "tv/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tv/dos/errors.h"
#include "tv/dos/find.h"
#include "tv/dos/host_name.h"
#include "tv/dos/wildcard.h"

namespace {

// ENOENT means a missing file when its directory exists, else a missing path.
// Names here are the host's.
int MissingError(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return dosFileNotFound;
    }
    struct stat st {};
    const std::string dir = name.substr(0, slash);
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? dosFileNotFound : dosPathNotFound;
}

int ErrorFor(int err, const std::string& name) {
    return err == ENOENT ? MissingError(name) : DosErrorFromErrno(err);
}

}  // namespace

bool FileExists(const std::string& name) {
    // A file named exactly counts even when its name begins with a dot: on the
    // host that is a common file the user typed, and taking it for a missing
    // one would overwrite it without a backup or a question. Wildcards still
    // match ordinary files only.
    const std::size_t slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    SearchRec s;
    return FindFirst(name, HasWildcards(last) ? 0 : faHidden, s) == dosOk;
}

int Rename(const std::string& oldProgramName, const std::string& newProgramName) {
    if (FileNameTooLong(oldProgramName) || FileNameTooLong(newProgramName)) {
        return dosNameTooLong;
    }
    if (oldProgramName.empty() || newProgramName.empty()) {
        return dosFileNotFound;
    }
    const std::string oldName = HostName(oldProgramName);
    const std::string newName = HostName(newProgramName);
    struct stat st {};
    if (lstat(oldName.c_str(), &st) != 0) {
        return ErrorFor(errno, oldName);
    }
    if (renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) {
        return dosOk;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno == ENOENT ? MissingError(newName) : DosErrorFromErrno(errno);
    }
    // A file system without no-replace renames: test first (not atomic, but
    // still never replaces a file that was there when we looked).
    if (lstat(newName.c_str(), &st) == 0) {
        return dosAccessDenied;
    }
    if (std::rename(oldName.c_str(), newName.c_str()) == 0) {
        return dosOk;
    }
    return errno == ENOENT ? MissingError(newName) : DosErrorFromErrno(errno);
}

int Erase(const std::string& programName) {
    if (FileNameTooLong(programName)) {
        return dosNameTooLong;
    }
    if (programName.empty()) {
        return dosFileNotFound;
    }
    const std::string name = HostName(programName);
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
        return ErrorFor(errno, name);
    }
    if (S_ISDIR(st.st_mode)) {
        return dosAccessDenied;
    }
    return unlink(name.c_str()) == 0 ? dosOk : ErrorFor(errno, name);
}
