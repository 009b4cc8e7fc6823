// What the tests of kestrelc share: the designs of the test data written out
// as design files in a temporary directory, and a run of the program's code.
#pragma once

#include <string>
#include <vector>

#include "kestrelc/run.h"
#include "temp_tree.h"

struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// RunKestrelc on the words.
TRun Kestrelc(const std::vector<std::string>& words);

// The data file's text.
std::string TestData(const std::string& name);

class TDesignFiles {
public:
    // Writes <name>.dlg from <name>.dlg.hex of the test data (or of the
    // designer's tests for "small_design" and "kinds_design"; "every_kind" is
    // the kinds' every_kind.hex stream made a design file) and returns its
    // path.
    std::string Design(const std::string& name);
    // A file of these bytes.
    std::string File(const std::string& name, const std::string& bytes);
    std::string Path(const std::string& name) const { return Tree.Path(name); }

    TempTree Tree;
};
