// TDialog: a window for controls: grey, not resizable by default; Esc gives
// cmCancel and Enter presses the default button.
#pragma once

#include "tv/window.h"

constexpr int16_t dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2;

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    explicit TDialog(TStream& S);
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // cmCancel is always accepted; other commands ask the subviews.
    bool Valid(uint16_t command) override;
};
