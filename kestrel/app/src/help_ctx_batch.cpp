#include "kestrel/help_ctx_batch.h"

#include <algorithm>

#include "kestrel/named_values.h"

namespace {
unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool Before(const TNamedValue* a, const TNamedValue* b) {
    return TNoCaseCollection::CompareNames(a->Name, b->Name) < 0;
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
}  // namespace

size_t THelpCtxBatch::TNoCaseHash::operator()(std::string_view name) const {
    // FNV-1a over the bytes as CompareNames sees them.
    uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= Upper(static_cast<unsigned char>(c));
        h *= 1099511628211ull;
    }
    return size_t(h);
}

bool THelpCtxBatch::TNoCaseEqual::operator()(std::string_view a, std::string_view b) const {
    return TNoCaseCollection::CompareNames(a, b) == 0;
}

THelpCtxBatch::THelpCtxBatch(TNoCaseCollection& names) : Names(names) {
    const size_t count = size_t(names.Count());
    Seen.reserve(count);
    for (int i = 0; i < names.Count(); ++i) Seen.insert(names.ItemAt(i)->Name);
    Room = Capacity(names) > count ? Capacity(names) - count : 0;
}

THelpCtxBatch::~THelpCtxBatch() {
    Finish();
}

THelpCtxAdd THelpCtxBatch::Add(std::string_view line) {
    std::optional<THelpCtxDefinition> def = ParseHelpCtxLine(line);
    if (!def || Seen.contains(def->Name))
        return THelpCtxAdd::Skipped;
    if (Gathered.size() == Room)
        return THelpCtxAdd::ListFull;
    TNamedValue* item = NewNamedValue(def->Name, def->Value);
    Gathered.push_back(item);
    Seen.insert(item->Name);
    return THelpCtxAdd::Added;
}

void THelpCtxBatch::Finish() {
    if (Finished)
        return;
    Finished = true;
    Seen.clear();
    if (Gathered.empty())
        return;
    std::sort(Gathered.begin(), Gathered.end(), Before);
    std::vector<TNamedValue*> merged;
    merged.reserve(size_t(Names.Count()) + Gathered.size());
    std::vector<TNamedValue*> present;
    present.reserve(size_t(Names.Count()));
    for (int i = 0; i < Names.Count(); ++i) present.push_back(Names.ItemAt(i));
    std::merge(present.begin(), present.end(), Gathered.begin(), Gathered.end(),
               std::back_inserter(merged), Before);
    Gathered.clear();
    // The list takes the items back in order; the room fits them all.
    Names.DeleteAll();
    Names.SetLimit(GrownLimit(Names, int(merged.size())));
    for (TNamedValue* item : merged) Names.AtInsert(Names.Count(), item);
}
