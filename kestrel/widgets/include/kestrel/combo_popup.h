// The popup of a TComboBox: TComboWindow, a dialog holding
// a TComboList over the combo box's names and its scroll bar.
//
// Ownership: the window owns its list and scroll bar as subviews; the list
// shows a TNoCaseCollection it does not own (the list box never frees it).
#pragma once

#include <cstdint>
#include <string>

#include "tv/dialog.h"
#include "tv/sorted_list_box.h"

class TNoCaseCollection;

// Ends with cmOK on Enter, with cmCancel on Esc or the close icon. It has no
// palette of its own: its frame, scroll bar and list take their colours from
// the dialog it opens in.
class TComboWindow : public TDialog {
public:
    explicit TComboWindow(const TRect& bounds);

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};

// One column of the names of a TNoCaseCollection, with the sorted list box's
// search by typed initial letters. A double click chooses the item under the
// pointer as Enter does.
class TComboList : public TSortedListBox {
public:
    TComboList(const TRect& bounds, TScrollBar* aScrollBar);

    void HandleEvent(TEvent& event) override;
    // A name in the form the names' Search takes as its key (the text
    // itself), for the typed search and the combo box's lookup alike.
    void* GetKey(const char* s) override;
    // The name of item, at most maxLen characters ("" when there is none).
    std::string GetText(int item, int maxLen) override;
    // The number of item (0 when there is none).
    virtual uint16_t GetValue(int item);

private:
    TNoCaseCollection* Names() const;
};
