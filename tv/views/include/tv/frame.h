// TFrame: the border of a window with its title, number, close and zoom icons
// and resize corner; it moves, resizes, zooms and closes its window by mouse.
#pragma once

#include "tv/view.h"

class TDrawBuffer;

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& S);
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Columns of the icons on the top line (the zoom icon counted from the
    // right edge).
    static constexpr int closeIconX = 2, iconWidth = 3, zoomIconFromRight = 5;

    // How the frame looks in its present state (colours, lines, icons).
    struct TLook;

private:
    // The steps of Draw.
    void DrawTopLine(TDrawBuffer& b, const TLook& look) const;
    void DrawBottomLine(TDrawBuffer& b, const TLook& look) const;
};
