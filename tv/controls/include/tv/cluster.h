// TCluster: a group of items, each a box and a text, laid out in columns;
// the base of TCheckBoxes and TRadioButtons.
//
// Colours (palette entries -> dialog palette):
//   1 normal text      -> 16 (cluster normal)    3 normal shortcut   -> 18
//   2 selected text    -> 17 (cluster selected)  4 selected shortcut -> 18
//   5 disabled text    -> 31 (cluster disabled; the whole cluster while
//                             sfDisabled)
// The item under the cursor (Sel) takes the selected colours while the cluster
// is the selected view.
//
// Layout: item i is in row i mod Size.Y (a height of 0 counts as 1) and column
// i div Size.Y. Each column starts 6 cells right of the previous column's
// widest text; an item is drawn as its 5-cell icon (" [ ] ", " ( ) ") with the
// mark in the icon's third cell, then its text with the "~" shortcut.
//
// Keys (while focused): Up/Down (and Ctrl-E/Ctrl-X) move Sel up and down the
// items, wrapping; Left/Right (Ctrl-S/Ctrl-D) move it by a column; Space
// presses Sel. An item's shortcut presses it: Alt+letter always, the plain
// letter in the owner's post-process phase or while focused; it also focuses
// the cluster. Mouse: a press on an item moves Sel there; the item is pressed
// when the button is released over the same item.
//
// Data: DataSize 2; GetData and SetData move Value as a 16-bit word.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tv/string_collection.h"
#include "tv/view.h"

// One item text of a list given to a cluster's constructor; the list is
// consumed (the constructor deletes every TSItem and copies its text into
// Strings).
struct TSItem {
    TSItem(std::string_view value, TSItem* next) : Value(value), Next(next) {}
    TSItem(const TSItem&) = delete;
    TSItem& operator=(const TSItem&) = delete;

    std::string Value;
    TSItem* Next;
};

// A list of the given texts, in their order, for a cluster's constructor.
TSItem* MakeSItems(const std::vector<std::string>& texts);

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, TSItem* strings);
    TCluster(const TRect& bounds, std::initializer_list<std::string_view> strings);
    // Load: the view fields, Value (word), Sel (integer), then the Strings
    // collection's own stream form. A Sel outside the items is set to 0.
    explicit TCluster(TStream& S);
    void Store(TStream& S) override;

    size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Whether item is marked (checked, pressed).
    virtual bool Mark(int item);
    // The user presses item.
    virtual void Press(int item);
    // Sel moved to item by the keyboard.
    virtual void MovedTo(int item);

    // Draws every item with icon (5 characters) and marker[Mark ? 1 : 0] in
    // the icon's third cell.
    void DrawBox(std::string_view icon, const char marker[2]);

    // The left column of item, and its row.
    int Column(int item) const;
    int Row(int item) const;
    // The item at local point p, or -1.
    int FindSel(TPoint p) const;
    int ItemCount() const;
    // The text of item, a view of Strings' own item; "" for an empty item
    // and for an item out of range.
    std::string_view ItemText(int item) const;

    uint16_t Value = 0;
    int16_t Sel = 0;
    // Item texts in item order (inserted with AtInsert, never sorted).
    TStringCollection Strings;

protected:
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }

private:
    void InitCluster();
    void MoveSel(int item);
    // The steps of HandleEvent.
    void HandleMouse(TEvent& event);
    // The item an arrow key moves to from s, or -1 for another key.
    int ArrowTarget(uint16_t keyCode, int s) const;
    // Presses the item whose shortcut the key is; false when none is.
    bool PressShortcut(TEvent& event, bool plain);
};
