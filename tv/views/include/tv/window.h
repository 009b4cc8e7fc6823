// TWindow: a movable, resizable, zoomable group with a frame, a title and a
// number, usually inserted into the desktop.
#pragma once

#include <string>

#include "tv/frame.h"
#include "tv/group.h"

constexpr uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
constexpr int16_t wnNoNumber = 0;
constexpr int16_t wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
// The smallest size a window can be given by dragging.
constexpr TPoint minWinSize = {16, 6};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    // Load: the group, then Flags, ZoomRect, Number, Palette, the frame's
    // position and the title.
    explicit TWindow(TStream& S);
    void Store(TStream& S) override;

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int16_t Number;
    int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    // Destroys the window when Valid(cmClose) agrees.
    virtual void Close();
    virtual std::string GetTitle(int maxSize) const;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The frame the constructor inserts (TWindow's own: a constructor cannot
    // reach an override; a derived window may replace Frame afterwards).
    virtual TFrame* InitFrame(const TRect& bounds);
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Between the owner's whole extent and ZoomRect.
    virtual void Zoom();
    bool IsZoomed();
};
