/*
 * Shows the C strings of a TCollection as list items and owns that collection, deleting it in the
 * destructor or when NewList replaces it. GetData and SetData carry the collection pointer and the
 * focused index, not the strings.
 */
#include "tv/list_box.h"

#include <cstring>

#include "tv/collection.h"

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    SetRange(0);
}

TListBox::~TListBox() {
    delete List;
}

size_t TListBox::DataSize() {
    return sizeof(TListBoxRec);
}

void TListBox::GetData(void* rec) {
    TListBoxRec r{List, uint16_t(Focused)};
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    NewList(r.Items);
    FocusItemNum(r.Selection);
    DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
    if (List == nullptr || item < 0 || item >= List->Count() || maxLen <= 0)
        return {};
    const char* s = static_cast<const char*>(List->At(item));
    if (s == nullptr)
        return {};
    return std::string(s, strnlen(s, size_t(maxLen)));
}

void TListBox::NewList(TCollection* aList) {
    // Passing the current list again keeps it and only refreshes the range from its count.
    if (List != aList)
        delete List;
    List = aList;
    SetRange(aList != nullptr ? aList->Count() : 0);
    if (Range > 0)
        FocusItem(0);
    DrawView();
}
