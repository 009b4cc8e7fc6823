/*
 * Draws a list in one or more columns and moves its focus by keys, mouse and scroll bars. Items
 * run down each column in turn, starting with TopItem in the top left cell, and their text comes
 * from an overridden GetText. Focus changes from input go through FocusItemNum, which limits the
 * index, to FocusItem, which passes it to the vertical bar and scrolls the view. A value change in
 * that bar comes back as a broadcast to HandleEvent, which focuses the item the bar now names.
 * SetRange must have set a count before FocusItemNum has any effect.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "ctrl_keys.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"

namespace {
constexpr char cpListViewer[] = "\x1A\x1A\x1B\x1C\x1D";
constexpr char columnDivider = '\xB3';
// While the mouse is held outside a one-column list, only every fourth
// auto-repeat moves the focus, so the list scrolls at a readable pace.
constexpr int mouseAutosToSkip = 4;
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      HScrollBar(aHScrollBar),
      VScrollBar(aVScrollBar),
      NumCols(int16_t(std::max(1, aNumCols))) {
    Options |= ofFirstClick | ofSelectable;
    // The scroll bars report clicks and changes by broadcast, which HandleEvent acts on.
    EventMask |= evBroadcast;
    if (VScrollBar != nullptr) {
        // One column pages by a row less than its height, so one item stays in view: 9 for a
        // height of 10. Three columns of that height page by 30.
        int pgStep = NumCols == 1 ? Size.Y - 1 : Size.Y * NumCols;
        VScrollBar->SetStep(pgStep, 1);
    }
    if (HScrollBar != nullptr)
        HScrollBar->SetStep(Size.X / NumCols, 1);
}

// The extra cell puts the last column's divider outside the view. A width of 30 with 3 columns
// gives 11, so the dividers fall at 10, 21 and 32, and the last is not seen.
int TListViewer::ColumnWidth() const {
    return Size.X / std::max<int>(1, NumCols) + 1;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    if (HScrollBar != nullptr)
        HScrollBar->SetStep(Size.X / std::max<int>(1, NumCols), HScrollBar->ArStep);
    if (VScrollBar != nullptr)
        VScrollBar->SetStep(Size.Y, VScrollBar->ArStep);
}

TPalette TListViewer::GetPalette() const {
    return TPalette(cpListViewer, 5);
}

void TListViewer::Draw() {
    bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
    uint8_t normal = uint8_t(GetColor(active ? 1 : 2));
    uint8_t focusedColor = uint8_t(GetColor(3));
    uint8_t selectedColor = uint8_t(GetColor(4));
    uint8_t dividerColor = uint8_t(GetColor(5));
    // The horizontal bar's value is the number of leading characters skipped in each item.
    int indent = HScrollBar != nullptr ? std::max<int>(0, HScrollBar->Value) : 0;
    int colWidth = ColumnWidth();
    // Only the rows inside the clip and the columns that start inside the
    // view are drawn: a viewer read from a damaged file may be far larger
    // than the screen and hold more columns than cells.
    const TRect clip = GetClipRect();
    const TPoint origin = MakeGlobal({0, 0});
    const int firstRow = std::max(0, clip.A.Y - origin.Y);
    const int endRow = std::min<int>(Size.Y, clip.B.Y - origin.Y);
    const int endX = std::min<int>(Size.X, clip.B.X - origin.X);
    for (int row = firstRow; row < endRow; ++row) {
        TDrawBuffer b;
        for (int col = 0; col < NumCols && col * colWidth < endX; ++col) {
            // With height 5 and TopItem 10, column 2 of row 3 shows item 2 * 5 + 3 + 10 = 23.
            int item = col * Size.Y + row + TopItem;
            int x = col * colWidth;
            uint8_t color = normal;
            // An inactive list skips this branch, so its focused item gets the selected color
            // through the base IsSelected.
            if (active && item == Focused && Range > 0) {
                color = focusedColor;
                SetCursor(x + 1 + CursorOffset(), row);
            } else if (item < Range && IsSelected(item)) {
                color = selectedColor;
            }
            b.MoveChar(x, ' ', color, colWidth);
            if (item < Range) {
                // Asks for indent more characters than fit, since that many are cut off the front.
                std::string text = GetText(item, colWidth + indent);
                // A text no longer than the indent is left blank. A substr starting beyond its end
                // would throw.
                if (int(text.size()) > indent)
                    b.MoveStr(x + 1,
                              std::string_view(text).substr(size_t(indent), size_t(colWidth - 2)),
                              color);
            } else if (row == 0 && col == 0) {
                // Reached only when the top left cell has no item.
                b.MoveStr(x + 1, "<empty>", uint8_t(GetColor(1)));
            }
            // Drawn last, so it stays on top of a text that reaches the column's final cell.
            b.MoveChar(x + colWidth - 1, columnDivider, dividerColor, 1);
        }
        WriteLine(0, row, Size.X, 1, b);
    }
}

// Does not check the index, which FocusItemNum does for its callers. Focused is stored before the
// bar is told, so a redraw or broadcast set off by the bar already sees the new focus. TopItem is
// settled only after that, which is why callers draw the view again.
void TListViewer::FocusItem(int item) {
    Focused = int16_t(item);
    if (VScrollBar != nullptr)
        VScrollBar->SetValue(item);
    else
        DrawView();
    int perPage = Size.Y * NumCols;
    if (item < TopItem) {
        // One column scrolls just far enough, while several columns keep TopItem at the start of a
        // column. With height 5, going back to item 3 gives TopItem 3 in one column and 0 in
        // several.
        TopItem = int16_t(NumCols == 1 ? item : item - item % std::max<int>(1, Size.Y));
    } else if (item >= TopItem + perPage) {
        if (NumCols == 1)
            TopItem = int16_t(item - Size.Y + 1);
        else
            TopItem = int16_t(item - item % std::max<int>(1, Size.Y) - Size.Y * (NumCols - 1));
    }
    if (TopItem < 0)
        TopItem = 0;
}

// Limits the index to the list: with 10 items, 12 becomes 9 and -1 becomes 0. An empty list is
// left alone.
void TListViewer::FocusItemNum(int item) {
    if (item < 0)
        item = 0;
    else if (item >= Range && Range > 0)
        item = Range - 1;
    if (Range != 0)
        FocusItem(item);
}

std::string TListViewer::GetText(int, int) {
    return {};
}

bool TListViewer::IsSelected(int item) {
    return item == Focused;
}

// The message carries the viewer and not the item number, which is ignored here.
void TListViewer::SelectItem(int) {
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int aRange) {
    Range = int16_t(std::clamp(aRange, 0, 32767));
    // A focus beyond the new end goes to the first item, not to the last.
    if (Focused >= Range)
        Focused = 0;
    if (TopItem >= Range)
        TopItem = 0;
    // An empty list passes a maximum of -1, which SetParams raises to the minimum of 0.
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
    else
        DrawView();
}

void TListViewer::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        // The bars are shown only while the list is both active and visible, so a change in either
        // flag has to be checked again here.
        bool show = GetState(sfActive) && GetState(sfVisible);
        for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
            if (bar == nullptr)
                continue;
            if (show)
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

// The inverse of the layout in Draw. With column width 11, height 5 and TopItem 10, a click at
// column 25, row 3 gives 3 + 5 * 2 + 10 = 23.
int TListViewer::ItemAt(TPoint mouse) const {
    return mouse.Y + Size.Y * (mouse.X / ColumnWidth()) + TopItem;
}

// The focus follows the mouse while the button is held; outside the list the
// list scrolls on auto-repeat. A double click selects the item.
void TListViewer::TrackMouse(TEvent& event) {
    // The code below takes remainders by Size.Y, so a view without rows must not get there.
    if (Size.Y <= 0 || Size.X <= 0)
        return;
    int oldItem = Focused;
    int newItem = Focused;
    int count = 0;
    do {
        TPoint mouse = MakeLocal(event.Where);
        if (GetExtent().Contains(mouse)) {
            // May lie beyond the last item when a blank cell is clicked. FocusItemNum brings it
            // back into range.
            newItem = ItemAt(mouse);
        } else if (NumCols == 1) {
            if (event.What == evMouseAuto)
                ++count;
            if (count == mouseAutosToSkip) {
                count = 0;
                if (mouse.Y < 0)
                    newItem = Focused - 1;
                else if (mouse.Y >= Size.Y)
                    newItem = Focused + 1;
            }
        } else {
            if (event.What == evMouseAuto)
                ++count;
            // Left or right of the view moves by a whole column, above or below goes to the ends
            // of the current one. With height 5 and item 12 focused, these are items 10 and 14.
            if (count == mouseAutosToSkip) {
                count = 0;
                if (mouse.X < 0)
                    newItem = Focused - Size.Y;
                else if (mouse.X >= Size.X)
                    newItem = Focused + Size.Y;
                else if (mouse.Y < 0)
                    newItem = Focused - Focused % Size.Y;
                else if (mouse.Y >= Size.Y)
                    newItem = Focused - Focused % Size.Y + Size.Y - 1;
            }
        }
        if (newItem != oldItem) {
            FocusItemNum(newItem);
            DrawView();
            oldItem = newItem;
        }
        if (event.Double)
            break;
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    FocusItemNum(newItem);
    DrawView();
    // The comparison with Range keeps a double click in an empty list from selecting anything.
    if (event.Double && Range > Focused)
        SelectItem(Focused);
}

void TListViewer::HandleKey(TEvent& event) {
    int newItem;
    // In an empty list Space is not taken here. It goes on to the switch by its key code.
    if (event.CharCode == ' ' && Focused < Range) {
        SelectItem(Focused);
        newItem = Focused;
    } else {
        int perPage = Size.Y * NumCols;
        switch (tvlists::CtrlToArrow(event.KeyCode)) {
            case kbUp:
                newItem = Focused - 1;
                break;
            case kbDown:
                newItem = Focused + 1;
                break;
            case kbRight:
                // Left and Right mean nothing in a single column, so the event is not cleared and
                // others may use it.
                if (NumCols <= 1)
                    return;
                newItem = Focused + Size.Y;
                break;
            case kbLeft:
                if (NumCols <= 1)
                    return;
                newItem = Focused - Size.Y;
                break;
            case kbPgDn:
                newItem = Focused + perPage;
                break;
            case kbPgUp:
                newItem = Focused - perPage;
                break;
            case kbHome:
                // Home and End stay within the page on show, while Ctrl+PgUp and Ctrl+PgDn go to
                // the ends of the list.
                newItem = TopItem;
                break;
            case kbEnd:
                newItem = TopItem + perPage - 1;
                break;
            case kbCtrlPgDn:
                newItem = Range - 1;
                break;
            case kbCtrlPgUp:
                newItem = 0;
                break;
            default:
                return;
        }
    }
    // The steps above may lead outside the list, and are limited here.
    FocusItemNum(newItem);
    DrawView();
    ClearEvent(event);
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        HandleKey(event);
    } else if (event.What == evMouseWheel) {
        // As the scroll bar's arrows would; without a bar, the same steps.
        if (VScrollBar != nullptr) {
            VScrollBar->ScrollByWheel(event.Wheel);
        } else {
            FocusItemNum(Focused + event.Wheel * TScrollBar::WheelSteps);
            DrawView();
        }
        ClearEvent(event);
    } else if (event.What == evBroadcast && (Options & ofSelectable)) {
        // A missing bar is a null pointer and would equal a null InfoPtr, hence the separate null
        // test.
        if (event.Command == cmScrollBarClicked &&
            (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar) &&
            event.InfoPtr != nullptr) {
            Select();
        } else if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr) {
            if (event.InfoPtr == VScrollBar) {
                FocusItemNum(VScrollBar->Value);
                DrawView();
            } else if (event.InfoPtr == HScrollBar) {
                // Draw reads the bar's value as its indent, so a redraw is enough.
                DrawView();
            }
        }
    }
}
