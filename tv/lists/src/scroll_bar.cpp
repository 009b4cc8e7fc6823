/*
 * Turns mouse, wheel and key input into changes of one clamped 16-bit value and draws that value
 * as an indicator between two arrows. HandleEvent picks a part code, ScrollStep turns the code
 * into a signed amount, and SetValue passes the result to SetParams. SetParams clamps, redraws and
 * then calls ScrollDraw, which tells the owner. During a drag DragPos overrides the drawn position
 * while Value stays put until the button is released.
 */
#include "tv/scroll_bar.h"

#include <algorithm>
#include <cstdlib>

#include "ctrl_keys.h"
#include "tv/group.h"

namespace {
constexpr TScrollChars verticalChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
constexpr TScrollChars horizontalChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};
constexpr char cpScrollBar[] = "\x04\x05\x05";

// Limits v to what the int16_t fields can hold, so the narrowing casts in SetParams cannot change
// a number.
int Clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (Size.X == 1) {
        // Growing both X edges moves a vertical bar with its owner's right edge at unchanged
        // width, while the bottom edge alone stretches it.
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = verticalChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = horizontalChars;
    }
}

int TScrollBar::GetSize() const {
    // Two arrows and one cell between them need 3 cells; the minimum also keeps GetSize() - 3 in
    // GetPos from going negative.
    return std::max(3, int(Size.X == 1 ? Size.Y : Size.X));
}

int TScrollBar::GetPos() const {
    int range = Max - Min;
    if (range <= 0)
        return 1;
    // Scales with rounding to the nearest cell. With 16 cells, Min 0 and Max 25, Value 12 gives
    // (12 * 13 + 12) / 25 = 6, so position 7; Value 25 gives 14, the cell before the last arrow.
    return int((long(Value - Min) * (GetSize() - 3) + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
    int last = GetSize() - 1;
    int pos = DragPos >= 0 ? DragPos : GetPos();
    TDrawBuffer b;
    b.MoveChar(0, Chars[0], uint8_t(GetColor(2)), 1);
    if (Max == Min) {
        b.MoveChar(1, Chars[4], uint8_t(GetColor(1)), last - 1);
    } else {
        b.MoveChar(1, Chars[2], uint8_t(GetColor(1)), last - 1);
        b.MoveChar(pos, Chars[3], uint8_t(GetColor(3)), 1);
    }
    b.MoveChar(last, Chars[1], uint8_t(GetColor(2)), 1);
    if (Size.X == 1)
        WriteBuf(0, 0, 1, std::min<int>(Size.Y, maxViewWidth), b.Cells());  // one cell a row
    else
        WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TScrollBar::GetPalette() const {
    return TPalette(cpScrollBar, 3);
}

void TScrollBar::ScrollDraw() {
    Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) const {
    // Bit 1 of a part code chooses page or arrow step and bit 0 the direction: sbPageDown (7)
    // gives +PgStep, sbUpArrow (4) gives -ArStep. sbIndicator (8) does not fit this scheme, so
    // callers must keep it out.
    int step = (part & 2) ? PgStep : ArStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    aMin = Clamp16(aMin);
    aMax = std::max(Clamp16(aMax), aMin);
    aValue = std::clamp(Clamp16(aValue), aMin, aMax);
    int oldValue = Value;
    // Unchanged values cause neither a redraw nor a broadcast. The fields are set before
    // ScrollDraw, so a receiver reads the new Value and limits.
    if (oldValue != aValue || Min != aMin || Max != aMax) {
        Value = int16_t(aValue);
        Min = int16_t(aMin);
        Max = int16_t(aMax);
        DrawView();
        if (oldValue != aValue)
            ScrollDraw();
    }
    PgStep = int16_t(Clamp16(aPgStep));
    ArStep = int16_t(Clamp16(aArStep));
}

void TScrollBar::SetRange(int aMin, int aMax) {
    // Passing the current Value clamps it again: at Value 25, a new Max of 10 moves it to 10 and
    // broadcasts the change.
    SetParams(Value, aMin, aMax, PgStep, ArStep);
}
void TScrollBar::SetStep(int aPgStep, int aArStep) {
    SetParams(Value, Min, Max, aPgStep, aArStep);
}
void TScrollBar::SetValue(int aValue) {
    SetParams(aValue, Min, Max, PgStep, ArStep);
}

void TScrollBar::ScrollByWheel(int notches) {
    if (notches == 0)
        return;
    int step = ScrollStep(notches > 0 ? sbDownArrow : sbUpArrow);
    // Two notches with ArStep 1 move Value by 6. The cap of 100 notches bounds the product before
    // it is clamped to 16 bits.
    int count = std::min(std::abs(notches), 100) * WheelSteps;
    SetValue(int(std::clamp(long(Value) + long(step) * count, -32768L, 32767L)));
}

void TScrollBar::Clicked() {
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
}

int TScrollBar::GetPartCode(TPoint mouse, int pos, int last) const {
    if (!GetExtent().Contains(mouse))
        return -1;
    int mark = Size.X == 1 ? mouse.Y : mouse.X;
    // With Min equal to Max no indicator is drawn, so its cell counts as page area.
    if (mark == pos && Max != Min)
        return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < pos)
        part = sbPageLeft;
    else if (mark < last)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical codes are the horizontal ones plus 4: sbPageLeft (2) becomes sbPageUp (6).
    return Size.X == 1 ? part + 4 : part;
}

// The indicator follows the mouse along the bar (within one cell around it);
// Value is set once, where the button is let go.
void TScrollBar::TrackIndicator(TEvent& event) {
    int last = GetSize() - 1;
    TRect around = GetExtent();
    around.Grow(1, 1);
    int pos = 0;  // the cell the indicator was last dragged to
    bool tracking = true;
    do {
        TPoint mouse = MakeLocal(event.Where);
        tracking = around.Contains(mouse);
        // Outside the margin the indicator jumps back to the position of the still unchanged
        // Value, showing that a release there cancels the drag.
        const int p =
            tracking ? std::clamp(int(Size.X == 1 ? mouse.Y : mouse.X), 1, std::max(1, last - 1))
                     : GetPos();
        if (p != DragPos) {
            DragPos = p;
            DrawView();
        }
        pos = p;
    } while (MouseEvent(event, evMouseMove));
    // Cleared before SetValue, whose redraw must use GetPos again.
    DragPos = -1;
    // A bar of 3 cells has last = 2 and would make cells zero, the divisor below.
    if (tracking && last > 2) {
        int cells = last - 2;
        // Inverse of GetPos: with 16 cells, Min 0 and Max 25, position 7 gives (6 * 25 + 6) / 13 =
        // 12.
        SetValue(int((long(pos - 1) * (Max - Min) + cells / 2) / cells) + Min);
    }
    // SetValue does not redraw when Value stays the same, yet the dragged indicator must still
    // return to its place.
    DrawView();
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseWheel) {
        ScrollByWheel(event.Wheel);
        ClearEvent(event);
    } else if (event.What == evMouseDown) {
        Clicked();
        int last = GetSize() - 1;
        int clickPart = GetPartCode(MakeLocal(event.Where), GetPos(), last);
        if (clickPart == sbIndicator) {
            TrackIndicator(event);
        } else if (clickPart >= 0) {
            // The part keeps scrolling on every auto-repeat while the mouse
            // stays on it.
            do {
                // GetPos is taken anew on each repeat, so paging stops once the indicator reaches
                // the mouse.
                if (GetPartCode(MakeLocal(event.Where), GetPos(), last) == clickPart)
                    SetValue(Value + ScrollStep(clickPart));
            } while (MouseEvent(event, evMouseAuto));
        }
        ClearEvent(event);
    } else if (event.What == evKeyDown && (State & sfVisible)) {
        // sbIndicator stands for "no step" here: Home and End style keys set target directly
        // instead.
        int part = sbIndicator;
        int target = Value;
        uint16_t key = tvlists::CtrlToArrow(event.KeyCode);
        if (Size.Y == 1) {
            switch (key) {
                case kbLeft:
                    part = sbLeftArrow;
                    break;
                case kbRight:
                    part = sbRightArrow;
                    break;
                case kbCtrlLeft:
                    part = sbPageLeft;
                    break;
                case kbCtrlRight:
                    part = sbPageRight;
                    break;
                case kbHome:
                    target = Min;
                    break;
                case kbEnd:
                    target = Max;
                    break;
                default:
                    // Returns without clearing the event, so a key the bar does not use stays
                    // available to other views.
                    return;
            }
        } else {
            switch (key) {
                case kbUp:
                    part = sbUpArrow;
                    break;
                case kbDown:
                    part = sbDownArrow;
                    break;
                case kbPgUp:
                    part = sbPageUp;
                    break;
                case kbPgDn:
                    part = sbPageDown;
                    break;
                case kbCtrlPgUp:
                    target = Min;
                    break;
                case kbCtrlPgDn:
                    target = Max;
                    break;
                default:
                    return;
            }
        }
        Clicked();
        if (part != sbIndicator)
            target = Value + ScrollStep(part);
        SetValue(target);
        ClearEvent(event);
    }
}
