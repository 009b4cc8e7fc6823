// THelpCtxBatch: the definitions of a header file gathered in file order and
// put into a name list in one go. The list it leaves is the one that adding
// each line in turn, in name order, would leave (names, values, the first
// definition of a name winning, the list's room filled in file order), at the
// cost of one hash look-up per line and one sort instead of an insertion into
// a sorted array per name.
//
// Ownership: the batch holds the items it gathered until Finish hands them to
// the list; the list must outlive the batch and is not changed by anyone
// else until Finish.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kestrel/help_ctx_lines.h"

class TNoCaseCollection;
struct TNamedValue;

class THelpCtxBatch {
public:
    explicit THelpCtxBatch(TNoCaseCollection& names);
    // Finishes, if Finish was not called.
    ~THelpCtxBatch();
    THelpCtxBatch(const THelpCtxBatch&) = delete;
    THelpCtxBatch& operator=(const THelpCtxBatch&) = delete;

    // What line defines, gathered: Added; Skipped when it defines nothing or
    // a name the list or an earlier line holds; ListFull when the list has no
    // room for it (nothing gathered).
    THelpCtxAdd Add(std::string_view line);
    // Puts the gathered names into the list, in name order. Once; later
    // calls do nothing.
    void Finish();

private:
    struct TNoCaseHash {
        size_t operator()(std::string_view name) const;
    };
    struct TNoCaseEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    TNoCaseCollection& Names;
    // The list's names and the gathered ones; the views point into the items.
    std::unordered_set<std::string_view, TNoCaseHash, TNoCaseEqual> Seen;
    std::vector<TNamedValue*> Gathered;
    size_t Room = 0;
    bool Finished = false;
};
