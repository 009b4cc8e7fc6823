// TFrame: drawing the window border and the mouse actions on it.
#include "tv/frame.h"

#include <algorithm>

#include "tv/window.h"

namespace {
// Code page 437 line characters.
struct TLines {
    char tl, tr, bl, br, h, v;
};
constexpr TLines singleLines = {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr TLines doubleLines = {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
constexpr char closeIcon = '\xFE', zoomIcon = '\x18', unzoomIcon = '\x12';

// The frame palette: passive frame and title, active frame and title, icons.
constexpr char cpFrame[] = "\x01\x01\x02\x02\x03";
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const {
    return TPalette(cpFrame, sizeof cpFrame - 1);
}

void TFrame::Draw() {
    TWindow* w = dynamic_cast<TWindow*>(Owner);
    bool active = (State & sfActive) != 0;
    bool dragging = (State & sfDragging) != 0;
    uint8_t frameColor, titleColor;
    if (dragging) {
        frameColor = MapColor(5);
        titleColor = MapColor(5);
    } else if (active) {
        frameColor = MapColor(3);
        titleColor = MapColor(4);
    } else {
        frameColor = MapColor(1);
        titleColor = MapColor(2);
    }
    uint8_t iconColor = MapColor(5);
    const TLines& l = (active && !dragging) ? doubleLines : singleLines;
    int width = Size.X, height = Size.Y;
    if (width <= 0 || height <= 0)
        return;
    uint8_t flags = w ? w->Flags : 0;

    TDrawBuffer b;
    // Top line: corners, title, number and the icons of an active window.
    b.MoveChar(0, l.h, frameColor, width);
    b.PutChar(0, l.tl);
    b.PutChar(width - 1, l.tr);
    int left = 1, right = width - 1;  // free columns [left, right)
    if (active && !dragging && (flags & wfClose) && width >= closeIconX + iconWidth + 1) {
        b.MoveStr(closeIconX, "[", frameColor);
        b.MoveChar(closeIconX + 1, closeIcon, iconColor, 1);
        b.MoveStr(closeIconX + 2, "]", frameColor);
        left = closeIconX + iconWidth + 1;
    }
    if (active && !dragging && (flags & wfZoom) && width >= zoomIconFromRight + 1) {
        int x = width - zoomIconFromRight;
        b.MoveStr(x, "[", frameColor);
        b.MoveChar(x + 1, w->IsZoomed() ? unzoomIcon : zoomIcon, iconColor, 1);
        b.MoveStr(x + 2, "]", frameColor);
        right = x - 1;
    }
    if (w && w->Number > 0 && w->Number < 10 && right - left >= 3) {
        b.MoveChar(right - 1, char('0' + w->Number), frameColor, 1);
        right -= 2;
    }
    if (w) {
        int room = right - left - 2;  // a blank on each side of the title
        std::string title = room > 0 ? w->GetTitle(room) : std::string();
        if (!title.empty()) {
            int len = int(title.size());
            int x = std::max(left, (width - len) / 2 - 1);
            if (x + len + 2 > right)
                x = std::max(left, right - len - 2);
            b.MoveChar(x, ' ', titleColor, 1);
            b.MoveStr(x + 1, title, titleColor);
            b.MoveChar(x + 1 + len, ' ', titleColor, 1);
        }
    }
    WriteLine(0, 0, width, 1, b);
    if (height == 1)
        return;

    // Sides and interior.
    b.MoveChar(0, ' ', frameColor, width);
    b.PutChar(0, l.v);
    b.PutChar(width - 1, l.v);
    WriteLine(0, 1, width, height - 2, b);

    // Bottom line with the resize corner of an active resizable window.
    b.MoveChar(0, l.h, frameColor, width);
    b.PutChar(0, l.bl);
    b.PutChar(width - 1, l.br);
    if (active && !dragging && (flags & wfGrow) && width >= 2) {
        b.MoveChar(width - 2, singleLines.h, iconColor, 1);
        b.MoveChar(width - 1, singleLines.br, iconColor, 1);
    }
    WriteLine(0, height - 1, width, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
    uint16_t before = State;
    TView::SetState(aState, enable);
    if ((aState & (sfActive | sfDragging)) && before != State)
        DrawView();
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* w = dynamic_cast<TWindow*>(Owner);
    if (w == nullptr || event.What != evMouseDown)
        return;
    TPoint mouse = MakeLocal(event.Where);
    bool active = (State & sfActive) != 0;
    auto onIcon = [this](TPoint m, int x0) {
        return m.Y == 0 && m.X >= x0 && m.X < x0 + iconWidth && x0 >= 0 && x0 < Size.X;
    };
    // An icon acts when the button is let go over it.
    auto track = [&](int x0) {
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        return onIcon(MakeLocal(event.Where), x0);
    };
    auto send = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoPtr = w;
        PutEvent(e);
    };
    auto drag = [&](uint8_t mode) {
        TRect limits = w->Owner ? w->Owner->GetExtent() : TRect(0, 0, ScreenWidth, ScreenHeight);
        TPoint mn, mx;
        w->SizeLimits(mn, mx);
        w->DragView(event, uint8_t(w->DragMode | mode), limits, mn, mx);
    };
    int zoomX = Size.X - zoomIconFromRight;
    if (mouse.Y == 0) {
        if (active && (w->Flags & wfClose) && onIcon(mouse, closeIconX)) {
            if (track(closeIconX))
                send(cmClose);
        } else if (active && (w->Flags & wfZoom) && (event.Double || onIcon(mouse, zoomX))) {
            if (event.Double || track(zoomX))
                send(cmZoom);
        } else if (w->Flags & wfMove) {
            drag(dmDragMove);
        }
        ClearEvent(event);
    } else if (active && (w->Flags & wfGrow) && mouse.X >= Size.X - 2 && mouse.Y >= Size.Y - 1) {
        drag(dmDragGrow);
        ClearEvent(event);
    }
}
