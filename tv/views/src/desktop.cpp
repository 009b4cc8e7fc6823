// TBackground and TDeskTop.
#include "tv/desktop.h"

namespace {
constexpr char cpBackground[] = "\x01";
}

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    // One row is enough: WriteLine repeats it for Size.Y rows.
    b.MoveChar(0, Pattern, uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const {
    // The explicit length 1 leaves out the literal's closing zero.
    return TPalette(cpBackground, 1);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Named with its class because a constructor cannot reach an override. A null result leaves
    // the desktop without a background view.
    Background = TDeskTop::InitBackground(GetExtent());
    if (Background != nullptr)
        Insert(Background);
}

TBackground* TDeskTop::InitBackground(const TRect& bounds) {
    return new TBackground(bounds, defaultBkgrnd);
}

// Subviews get the event first; if one clears it, the switch is not reached.
void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand)
        return;
    switch (event.Command) {
        case cmNext:
            // The backmost window comes to the front.
            if (Valid(cmReleasedFocus))
                SelectNext(false);
            ClearEvent(event);
            break;
        case cmPrev:
            // The front window goes behind the others.
            if (Valid(cmReleasedFocus) && Current != nullptr)
                Current->PutInFrontOf(Background);
            // Consumed even when Valid refuses, so the command goes no further.
            ClearEvent(event);
            break;
        default:
            break;
    }
}
