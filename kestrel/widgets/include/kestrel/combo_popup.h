// The popup of a TComboBox: TComboWindow, a dialog holding
// a TComboList over the combo box's names and its scroll bar.
//
// Ownership: the window owns its list and scroll bar as subviews. The list
// shows a TNoCaseCollection it does not own: unlike a list box's own list, the
// names are never released by it (not by NewList, not when it is destroyed).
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
    // Gives the names back before the list box would release them.
    ~TComboList() override;

    void HandleEvent(TEvent& event) override;
    // Shows aList (a TNoCaseCollection, or nil) without taking it over; the
    // names shown before are not released either.
    void NewList(TCollection* aList) override;
    // The typed search's key in the form the names' Search takes: a
    // std::string holding s, valid until the next call.
    void* GetKey(const char* s) override;
    // The name of item, at most maxLen characters ("" when there is none).
    std::string GetText(int item, int maxLen) override;
    // The number of item (0 when there is none).
    virtual uint16_t GetValue(int item);

private:
    TNoCaseCollection* Names() const;
    std::string SearchKey;
};
