// Finding the designer's help file: the current directory, then (for a name
// without a path) the program's directory, share/kestrel/ beside it (where an
// installed program keeps it), the root and the PATH entries.
#pragma once

#include <string>

// Where FindFile looks besides the current directory.
struct TSearchPlaces {
    // The running program's full name; empty when the system does not tell it
    // (DOS before 3.0), which leaves the program's directory out.
    std::string ProgramPath;
    // The root directory.
    std::string Root = "/";
    // The value of PATH: directories separated by ':'.
    std::string PathValue;
};

// The places of the running program: ProgramPath (DOS 3 and later), "/" and
// the environment's PATH.
TSearchPlaces CurrentSearchPlaces();

// The beginning of path up to and including its last '/'; empty when it has
// none.
std::string DirOf(const std::string& path);

// Tries name in the current directory, then, unless name has a path of its
// own, in the program's directory, in share/kestrel/ of the directory above
// it (prefix/bin/kestrel finds prefix/share/kestrel/NAME), the root and each PATH entry (an empty
// PATH counts as the root). A candidate is found when it is an ordinary file
// that can be opened for reading. fullName is the found candidate, or the
// last one tried when nothing was found (empty for an empty name). Names
// longer than the longest file name are never tried.
bool FindFile(const std::string& name, std::string& fullName, const TSearchPlaces& places);
bool FindFile(const std::string& name, std::string& fullName);
