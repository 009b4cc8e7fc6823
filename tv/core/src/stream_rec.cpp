/*
 * Holds the process-wide registry behind stream loading and storing, as two hash maps that are
 * filled together. byType owns the records, and byClass leads from a class to its object type, so
 * a lookup by class takes two steps. RegisterType is the one place that adds entries, and it makes
 * its checks before touching either map.
 */
#include "tv/stream_rec.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace {

// Get looks up every object it reads: hashed. Records never move once
// registered, so the pointers FindStreamRec hands out stay valid.
struct Registry {
    std::unordered_map<uint16_t, TStreamRec> byType;
    std::unordered_map<std::type_index, uint16_t> byClass;
};

// Built on first use, so registrations made by static initialisers in other source files find it
// ready.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void RegisterType(const TStreamRec& rec) {
    Registry& r = registry();
    std::string what = "RegisterType: object type " + std::to_string(rec.ObjType);
    if (rec.ObjType == 0 || rec.Type == nullptr || rec.Load == nullptr || rec.Store == nullptr) {
        throw std::logic_error(what + ": incomplete record (type 0 or a missing field)");
    }
    if (r.byType.count(rec.ObjType) != 0) {
        throw std::logic_error(what + " is already registered");
    }
    auto cls = r.byClass.find(std::type_index(*rec.Type));
    if (cls != r.byClass.end()) {
        throw std::logic_error(what + ": the class is already registered as type " +
                               std::to_string(cls->second));
    }
    r.byType.emplace(rec.ObjType, rec);
    r.byClass.emplace(std::type_index(*rec.Type), rec.ObjType);
}

void RegisterTypeOnce(const TStreamRec& rec) {
    const TStreamRec* known = FindStreamRec(rec.ObjType);
    // If type 50 already stands for this class, nothing happens; if it stands for another,
    // RegisterType throws. Incomplete records for unregistered types also end up there.
    if (known != nullptr && rec.Type != nullptr && *known->Type == *rec.Type) {
        return;
    }
    RegisterType(rec);
}

const TStreamRec* FindStreamRec(uint16_t objType) {
    Registry& r = registry();
    auto it = r.byType.find(objType);
    return it == r.byType.end() ? nullptr : &it->second;
}

// Matches the exact class: an unregistered class derived from a registered one yields nil.
const TStreamRec* FindStreamRec(const std::type_info& type) {
    Registry& r = registry();
    auto cls = r.byClass.find(std::type_index(type));
    return cls == r.byClass.end() ? nullptr : FindStreamRec(cls->second);
}
