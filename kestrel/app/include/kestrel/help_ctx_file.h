// Options|Load Help ctx file: the help-context names of a header file replace
// the list the property dialogs offer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class TNoCaseCollection;

enum class THelpCtxLoad {
    Loaded,      // the file was read to its end
    CannotOpen,  // not an ordinary file that opens for reading: nothing changed
    ReadError,   // reading failed part way: the names read before stay
    ListFull,    // the list could take no more names: the names read so far stay
};

// Reads up to capacity bytes into buffer: the count read, 0 at the end of
// the file, negative on an error.
using TByteReader = std::function<long(char* buffer, size_t capacity)>;

// Adds the definitions of the text that read delivers to names, line by line
// as TTextLines splits it, until the end, a read error or a full list. A line
// cut short by a read error is not taken.
THelpCtxLoad AddHelpCtxText(TNoCaseCollection& names, const TByteReader& read);

// Opens fileName for reading only. An ordinary file gives names a new list:
// the two defaults, then the file's names (after a read error or on a full
// list, those read so far). Anything else (a directory, a pipe, a file that
// does not open) leaves names alone.
THelpCtxLoad LoadHelpCtxNames(const std::string& fileName,
                              std::unique_ptr<TNoCaseCollection>& names);

// The command: asks for a "*.H" file, applies the default extension "H",
// then "Can't find <name>" for a file that does not exist, or loads it, puts
// the new list in the design state in place of the old one as a whole, and
// reports "Problem reading <name>" when it could not be read completely, or
// "Too many names in <name>" when the list filled up before the file's end.
void LoadHelpCtxFile();
