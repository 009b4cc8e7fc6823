// TListBox: a list viewer over a collection of strings (char*, as a
// TStringCollection holds them).
//
// The list box does not own List while it runs: NewList releases the previous
// list, and whoever gave a list takes it back (NewList(nullptr)) or lets the
// next NewList release it. The exception is a list the box read from a
// stream, which has no other owner: the box releases it when destroyed.
#pragma once

#include <cstdint>

#include "tv/list_viewer.h"

class TCollection;

// The data record of a list box: the list and the focused item.
struct TListBoxRec {
    TCollection* Items;
    uint16_t Selection;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
    ~TListBox() override;

    TCollection* List = nullptr;

    size_t DataSize() override;
    // rec is a TListBoxRec.
    void GetData(void* rec) override;
    // Takes the record's list (releasing the current one) and focuses its
    // selection.
    void SetData(const void* rec) override;
    std::string GetText(int item, int maxLen) override;
    // Releases the current list, shows aList (nil for none) and focuses its
    // first item.
    virtual void NewList(TCollection* aList);

    // Stream form: the list viewer's, then List with Put (nil allowed).
    explicit TListBox(TStream& s);
    void Store(TStream& s) override;

private:
    bool OwnsLoadedList = false;
};
