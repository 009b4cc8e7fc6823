// Error codes of the DOS services, with the numbers DOS gives them.
#pragma once

#include <cstddef>
#include <string>

enum : int {
    dosOk = 0,
    dosFileNotFound = 2,
    dosPathNotFound = 3,
    dosAccessDenied = 5,
    dosNotSameDevice = 17,
    dosNoMoreFiles = 18,
    // A write that could not be completed (no room left on the disk, an I/O error).
    dosWriteFault = 29,
    // A name longer than MaxFileNameLen: refused, never shortened into another name.
    dosNameTooLong = 206,
};

// The longest file name, path included, that the services accept: the
// framework's longest string.
constexpr std::size_t MaxFileNameLen = 255;

inline bool FileNameTooLong(const std::string& name) {
    return name.size() > MaxFileNameLen;
}

// Maps a host errno value onto the DOS error code that means the same to a caller.
int DosErrorFromErrno(int err);
