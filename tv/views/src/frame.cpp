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

// The colours and lines of a frame in its state: dragged frames are all in
// the icon colour, active ones double-lined and with their icons.
struct TFrame::TLook {
    uint8_t frame, title, icon;
    const TLines* lines;
    bool icons;
};

namespace {

TFrame::TLook LookOf(const TFrame& f) {
    bool active = (f.State & sfActive) != 0;
    bool dragging = (f.State & sfDragging) != 0;
    TFrame::TLook look{};
    if (dragging) {
        look.frame = look.title = f.MapColor(5);
    } else if (active) {
        look.frame = f.MapColor(3);
        look.title = f.MapColor(4);
    } else {
        look.frame = f.MapColor(1);
        look.title = f.MapColor(2);
    }
    look.icon = f.MapColor(5);
    look.icons = active && !dragging;
    look.lines = look.icons ? &doubleLines : &singleLines;
    return look;
}

// An icon "[c]" at x: brackets in the frame colour, the sign in the icon's.
void PutIcon(TDrawBuffer& b, int x, char sign, const TFrame::TLook& look) {
    b.MoveStr(x, "[", look.frame);
    b.MoveChar(x + 1, sign, look.icon, 1);
    b.MoveStr(x + 2, "]", look.frame);
}

// The title with a blank on each side, centred on the line but within the
// free columns [left, right).
void PutTitle(TDrawBuffer& b, const std::string& title, int width, int left, int right,
              uint8_t color) {
    int len = int(title.size());
    int x = std::max(left, (width - len) / 2 - 1);
    if (x + len + 2 > right)
        x = std::max(left, right - len - 2);
    b.MoveChar(x, ' ', color, 1);
    b.MoveStr(x + 1, title, color);
    b.MoveChar(x + 1 + len, ' ', color, 1);
}

}  // namespace

// Top line: corners, the close icon at the left, the zoom icon at the right,
// the window number before it and the title in what room is left.
void TFrame::DrawTopLine(TDrawBuffer& b, const TLook& look) const {
    TWindow* w = dynamic_cast<TWindow*>(Owner);
    uint8_t flags = w ? w->Flags : 0;
    int width = Size.X;
    b.MoveChar(0, look.lines->h, look.frame, width);
    b.PutChar(0, look.lines->tl);
    b.PutChar(width - 1, look.lines->tr);
    int left = 1, right = width - 1;  // free columns [left, right)
    if (look.icons && (flags & wfClose) && width >= closeIconX + iconWidth + 1) {
        PutIcon(b, closeIconX, closeIcon, look);
        left = closeIconX + iconWidth + 1;
    }
    if (look.icons && (flags & wfZoom) && width >= zoomIconFromRight + 1) {
        int x = width - zoomIconFromRight;
        PutIcon(b, x, w->IsZoomed() ? unzoomIcon : zoomIcon, look);
        right = x - 1;
    }
    if (w && w->Number > 0 && w->Number < 10 && right - left >= 3) {
        b.MoveChar(right - 1, char('0' + w->Number), look.frame, 1);
        right -= 2;
    }
    if (w) {
        int room = right - left - 2;  // a blank on each side of the title
        std::string title = room > 0 ? w->GetTitle(room) : std::string();
        if (!title.empty())
            PutTitle(b, title, width, left, right, look.title);
    }
}

// Bottom line with the resize corner of an active resizable window.
void TFrame::DrawBottomLine(TDrawBuffer& b, const TLook& look) const {
    TWindow* w = dynamic_cast<TWindow*>(Owner);
    int width = Size.X;
    b.MoveChar(0, look.lines->h, look.frame, width);
    b.PutChar(0, look.lines->bl);
    b.PutChar(width - 1, look.lines->br);
    if (look.icons && w && (w->Flags & wfGrow) && width >= 2) {
        b.MoveChar(width - 2, singleLines.h, look.icon, 1);
        b.MoveChar(width - 1, singleLines.br, look.icon, 1);
    }
}

void TFrame::Draw() {
    int width = Size.X, height = Size.Y;
    if (width <= 0 || height <= 0)
        return;
    TLook look = LookOf(*this);
    TDrawBuffer b;
    DrawTopLine(b, look);
    WriteLine(0, 0, width, 1, b);
    if (height == 1)
        return;
    // Sides and interior.
    b.MoveChar(0, ' ', look.frame, width);
    b.PutChar(0, look.lines->v);
    b.PutChar(width - 1, look.lines->v);
    WriteLine(0, 1, width, height - 2, b);
    DrawBottomLine(b, look);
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
