// Find-first / find-next: the files of one directory that match a DOS-style
// wildcard and a set of attributes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// File attributes. On the host: a directory has faDirectory, a name starting
// with '.' (other than "." and "..") faHidden, anything neither a regular file
// nor a directory (device, pipe, socket) faSysFile, and one whose owner may
// not write it faReadOnly.
enum : uint8_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faAnyFile = 0x3F,
};

// A file's modification time, unpacked.
struct DateTime {
    uint16_t Year, Month, Day, Hour, Min, Sec;
};

// DOS packs date and time into 32 bits: the date in the high word (years since
// 1980, month, day), the time in the low word (hours, minutes, seconds / 2).
int32_t PackTime(const DateTime& t);
DateTime UnpackTime(int32_t packed);

struct SearchRec {
    uint8_t Attr = 0;
    int32_t Time = 0;  // packed local modification time; times before 1980 give 1980-01-01
    int64_t Size = 0;
    std::string Name;  // the name as the host has it, without its directory

    // The matches not yet handed out, filled by FindFirst.
    struct Entry {
        uint8_t Attr;
        int32_t Time;
        int64_t Size;
        std::string Name;
    };
    std::vector<Entry> Pending;
    std::size_t Next = 0;
};

// Looks in the directory part of `path` ("" for the current directory) for the
// names that match its last part. A last part with wildcards is matched with
// MatchesWildcard, without regard to case; one without wildcards must be the
// exact name. Directories, hidden files and system files are found only when
// `attr` asks for them (attribute 0 finds ordinary files only); read-only and
// archive files are always found. "." and ".." count as directories ("..",
// not in the root). Entries that cannot be examined (dangling links, entries
// denied to us) are skipped, and so are names whose full name would be longer
// than MaxFileNameLen. Matches come in byte order of their names.
// Returns dosOk with the first match in `s`; dosNoMoreFiles when nothing
// matches; dosPathNotFound or dosAccessDenied when the directory cannot be
// read; dosNameTooLong when `path` is longer than MaxFileNameLen.
int FindFirst(const std::string& path, uint8_t attr, SearchRec& s);

// The next match: dosOk, or dosNoMoreFiles after the last one.
int FindNext(SearchRec& s);
