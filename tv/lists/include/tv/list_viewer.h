// TListViewer: a list of Range items in NumCols columns with a focus bar,
// optionally tied to a horizontal and a vertical scroll bar.
//
// Items are laid out column by column: item TopItem + col * Size.Y + row.
// The vertical bar's Value is the focused item, so moving either moves the
// other; the horizontal bar's Value is how many characters each item's text
// is shifted left. The scroll bars are shown only while the viewer is active.
//
// Colours (palette entries; in a dialog they are the dialog's list colours):
//   1 = normal while active (dialog 26), 2 = normal while inactive (26),
//   3 = focused item (27), 4 = selected item (28), 5 = column divider (29).
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

class TScrollBar;
class TStream;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar);

    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    int16_t NumCols = 1;
    int16_t TopItem = 0;
    int16_t Focused = 0;
    int16_t Range = 0;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Makes item the focused one and scrolls it into view.
    virtual void FocusItem(int item);
    // The text of an item, at most maxLen characters. The viewer itself has
    // no items and gives "".
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item);
    // Broadcasts cmListItemSelected (InfoPtr: this viewer) to the owner.
    virtual void SelectItem(int item);
    // FocusItem with item kept within 0 .. Range - 1; nothing when Range is 0.
    void FocusItemNum(int item);
    // A focus past the new end goes back to the first item.
    void SetRange(int aRange);

    // Stream form: the view fields, HScrollBar and VScrollBar as peer
    // references, NumCols, TopItem, Focused, Range (16-bit).
    explicit TListViewer(TStream& s);
    void Store(TStream& s) override;

protected:
    // Cells between the focused item's first character and the cursor.
    virtual int CursorOffset() const { return 0; }

private:
    int ColumnWidth() const;
    int ItemAt(TPoint mouse) const;
    void TrackMouse(TEvent& event);
    void HandleKey(TEvent& event);
};
