/*
 * Adds type-ahead search to a list box: a typed character extends the prefix, and the focus jumps
 * to an item that starts with it. The prefix is not stored; HandleEvent rebuilds it from the
 * focused item's text and SearchPos, the index of the last matched character, or -1 when no search
 * is under way. This works only while the focused item holds the matched prefix, so a new list or
 * a focus moved by the base class resets SearchPos.
 */
#include "tv/sorted_list_box.h"

#include <cctype>
#include <string>

#include "tv/drivers.h"
#include "tv/sorted_collection.h"

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
}  // namespace

TSortedListBox::TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
    ShowCursor();
    SetCursor(1, 0);
}

TSortedCollection* TSortedListBox::SortedList() const {
    return dynamic_cast<TSortedCollection*>(List);
}

void TSortedListBox::NewList(TCollection* aList) {
    TListBox::NewList(aList);
    SearchPos = -1;
}

void* TSortedListBox::GetKey(const char* s) {
    return const_cast<char*>(s);
}

void TSortedListBox::HandleEvent(TEvent& event) {
    int oldValue = Focused;
    TListBox::HandleEvent(event);
    if (oldValue != Focused)
        SearchPos = -1;
    if (event.What != evKeyDown || event.CharCode == 0)
        return;
    TSortedCollection* list = SortedList();
    if (list == nullptr)
        return;

    int value = Focused;
    std::string cur = value < Range ? GetText(value, 255) : std::string();
    int oldPos = SearchPos;
    if (event.KeyCode == kbBack) {
        // The focused item starts with the shorter string too: only the
        // cursor goes back.
        if (SearchPos < 0)
            return;
        --SearchPos;
        if (SearchPos < 0)
            ShiftState = GetShiftState();
        DrawView();
        ClearEvent(event);
        return;
    }
    if (event.CharCode >= ' ') {
        if (SearchPos >= 254)
            return;
        ++SearchPos;
        if (SearchPos == 0)
            ShiftState = GetShiftState();
        // With "ba" matched on "banana", SearchPos goes from 1 to 2, cur is cut to "ba", and
        // typing 'n' makes it "ban".
        cur.resize(size_t(SearchPos));
        cur += char(event.CharCode);
    } else {
        return;
    }
    int index = 0;
    // The result is ignored because a prefix rarely equals a whole item; the text at index
    // decides.
    list->Search(GetKey(cur.c_str()), index);
    bool found = false;
    if (index < Range) {
        std::string text = GetText(index, 255);
        if (StartsWithNoCase(text, cur)) {
            found = true;
            if (index != oldValue)
                FocusItem(index);
        }
    }
    if (!found)
        SearchPos = oldPos;
    DrawView();
    // A letter is consumed even without a match, while other unmatched characters stay in the
    // event.
    if (SearchPos != oldPos || std::isalpha(event.CharCode))
        ClearEvent(event);
}
