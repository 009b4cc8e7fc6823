/*
 * Links a name field to a modal list of names and passes the number of the matched or chosen name
 * to a number field. Two paths lead there: the name field's release of focus looks its text up,
 * while an asterisk key or a mouse click runs the popup. Both leave an index in ItemIndex, which
 * TakeValue turns into a number through the popup's list. That list shows the same Names object
 * that the lookup searches, so an index means the same item in both.
 */
#include "kestrel/combo_box.h"

#include "kestrel/combo_popup.h"
#include "kestrel/named_values.h"
#include "kestrel/num_input_line.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"

namespace {
constexpr char cpComboBox[] = "\x16\x17";
// The popup's height, frame included: seven rows of names.
constexpr int popupHeight = 9;
}  // namespace

TRect TComboBox::PopupBounds(const TRect& linkBounds, const TRect& dialogExtent) {
    // With a dialog 16 rows high, a field ending at row 4 gives popup rows 4 to 13. One ending at
    // row 11 would reach 20, so the bottom becomes 15 and the top 6, which covers the field.
    TRect r = linkBounds;
    r.A.X = int16_t(r.A.X - 1);
    r.B.X = int16_t(r.B.X + 1);
    r.B.Y = int16_t(linkBounds.B.Y + popupHeight);
    if (r.B.Y >= dialogExtent.B.Y)
        r.B.Y = int16_t(dialogExtent.B.Y - 1);
    r.A.Y = int16_t(r.B.Y - popupHeight);
    if (r.A.Y <= 0)
        r.A.Y = 1;
    return r;
}

TComboBox::TComboBox(const TRect& bounds, TInputLine* aLink, TNumInputLine* aValueLink,
                     TNoCaseCollection* aNames)
    : TView(TRect(bounds.A.X, bounds.A.Y, bounds.A.X + 3, bounds.A.Y + 1)),
      Link(aLink),
      Names(aNames) {
    if (Link != nullptr) {
        // Without an owner the huge extent keeps the popup directly below the field for ordinary
        // coordinates.
        TRect extent =
            Link->Owner != nullptr ? Link->Owner->GetExtent() : TRect(0, 0, INT16_MAX, INT16_MAX);
        Popup = new TComboWindow(PopupBounds(Link->GetBounds(), extent));
        TRect inner = Popup->GetExtent();
        int w = inner.B.X, h = inner.B.Y;
        // The scroll bar takes the place of the frame's right side.
        auto* bar = new TScrollBar(TRect(w - 1, 1, w, h - 1));
        Popup->Insert(bar);
        // Named as what runs: no derived class's override is reached from here.
        ListViewer = TComboBox::InitListViewer(TRect(1, 1, w - 1, h - 1), bar);
        Popup->Insert(ListViewer);
    }
    // Pre-processing lets the box see the asterisk key while the name field has the focus, before
    // the field can take it as text.
    Options |= ofPreProcess;
    Chosen = false;
    ValueLink = aValueLink;
    EventMask |= evBroadcast;
}

TComboBox::~TComboBox() {
    delete Popup;  // with its list, which leaves Names alone
}

TComboList* TComboBox::InitListViewer(const TRect& bounds, TScrollBar* scrollBar) {
    auto* list = new TComboList(bounds, scrollBar);
    list->NewList(Names);
    return list;
}

void TComboBox::Draw() {
    TDrawBuffer b;
    uint8_t star = uint8_t(GetColor(1)), sides = uint8_t(GetColor(2));
    b.MoveChar(0, '\xDE', sides, 1);
    b.MoveChar(1, '*', star, 1);
    b.MoveChar(2, '\xDD', sides, 1);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TComboBox::GetPalette() const {
    return TPalette(cpComboBox, 2);
}

int TComboBox::FindLinkText() const {
    if (Names == nullptr || Link == nullptr)
        return -1;
    int index = 0;
    // On a miss, index holds only an insertion position, so it must not be returned as a match.
    if (!Names->SearchName(Link->Data, index))
        return -1;
    return index;
}

void TComboBox::HandleEvent(TEvent& event) {
    if (Link != nullptr && !ListOpen && event.What == evBroadcast &&
        event.Command == cmReleasedFocus && event.InfoPtr == Link) {
        int found = FindLinkText();
        if (found >= 0) {
            ItemIndex = int16_t(found);
            TakeValue();
        }
    }
    if (Link != nullptr && Popup != nullptr) {
        if (event.What == evKeyDown && event.CharCode == '*' && (Link->State & sfFocused)) {
            OpenList();
            ClearEvent(event);
        } else if (event.What == evMouseDown && MouseInView(event.Where)) {
            // A name field that refuses to take the focus keeps the popup shut.
            if (Link->Focus())
                OpenList();
            ClearEvent(event);
        }
    }
    TView::HandleEvent(event);
    // OpenList has returned by now, so a choice made during this very event is passed on here.
    if (Chosen)
        TakeValue();
}

void TComboBox::OpenList() {
    if (Owner == nullptr || Names == nullptr)
        return;
    int found = FindLinkText();
    // Text that matches no name opens the list on its first item.
    ItemIndex = int16_t(found >= 0 ? found : 0);
    // The names may have changed since the list was built.
    ListViewer->SetRange(Names->Count());
    if (ListViewer->Range > 0)
        ListViewer->FocusItem(ItemIndex);
    ListOpen = true;
    uint16_t result = Owner->ExecView(Popup);
    ListOpen = false;
    // An empty list offers nothing to choose, whatever ended the popup.
    if (result == cmOK && ListViewer->Range > 0 && ListViewer->Focused < Names->Count()) {
        Chosen = true;
        ItemIndex = ListViewer->Focused;
        // Setting the text directly sends no focus broadcast, so Chosen is what gets the number
        // delivered.
        Link->Data = ListViewer->GetText(ItemIndex, Link->MaxLen);
        Link->SelectAll(false);
    }
}

void TComboBox::TakeValue() {
    Chosen = false;
    if (ValueLink == nullptr || ListViewer == nullptr)
        return;
    int32_t value = ListViewer->GetValue(ItemIndex);
    ValueLink->SetData(&value);
    ValueLink->SelectAll(false);
}
