#include "kestrel/help_ctx_batch.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "kestrel/named_values.h"

namespace {
unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// How many names the list takes in all: a growing list up to the most any
// collection holds, a fixed one its room.
size_t Capacity(const TNoCaseCollection& names) {
    return size_t(names.Delta() > 0 ? MaxCollectionSize : names.Limit());
}

// The room the list would have grown to, step by step, to hold count items.
int GrownLimit(const TNoCaseCollection& names, int count) {
    int limit = names.Limit();
    while (limit < count && names.Delta() > 0)
        limit = std::min(limit + names.Delta(), MaxCollectionSize);
    return limit;
}
uint32_t NoCaseHash(std::string_view name) {
    // FNV-1a over the bytes as CompareNames sees them.
    uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= Upper(static_cast<unsigned char>(c));
        h *= 1099511628211ull;
    }
    return uint32_t(h ^ (h >> 32));
}
}  // namespace

std::string_view THelpCtxBatch::NameOf(uint32_t id) const {
    if (id < Present)
        return Names.ItemAt(int(id))->Name;
    const TGathered& g = Gathered[id - Present];
    return std::string_view(Bytes).substr(g.Offset, g.Length);
}

size_t THelpCtxBatch::SlotOf(std::string_view name, uint32_t hash) const {
    const size_t mask = Slots.size() - 1;
    size_t i = hash & mask;
    // Names of another hash differ; only an equal hash needs the comparison.
    while (Slots[i].Id != 0 && (Slots[i].Hash != hash || TNoCaseCollection::CompareNames(
                                                             NameOf(Slots[i].Id - 1), name) != 0))
        i = (i + 1) & mask;
    return i;
}

void THelpCtxBatch::Reserve(size_t count) {
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    if (size <= Slots.size())
        return;
    std::vector<TSlot> old(size);
    old.swap(Slots);
    const size_t mask = Slots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.Id == 0)
            continue;
        size_t i = slot.Hash & mask;  // the names are distinct: the first free slot
        while (Slots[i].Id != 0) i = (i + 1) & mask;
        Slots[i] = slot;
    }
}

THelpCtxBatch::THelpCtxBatch(TNoCaseCollection& names)
    : Names(names), Present(uint32_t(names.Count())) {
    Reserve(Present);
    for (uint32_t id = 0; id < Present; ++id) {
        const std::string_view name = NameOf(id);
        const uint32_t hash = NoCaseHash(name);
        const size_t slot = SlotOf(name, hash);
        if (Slots[slot].Id == 0) {
            Slots[slot] = {id + 1, hash};
            ++Used;
        }
    }
    const size_t capacity = Capacity(names);
    Room = capacity > Present ? capacity - Present : 0;
}

THelpCtxBatch::~THelpCtxBatch() {
    Finish();
}

THelpCtxAdd THelpCtxBatch::Add(std::string_view line) {
    if (Finished)
        return THelpCtxAdd::Skipped;
    const std::optional<THelpCtxDefinition> def = ParseHelpCtxLine(line);
    if (!def)
        return THelpCtxAdd::Skipped;
    Reserve(Used + 1);
    const uint32_t hash = NoCaseHash(def->Name);
    const size_t slot = SlotOf(def->Name, hash);
    if (Slots[slot].Id != 0)
        return THelpCtxAdd::Skipped;
    if (Gathered.size() == Room)
        return THelpCtxAdd::ListFull;
    Slots[slot] = {uint32_t(Present + Gathered.size()) + 1, hash};
    ++Used;
    Gathered.push_back({uint32_t(Bytes.size()), uint32_t(def->Name.size()), def->Value});
    Bytes += def->Name;
    return THelpCtxAdd::Added;
}

void THelpCtxBatch::Finish() {
    if (Finished)
        return;
    Finished = true;
    if (Gathered.empty())
        return;
    // Sorted by name with the names at hand: no look-up per comparison.
    struct TKey {
        std::string_view Name;
        uint32_t Id;
    };
    auto before = [](const TKey& a, const TKey& b) {
        return TNoCaseCollection::CompareNames(a.Name, b.Name) < 0;
    };
    std::vector<TKey> gathered(Gathered.size());
    for (size_t i = 0; i < gathered.size(); ++i) {
        const auto id = uint32_t(Present + i);
        gathered[i] = {NameOf(id), id};
    }
    std::sort(gathered.begin(), gathered.end(), before);
    // The list's names are in order already.
    std::vector<TKey> present(Present);
    for (uint32_t id = 0; id < Present; ++id) present[id] = {NameOf(id), id};
    std::vector<TKey> merged;
    merged.reserve(present.size() + gathered.size());
    std::merge(present.begin(), present.end(), gathered.begin(), gathered.end(),
               std::back_inserter(merged), before);
    std::vector<void*> items;
    items.reserve(merged.size());
    for (const TKey& key : merged)
        items.push_back(key.Id < Present
                            ? Names.At(int(key.Id))
                            : NewNamedValue(key.Name, Gathered[key.Id - Present].Value));
    // The list takes the items back in order; the room fits them all.
    Names.DeleteAll();
    Names.SetLimit(GrownLimit(Names, int(items.size())));
    for (void* item : items) Names.AtInsert(Names.Count(), item);
    Gathered.clear();
    Bytes.clear();
    Slots.clear();
}
