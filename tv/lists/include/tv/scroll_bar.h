// TScrollBar: a vertical or horizontal bar with two arrows, a page area and a
// thumb (the indicator) showing Value between Min and Max.
//
// A bar one column wide is vertical, any other is horizontal. Every change of
// Value broadcasts cmScrollBarChanged to the owner (InfoPtr: the bar); every
// press on the bar or key it handles first broadcasts cmScrollBarClicked.
//
// Colours (palette entries, mapped through the owner's palette; in a dialog
// they are the dialog's "scroll bar page" and "scroll bar controls" colours):
//   1 = page area (dialog 4), 2 = arrows (dialog 5), 3 = indicator (dialog 5).
#pragma once

#include <array>
#include <cstdint>

#include "tv/view.h"

class TStream;

// Part codes of a mouse position on the bar.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
              sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

// The five characters of a bar: first arrow, second arrow, page area,
// indicator, and the area shown when Min = Max.
using TScrollChars = std::array<char, 5>;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    int16_t Value = 0;
    int16_t Min = 0;
    int16_t Max = 0;
    int16_t PgStep = 1;
    int16_t ArStep = 1;
    TScrollChars Chars{};

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Called (with the broadcast cmScrollBarChanged) after Value changed.
    virtual void ScrollDraw();
    // The amount one press on a part moves Value (negative towards Min).
    virtual int ScrollStep(int part) const;
    // Max below Min is raised to Min; Value is kept within the limits.
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax);
    void SetStep(int aPgStep, int aArStep);
    void SetValue(int aValue);
    // One notch of the mouse wheel moves Value as this many presses on an
    // arrow would; the wheel never selects a view.
    static constexpr int WheelSteps = 3;
    // Moves Value by the notches of an evMouseWheel (negative: up/left).
    void ScrollByWheel(int notches);

    // The indicator's position along the bar (1 .. length - 2) for Value.
    int GetPos() const;
    // The bar's length in cells, at least 3.
    int GetSize() const;

    // Stream form: the view fields, Value, Min, Max, PgStep, ArStep (16-bit)
    // and the five characters.
    explicit TScrollBar(TStream& s);
    void Store(TStream& s) override;

private:
    void Clicked();
    int GetPartCode(TPoint mouse, int pos, int last) const;
    void TrackIndicator(TEvent& event);
    // While the indicator is dragged it is drawn here instead of at GetPos.
    int DragPos = -1;
};
