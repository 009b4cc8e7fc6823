/*
 * Keeps one list of past input strings for the whole program, each tagged with an identifier, and
 * trims it from the oldest end. The size budget is shared, so adding under one identifier can push
 * out entries of another.
 */
#include "tv/history_list.h"

#include <algorithm>
#include <list>

size_t HistorySize = 1024;

namespace {

struct Entry {
    uint16_t id;
    std::string text;
};

constexpr size_t entryOverhead = 3;
constexpr size_t maxEntryLen = 255;

// Oldest first, across all identifiers.
std::list<Entry>& Entries() {
    static std::list<Entry> entries;
    return entries;
}

// Each entry is charged its text length plus a fixed 3, so "abc" counts as 6 against HistorySize.
size_t UsedBytes() {
    size_t used = 0;
    for (const Entry& e : Entries()) used += e.text.size() + entryOverhead;
    return used;
}

}  // namespace

void HistoryAdd(uint16_t id, std::string_view str) {
    if (str.empty())
        return;
    // Cut before the comparison below, so a long string matches its stored, shortened copy.
    std::string text(str.substr(0, maxEntryLen));
    auto& entries = Entries();
    // Dropping the equal entry first makes a repeated string the newest.
    entries.remove_if([&](const Entry& e) { return e.id == id && e.text == text; });
    entries.push_back({id, std::move(text)});
    // The new entry itself stays even when it alone is over the budget.
    size_t used = UsedBytes();
    while (used > HistorySize && entries.size() > 1) {
        used -= entries.front().text.size() + entryOverhead;
        entries.pop_front();
    }
}

int HistoryCount(uint16_t id) {
    const auto& entries = Entries();
    return int(
        std::count_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }));
}

std::string HistoryStr(uint16_t id, int index) {
    if (index < 0)
        return {};
    const auto& entries = Entries();
    // Walked from the back, so index 0 is the newest entry of this identifier.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->id != id)
            continue;
        if (index-- == 0)
            return it->text;
    }
    return {};
}

void ClearHistory() {
    Entries().clear();
}
