#include "kestrel/file_search.h"

#include <sys/stat.h>

#include <vector>

#include "tv/dos/environment.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/path.h"
#include "tv/file_streams.h"

namespace {

// Found when it is an ordinary file (a directory or a pipe is no help file,
// and opening a pipe could wait for ever) that opens for reading and closes
// without error. Reading is all the help viewer does, so a read-only file
// installed with the program counts.
bool CanBeRead(const std::string& fileName) {
    if (fileName.empty() || FileNameTooLong(fileName))
        return false;
    struct stat st;
    if (::stat(HostName(fileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    TDosStream s(fileName.c_str(), stOpenRead);
    if (s.Status != stOk)
        return false;
    s.Close();
    return s.Status == stOk;
}

std::vector<std::string> SplitPath(const std::string& value) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        size_t colon = value.find(':', start);
        entries.push_back(value.substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return entries;
}

}  // namespace

TSearchPlaces CurrentSearchPlaces() {
    TSearchPlaces p;
    if ((DosVersion() & 0xFF) >= 3)
        p.ProgramPath = ProgramPath();
        // GCC 12 at -O2 warns of an overlap that cannot happen in the inlined
        // copy of this literal (-Wrestrict, GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    p.Root = "/";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    p.PathValue = GetEnv("PATH");
    return p;
}

std::string DirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FindFile(const std::string& name, std::string& fullName, const TSearchPlaces& places) {
    if (name.empty())
        return false;
    auto tryDir = [&](const std::string& dir) {
        fullName = dir + name;
        return CanBeRead(fullName);
    };
    if (tryDir(""))
        return true;
    if (name.find('/') != std::string::npos)
        return false;  // a name with a path is looked up only where it says
    const std::string programDir = DirOf(places.ProgramPath);
    if (tryDir(programDir))
        return true;
    if (!programDir.empty()) {
        // An installed program: prefix/bin/kestrel keeps its data in
        // prefix/share/kestrel/.
        const std::string prefix = DirOf(programDir.substr(0, programDir.size() - 1));
        if (!prefix.empty() && tryDir(prefix + "share/kestrel/"))
            return true;
    }
    if (tryDir(WithTrailingSlash(places.Root)))
        return true;
    if (places.PathValue.empty())
        return tryDir(WithTrailingSlash(places.Root));
    for (const std::string& entry : SplitPath(places.PathValue))
        if (tryDir(WithTrailingSlash(entry.empty() ? places.Root : entry)))
            return true;
    return false;
}

bool FindFile(const std::string& name, std::string& fullName) {
    return FindFile(name, fullName, CurrentSearchPlaces());
}
