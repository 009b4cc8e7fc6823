// TSortedListBox: a list box over a sorted collection that moves the focus to
// the first item starting with the letters typed.
//
// Each typed character extends the search string, which is looked up with the
// collection's Search (so with its Compare and KeyOf, through GetKey); the
// focus moves when an item starts with the string (compared without regard
// to case), otherwise the character is dropped. Backspace shortens the
// string. Moving the focus by other means starts a new search. The cursor
// stands after the matched letters.
#pragma once

#include "tv/list_box.h"

class TSortedCollection;

class TSortedListBox : public TListBox {
public:
    TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

    void HandleEvent(TEvent& event) override;
    // Shows aList and starts a new search. Typing searches only in a
    // TSortedCollection, since the search needs the collection's order; any
    // other collection is shown without it.
    void NewList(TCollection* aList) override;
    // The key the collection's Search is given for a search string; the
    // default is the string itself (char*).
    virtual void* GetKey(const char* s);

    // How many characters of the search string are matched, less one (-1:
    // no search under way).
    int SearchPos = -1;
    uint8_t ShiftState = 0;

    explicit TSortedListBox(TStream& s);

protected:
    int CursorOffset() const override { return SearchPos + 1; }

private:
    TSortedCollection* SortedList() const;
};
