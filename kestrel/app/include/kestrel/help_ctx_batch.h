// THelpCtxBatch: the definitions of a header file gathered in file order and
// put into a name list in one go. The list it leaves is the one that adding
// each line in turn, in name order, would leave (names, values, the first
// definition of a name winning, the list's room filled in file order), at the
// cost of one hash look-up per line and one sort instead of an insertion into
// a sorted array per name.
//
// Ownership: the batch holds the names it gathered until Finish makes the
// list's items of them; the list must outlive the batch and is not changed
// by anyone else until Finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kestrel/help_ctx_lines.h"

class TNoCaseCollection;

class THelpCtxBatch {
public:
    explicit THelpCtxBatch(TNoCaseCollection& names);
    // Finishes, if Finish was not called.
    ~THelpCtxBatch();
    THelpCtxBatch(const THelpCtxBatch&) = delete;
    THelpCtxBatch& operator=(const THelpCtxBatch&) = delete;

    // What line defines, gathered (before Finish only): Added; Skipped when it defines nothing or
    // a name the list or an earlier line holds; ListFull when the list has no
    // room for it (nothing gathered).
    THelpCtxAdd Add(std::string_view line);
    // Puts the gathered names into the list, in name order. Once; later
    // calls do nothing.
    void Finish();

private:
    // A name by its number: the list's names first, by index, then the
    // gathered ones in file order.
    std::string_view NameOf(uint32_t id) const;
    // The slot of Slots that holds name (of the given hash), or the free one
    // where it would go.
    size_t SlotOf(std::string_view name, uint32_t hash) const;
    // Room in Slots for count names at most half full.
    void Reserve(size_t count);

    struct TGathered {
        uint32_t Offset, Length;  // the name's bytes in Bytes
        uint16_t Value;
    };

    TNoCaseCollection& Names;
    const uint32_t Present;  // the list's names when the batch began
    size_t Room = 0;         // how many more the list takes
    // The gathered names' bytes one after another, so that comparing them
    // reads memory in few places.
    std::string Bytes;
    std::vector<TGathered> Gathered;
    // The names seen so far, the list's and the gathered ones, as a set by
    // open addressing: a name's number + 1 (0 for a free slot) and its hash.
    struct TSlot {
        uint32_t Id = 0;
        uint32_t Hash = 0;
    };
    std::vector<TSlot> Slots;
    size_t Used = 0;
    bool Finished = false;
};
