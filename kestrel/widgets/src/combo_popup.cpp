#include "kestrel/combo_popup.h"

#include "kestrel/named_values.h"
#include "tv/keys.h"

// ---- TComboWindow -----------------------------------------------------------------

TComboWindow::TComboWindow(const TRect& bounds) : TDialog(bounds, "") {}

TPalette TComboWindow::GetPalette() const {
    return TPalette();
}

void TComboWindow::HandleEvent(TEvent& event) {
    // Enter chooses before the list (or the dialog's default button) sees it.
    if (event.What == evKeyDown && event.CharCode == '\r') {
        EndModal(cmOK);
        ClearEvent(event);
    }
    TDialog::HandleEvent(event);
}

// ---- TComboList -------------------------------------------------------------------

TComboList::TComboList(const TRect& bounds, TScrollBar* aScrollBar)
    : TSortedListBox(bounds, 1, aScrollBar) {}

TComboList::~TComboList() {
    List = nullptr;
}

void TComboList::NewList(TCollection* aList) {
    List = nullptr;  // not ours to release
    TSortedListBox::NewList(aList);
}

TNoCaseCollection* TComboList::Names() const {
    return dynamic_cast<TNoCaseCollection*>(List);
}

void TComboList::HandleEvent(TEvent& event) {
    // The first press of the double click has focused the item under the
    // pointer; the command ends the popup on it.
    if (event.What == evMouseDown && event.Double) {
        event.What = evCommand;
        event.Command = cmOK;
        event.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
        return;
    }
    TSortedListBox::HandleEvent(event);
}

void* TComboList::GetKey(const char* s) {
    SearchKey = s;
    return &SearchKey;
}

std::string TComboList::GetText(int item, int maxLen) {
    TNoCaseCollection* names = Names();
    if (names == nullptr || item < 0 || item >= names->Count() || maxLen <= 0)
        return {};
    const TNamedValue* nv = names->ItemAt(item);
    if (nv == nullptr)
        return {};
    return nv->Name.substr(0, size_t(maxLen));
}

uint16_t TComboList::GetValue(int item) {
    TNoCaseCollection* names = Names();
    if (names == nullptr || item < 0 || item >= names->Count())
        return 0;
    TNamedValue* nv = names->ItemAt(item);
    return nv != nullptr ? nv->Value : 0;
}
