// TComboBox: the three-cell drop-down button beside a name field of a property
// dialog. It offers the names of a TNoCaseCollection; choosing one puts the
// name into the name field (Link) and its number into the number field
// (ValueLink). Typing a known name and leaving the field fills in the number
// as well; an unknown name leaves the number as the user typed it.
//
// Ownership: the combo box owns its popup window (built once, destroyed with
// the combo box) and, through it, the popup's list and scroll bar. Link,
// ValueLink and Names belong to others: the fields to the dialog that holds
// the combo box, the names to whoever keeps the list, which must outlive the
// combo box.
//
// Colours (palette entries; in a dialog the dialog's history colours):
//   1 = the "*" (dialog 22), 2 = the half blocks on either side (dialog 23).
#pragma once

#include <cstdint>

#include "tv/view.h"

class TInputLine;
class TNumInputLine;
class TNoCaseCollection;
class TScrollBar;
class TComboWindow;
class TComboList;

class TComboBox : public TView {
public:
    // Only the top-left corner of bounds is used: the view covers three cells
    // from there. aLink must already be inserted into its dialog, whose extent
    // decides where the popup opens.
    TComboBox(const TRect& bounds, TInputLine* aLink, TNumInputLine* aValueLink,
              TNoCaseCollection* aNames);
    ~TComboBox() override;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The list shown in the popup: one column over Names, tied to scrollBar.
    // The popup owns what this returns. The constructor calls it, so there it
    // is always this class's own (a derived class's override is not reached
    // from a base constructor).
    virtual TComboList* InitListViewer(const TRect& bounds, TScrollBar* scrollBar);

    TInputLine* Link = nullptr;
    TNoCaseCollection* Names = nullptr;
    TComboWindow* Popup = nullptr;
    TComboList* ListViewer = nullptr;
    // A name was chosen in the popup and its number is still to be passed on.
    bool Chosen = false;
    // The item of Names last found or chosen.
    int16_t ItemIndex = 0;
    TNumInputLine* ValueLink = nullptr;

    // The popup's bounds in the coordinates of a dialog of the given extent,
    // for a name field with the given bounds: below the field, nine rows
    // high and two columns wider, moved up to end above the dialog's bottom
    // frame line and cut to start on row 1 at the highest.
    static TRect PopupBounds(const TRect& linkBounds, const TRect& dialogExtent);

private:
    // Set while the popup runs: the name field loses the focus to the popup
    // then, which is not the user leaving the field, so its number stays.
    bool ListOpen = false;
    // The index of the name field's text in Names, or -1.
    int FindLinkText() const;
    void OpenList();
    void TakeValue();
};
