// TWindow: frame, title, zoom, close and the window commands.
#include "tv/window.h"

#include <cstdint>

namespace {
// Each window palette maps the window's eight colours onto its band of the
// application palette: frame passive, frame active, frame icons, scroll bar
// page, scroll bar controls, scroller normal text, scroller selected text,
// reserved.
constexpr char cpBlueWindow[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char cpCyanWindow[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char cpGrayWindow[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), ZoomRect(GetBounds()), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = TWindow::InitFrame(GetExtent());
    if (Frame != nullptr)
        Insert(Frame);
}

TFrame* TWindow::InitFrame(const TRect& bounds) {
    return new TFrame(bounds);
}

std::string TWindow::GetTitle(int maxSize) const {
    // Without this a negative size would become a huge size_t and return the whole title. A limit
    // past the end does no harm: "Alpha" gives "Alp" for 3 and stays whole for 9.
    if (maxSize <= 0)
        return {};
    return Title.substr(0, size_t(maxSize));
}

TPalette TWindow::GetPalette() const {
    switch (Palette) {
        case wpCyanWindow:
            return TPalette(cpCyanWindow, 8);
        case wpGrayWindow:
            return TPalette(cpGrayWindow, 8);
        default:
            return TPalette(cpBlueWindow, 8);
    }
}

void TWindow::Close() {
    // A refusal from Valid keeps the window open. Otherwise the window frees itself, so it must
    // come from new and the caller must not touch it again.
    if (Valid(cmClose))
        delete this;
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = minWinSize;
}

bool TWindow::IsZoomed() {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    return Size == mx;
}

void TWindow::Zoom() {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    if (Size != mx) {
        // Saved only on the way up, so the next call can go back. With a limit of 80 by 23, a
        // window at (10,5)-(30,10) moves to (0,0)-(80,23) and then returns.
        ZoomRect = GetBounds();
        Locate(TRect(0, 0, mx.X, mx.Y));
    } else {
        Locate(ZoomRect);
    }
    if (Frame != nullptr)
        Frame->DrawView();
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if (aState & sfSelected) {
        // Enters this method again, but without sfSelected in aState, so the commands are switched
        // only once.
        SetState(sfActive, enable);
        // Built from Flags at each call, so Flags must not change between selecting and
        // deselecting if the two sets are to match. wfMove and wfZoom alone give cmNext, cmPrev,
        // cmResize and cmZoom.
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if (Flags & (wfGrow | wfMove))
            windowCommands += cmResize;
        if (Flags & wfClose)
            windowCommands += cmClose;
        if (Flags & wfZoom)
            windowCommands += cmZoom;
        if (enable)
            EnableCommands(windowCommands);
        else
            DisableCommands(windowCommands);
    }
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    // A command without an InfoPtr is for whichever window gets it, one with a pointer for that
    // window alone.
    auto forMe = [&] { return event.InfoPtr == nullptr || event.InfoPtr == this; };
    if (event.What == evCommand) {
        switch (event.Command) {
            case cmResize:
                if (Flags & (wfMove | wfGrow)) {
                    TRect limits = Owner ? Owner->GetExtent() : GetBounds();
                    TPoint mn, mx;
                    SizeLimits(mn, mx);
                    // The window flags are passed on as drag mode bits, so wfMove and wfGrow must
                    // keep values that DragView understands.
                    DragView(event, uint8_t(DragMode | (Flags & (wfMove | wfGrow))), limits, mn,
                             mx);
                    ClearEvent(event);
                }
                break;
            case cmClose:
                if ((Flags & wfClose) && forMe()) {
                    ClearEvent(event);
                    // ExecView is still running on a modal window, so it is not deleted here; the
                    // queued cmCancel ends that run instead.
                    if (State & sfModal) {
                        TEvent e;
                        e.What = evCommand;
                        e.Command = cmCancel;
                        PutEvent(e);
                    } else {
                        Close();  // may destroy this window: nothing may follow
                    }
                    return;
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) && forMe()) {
                    Zoom();
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.What == evKeyDown) {
        if (event.KeyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.KeyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum) {
        // The wnNoNumber test keeps unnumbered windows from answering. Clearing the event ends the
        // broadcast, so of two windows with the same number the one in front is selected.
        if (NumberFromInfo(event) == Number && Number != wnNoNumber && (Options & ofSelectable)) {
            Select();
            ClearEvent(event);
        }
    }
}
