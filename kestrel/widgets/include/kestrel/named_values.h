// Named-value lists: symbolic names with their numbers (help contexts,
// commands) offered by the property dialogs, sorted by name without regard
// to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/sorted_collection.h"

// One name and its number. The list that holds it owns the item. The name
// keeps every byte it was given, NUL included; empty is the empty name.
struct TNamedValue {
    std::string Name;
    uint16_t Value;
};

// A new item with a copy of name; released by the list's FreeItem.
TNamedValue* NewNamedValue(std::string_view name, uint16_t value);

// A sorted collection of TNamedValue items keyed by name. Names compare with
// the letters a to z taken as capitals and every other byte as it is, so
// "HCNOCONTEXT" finds "hcNoContext"; a name already present is not inserted
// again. The collection owns its items.
class TNoCaseCollection : public TSortedCollection {
public:
    TNoCaseCollection(int aLimit, int aDelta);
    ~TNoCaseCollection() override;

    // -1, 0 or +1; a name that is a prefix of the other comes first.
    static int CompareNames(std::string_view a, std::string_view b);
    // True when name is present; index is where it is or would go.
    bool SearchName(std::string_view name, int& index);

    void FreeItem(void* item) override;
    // Both keys are names as std::string pointers (nil for the empty name).
    int Compare(void* key1, void* key2) override;
    void* KeyOf(void* item) override;

    TNamedValue* ItemAt(int index) { return static_cast<TNamedValue*>(At(index)); }
    const TNamedValue* ItemAt(int index) const {
        return static_cast<const TNamedValue*>(At(index));
    }

private:
    // A key for Search is a std::string pointer, so a text pointer handed to
    // it would be read as something it is not: callers use SearchName.
    using TSortedCollection::Search;
};

// The design state (design_state.h) owns the program's two lists,
// HelpCtxNames and CommandNames; these build them, handing the new list to
// the caller.

// The command names of the button dialog: cmOK, cmCancel, cmYes, cmNo and
// cmDefault.
std::unique_ptr<TNoCaseCollection> NewCommandNames();
// The default help-context names: hcNoContext (0) and hcDragging (1).
std::unique_ptr<TNoCaseCollection> NewHelpCtxNames();
