// Named-value lists: symbolic names with their numbers (help contexts,
// commands) offered by the property dialogs, sorted by name without regard
// to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/sorted_collection.h"

// One name and its number. The list that holds it owns the item and its name.
struct TNamedValue {
    char* Name;  // heap string (NewStr); nil stands for the empty name
    uint16_t Value;
};

// A new item with a heap copy of name; released by the list's FreeItem.
TNamedValue* NewNamedValue(std::string_view name, uint16_t value);

// A sorted collection of TNamedValue items keyed by name. Names compare with
// the letters a to z taken as capitals and every other byte as it is, so
// "HCNOCONTEXT" finds "hcNoContext"; a name already present is not inserted
// again.
class TNoCaseCollection : public TSortedCollection {
public:
    TNoCaseCollection(int aLimit, int aDelta);
    ~TNoCaseCollection() override;

    void FreeItem(void* item) override;
    // Both keys are names (char*, nil for empty): -1, 0 or +1.
    int Compare(void* key1, void* key2) override;
    void* KeyOf(void* item) override;

    TNamedValue* ItemAt(int index) { return static_cast<TNamedValue*>(At(index)); }
};

// The design state (design_state.h) owns the program's two lists,
// HelpCtxNames and CommandNames; these build them, handing the new list to
// the caller.

// The command names of the button dialog: cmOK, cmCancel, cmYes, cmNo and
// cmDefault.
std::unique_ptr<TNoCaseCollection> NewCommandNames();
// The default help-context names: hcNoContext (0) and hcDragging (1).
std::unique_ptr<TNoCaseCollection> NewHelpCtxNames();
