// TProtoDialog: the dialog under design. A live dialog whose subviews are the
// designed controls (newest in front), then the Background, then the frame
// (Last); its title and bounds are those of the generated dialog.
#pragma once

#include "tv/dialog.h"

class TProtoBackground;

constexpr uint16_t otProtoDialog = 500;
// Flags while designing (moved, resized and zoomed, no close icon) and while
// the design is tried.
constexpr uint8_t protoDesignFlags = wfMove | wfGrow | wfZoom;
constexpr uint8_t protoTryFlags = wfClose;

class TProtoDialog : public TDialog {
public:
    // The dialog part with these bounds and title (up to 80 characters); the
    // bounds are also the first FullRect. No background is made here.
    TProtoDialog(const TRect& bounds, std::string_view title);
    // Load: the window part, the Background reference, then FullRect; then
    // every subview with peer links is told they are resolved, and one whose
    // links are not sound is the stream's error (peer_links.h). A selectable
    // background is the stream's error too.
    explicit TProtoDialog(TStream& S);
    void Store(TStream& S) override;
    // Has the subviews drop their peer links, destroys the Background, then
    // the other subviews.
    ~TProtoDialog() override;

    // hcTryMode while tried, hcOrderMode while ordering, else the group's.
    uint16_t GetHelpCtx() override;
    // The design-time mouse and keyboard handling and cmOrder; without a
    // design state, the plain dialog's.
    void HandleEvent(TEvent& event) override;
    // A move or resize by the user (the window dragged by its frame or with
    // Resize/move) marks the design modified when the bounds end up changed;
    // zooming and screen-size changes do not.
    void SetState(uint16_t aState, bool enable) override;
    // The desktop changed its size (other screen lines, a resized terminal):
    // the dialog takes its designed bounds, measured against the FullRect of
    // the old desktop, and no size limit of the new desktop cuts them. An
    // unzoomed dialog thus stays as it is, a zoomed one goes back to
    // ZoomRect; what the writers write does not change.
    void CalcBounds(TRect& bounds, TPoint delta) override;

    // Zoomed when the dialog's own extent equals FullRect; the designed
    // bounds are then ZoomRect, otherwise the current bounds.
    bool IsDesignZoomed() const;
    TRect DesignedBounds() const;

    TProtoBackground* Background = nullptr;
    // The desktop's extent: the size of the window when zoomed.
    TRect FullRect;

private:
    TRect BoundsBeforeDrag;
};
