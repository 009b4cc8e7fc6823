// The history lists: for each history identifier, the strings recently
// entered in the input lines with that identifier, newest first.
//
// All lists share one budget of HistorySize bytes for the run (each entry
// counts its length plus three bytes of bookkeeping, as a packed record of
// identifier, length and text would); when an addition goes over it, the
// oldest entries of all lists are dropped first. Nothing is kept on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte budget of all history lists (1024 by default). Lowering it takes
// effect at the next HistoryAdd.
extern size_t HistorySize;

// Adds str to the front of list id. An entry equal to str moves to the front
// instead of being repeated; an empty string is not stored; a string longer
// than 255 characters is kept as its first 255.
void HistoryAdd(uint16_t id, std::string_view str);
// The number of entries in list id.
int HistoryCount(uint16_t id);
// Entry index of list id, 0 being the newest; "" for an index out of range.
std::string HistoryStr(uint16_t id, int index);
// Empties every list.
void ClearHistory();
