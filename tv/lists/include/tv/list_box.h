// TListBox: a list viewer over a collection of strings (char*, as a
// TStringCollection holds them).
//
// Ownership: the list box owns List, however it got it (NewList, SetData or
// a stream). It releases the list when it is given another one and when it
// is destroyed; NewList(nullptr) releases it and leaves the box empty.
// GetData hands out the box's own list, which stays the box's.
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
    // Takes over the record's list (releasing the current one) and focuses
    // its selection.
    void SetData(const void* rec) override;
    std::string GetText(int item, int maxLen) override;
    // Releases the current list, takes over aList (nil for none), shows it
    // and focuses its first item.
    virtual void NewList(TCollection* aList);

    // Stream form: the list viewer's, then List with Put (nil allowed). Load
    // takes only a TStringCollection (or nil): any other object is the
    // stream's error (stGetError) and the box is not made.
    explicit TListBox(TStream& s);
    void Store(TStream& s) override;
};
