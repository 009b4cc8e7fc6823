/*
 * Loads the help context names of a header file into the caller's collection and words each
 * failure as a reason to follow the file's name, empty on success.
 */
#include "kestrelc/help_header.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "kestrel/help_ctx_file.h"
#include "kestrel/named_values.h"
#include "tv/dos/host_name.h"

std::string ReadHelpHeader(const std::string& path, std::unique_ptr<TNoCaseCollection>& names) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::string("cannot be opened: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return "is a directory, not a header file";
    // The loader takes the name in the program's form, while stat above takes the host's.
    switch (LoadHelpCtxNames(ProgramName(path), names)) {
        case THelpCtxLoad::Loaded:
            return {};
        case THelpCtxLoad::CannotOpen:
            return "cannot be opened for reading as an ordinary file";
        case THelpCtxLoad::ReadError:
            return "cannot be read to its end";
        case THelpCtxLoad::ListFull:
            return "defines more names than the list can hold";
    }
    return "cannot be read";
}
