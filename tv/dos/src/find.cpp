/*
 * Searches a directory in the DOS manner and packs file times into the DOS format. FindFirst reads
 * the whole directory, keeps the matching entries in the SearchRec, sorted, and delivers the
 * first; FindNext delivers the others from that list. The directory is closed by then, so files
 * may be created or erased between calls without disturbing the search.
 */
#include "tv/dos/find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/wildcard.h"

// From the top: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of minute, 5 of
// seconds halved. 2024-03-15 10:30:20 gives date 0x586F and time 0x53CA; an odd second is rounded
// down. From 2044 on the result is negative, so order is kept only when compared as unsigned.
int32_t PackTime(const DateTime& t) {
    const uint32_t date = uint32_t((t.Year - 1980) & 0x7F) << 9 | uint32_t(t.Month & 0x0F) << 5 |
                          uint32_t(t.Day & 0x1F);
    const uint32_t time =
        uint32_t(t.Hour & 0x1F) << 11 | uint32_t(t.Min & 0x3F) << 5 | uint32_t((t.Sec / 2) & 0x1F);
    return int32_t(date << 16 | time);
}

DateTime UnpackTime(int32_t packed) {
    // Made unsigned first, so that the shift does not drag in the sign of dates from 2044 on.
    const uint32_t v = uint32_t(packed);
    const uint32_t date = v >> 16, time = v & 0xFFFF;
    return DateTime{uint16_t(1980 + (date >> 9)), uint16_t((date >> 5) & 0x0F),
                    uint16_t(date & 0x1F),        uint16_t(time >> 11),
                    uint16_t((time >> 5) & 0x3F), uint16_t((time & 0x1F) * 2)};
}

namespace {

int32_t PackHostTime(time_t when) {
    std::tm tm{};
    // Times outside 1980 to 2107 are clamped to the nearest end; the 7-bit year would otherwise
    // wrap round.
    if (localtime_r(&when, &tm) == nullptr || tm.tm_year < 80) {
        return PackTime({1980, 1, 1, 0, 0, 0});
    }
    if (tm.tm_year > 80 + 127) {
        return PackTime({1980 + 127, 12, 31, 23, 59, 58});
    }
    return PackTime({uint16_t(tm.tm_year + 1900), uint16_t(tm.tm_mon + 1), uint16_t(tm.tm_mday),
                     uint16_t(tm.tm_hour), uint16_t(tm.tm_min), uint16_t(tm.tm_sec)});
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The attributes of a directory entry (its host name with the directory, its
// program-held name), or false when it cannot be examined.
bool EntryAttributes(const std::string& fullName, const std::string& name, SearchRec::Entry& e) {
    struct stat st {};
    // stat follows links, so a link to a directory counts as a directory.
    if (stat(fullName.c_str(), &st) != 0) {
        return false;  // dangling link, or an entry we may not look at
    }
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode)) {
        attr |= faDirectory;
    } else if (!S_ISREG(st.st_mode)) {
        attr |= faSysFile;
    }
    if (name[0] == '.' && name != "." && name != "..") {
        attr |= faHidden;
    }
    if ((st.st_mode & S_IWUSR) == 0) {
        attr |= faReadOnly;
    }
    e.Attr = attr;
    e.Time = PackHostTime(st.st_mtime);
    e.Size = S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
    e.Name = name;
    return true;
}

// Hidden, system and directory entries appear only when asked for, and an entry with two of these
// needs both: ".git" as a directory needs faHidden and faDirectory. Ordinary files always pass,
// and read-only never excludes one.
bool Wanted(uint8_t entryAttr, uint8_t attr) {
    const uint8_t selective = faHidden | faSysFile | faDirectory;
    return (entryAttr & selective & ~attr) == 0;
}

bool IsRoot(const std::string& dir) {
    struct stat here {
    }, root{};
    // Compared by device and inode, so that the root is recognised under other spellings such as
    // "/usr/..".
    return stat(dir.c_str(), &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev &&
           here.st_ino == root.st_ino;
}

// s.Next must be below the size of s.Pending; FindNext checks it.
void Deliver(SearchRec& s) {
    const SearchRec::Entry& e = s.Pending[s.Next++];
    s.Attr = e.Attr;
    s.Time = e.Time;
    s.Size = e.Size;
    s.Name = e.Name;
}

}  // namespace

int FindFirst(const std::string& path, uint8_t attr, SearchRec& s) {
    s.Pending.clear();
    s.Next = 0;
    if (FileNameTooLong(path)) {
        return dosNameTooLong;
    }
    const std::size_t slash = path.rfind('/');
    const std::string dirPrefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string pattern = path.substr(dirPrefix.size());
    const std::string hostDirPrefix = HostName(dirPrefix);
    const std::string dirToOpen = dirPrefix.empty() ? "." : hostDirPrefix;

    std::unique_ptr<DIR, DirCloser> dir(opendir(dirToOpen.c_str()));
    if (!dir) {
        return errno == EACCES || errno == EPERM ? dosAccessDenied : dosPathNotFound;
    }
    const bool wild = HasWildcards(pattern);
    const bool inRoot = IsRoot(dirToOpen);
    while (dirent* d = readdir(dir.get())) {
        const std::string hostName = d->d_name;
        const std::string name = ProgramName(hostName);
        // Without wildcards the name must match exactly, case included; wildcard patterns ignore
        // case. An empty pattern ("dir/") finds nothing.
        if (wild ? !MatchesWildcard(pattern, name) : name != pattern) {
            continue;
        }
        if (name == ".." && inRoot) {
            continue;
        }
        const std::string fullName = dirPrefix + name;
        if (FileNameTooLong(fullName)) {
            continue;
        }
        SearchRec::Entry e;
        if (EntryAttributes(hostDirPrefix + hostName, name, e) && Wanted(e.Attr, attr)) {
            s.Pending.push_back(std::move(e));
        }
    }
    // readdir promises no order. This one goes by byte value, so "B" comes before "a".
    std::sort(s.Pending.begin(), s.Pending.end(),
              [](const SearchRec::Entry& a, const SearchRec::Entry& b) { return a.Name < b.Name; });
    return FindNext(s);
}

int FindNext(SearchRec& s) {
    if (s.Next >= s.Pending.size()) {
        return dosNoMoreFiles;
    }
    Deliver(s);
    return dosOk;
}
