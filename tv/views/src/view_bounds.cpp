// TView geometry: bounds, grow modes, coordinates and dragging.
#include <algorithm>
#include <climits>

#include "render.h"
#include "tv/group.h"

namespace {
// The lower limit wins if the two cross: Range(5, 8, 3) is 8.
int Range(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}
}  // namespace

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.A;
    Size = bounds.B - bounds.A;
}

// The view may be as large as its owner, whatever its position. Without an owner the limit is the
// largest value a coordinate can hold.
void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (Owner != nullptr)
        max = Owner->Size;
    else
        max = {INT16_MAX, INT16_MAX};
}

// Expects the owner to have its new size already, with delta as the change; the old size is worked
// out as s - d. It only computes bounds and leaves the view alone.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    auto grow = [this](int16_t& edge, int s, int d) {
        if (GrowMode & gfGrowRel) {
            // The edge keeps its place relative to the owner's old size.
            int old = s - d;
            // Adding old / 2 rounds to the nearest cell. When the owner goes from 80 to 100
            // columns, edge 40 becomes (4000 + 40) / 80 = 50. An old size of zero leaves the edge
            // where it was.
            if (old > 0)
                edge = int16_t((edge * s + old / 2) / old);
        } else {
            // With only gfGrowHiX set the right edge moves by delta and the left stays, so the
            // view widens; with gfGrowLoX as well it moves without changing width.
            edge = int16_t(edge + d);
        }
    };
    int sx = Owner ? Owner->Size.X : 0, sy = Owner ? Owner->Size.Y : 0;
    if (GrowMode & gfGrowLoX)
        grow(bounds.A.X, sx, delta.X);
    if (GrowMode & gfGrowHiX)
        grow(bounds.B.X, sx, delta.X);
    if (GrowMode & gfGrowLoY)
        grow(bounds.A.Y, sy, delta.Y);
    if (GrowMode & gfGrowHiY)
        grow(bounds.B.Y, sy, delta.Y);
    TPoint mn, mx;
    SizeLimits(mn, mx);
    // The size is corrected at the lower right, so the upper left corner stays as computed.
    bounds.B.X = int16_t(bounds.A.X + Range(bounds.B.X - bounds.A.X, mn.X, mx.X));
    bounds.B.Y = int16_t(bounds.A.Y + Range(bounds.B.Y - bounds.A.Y, mn.Y, mx.Y));
}

// Draws only the new place. Locate is the one that also redraws what the view uncovers.
void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Moves and resizes within SizeLimits. Bounds that come out unchanged cause no redraw, so a drag
// pushed against its limits does not flicker.
void TView::Locate(TRect bounds) {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    bounds.B.X = int16_t(bounds.A.X + Range(bounds.B.X - bounds.A.X, mn.X, mx.X));
    bounds.B.Y = int16_t(bounds.A.Y + Range(bounds.B.Y - bounds.A.Y, mn.Y, mx.Y));
    if (bounds == GetBounds())
        return;
    bool shown = Owner != nullptr && (State & sfVisible) && Owner->Exposed();
    // Keeps the half-finished state off the screen: the redraws up to Unlock are merged. The old
    // rectangle has to be taken before ChangeBounds overwrites it.
    render::Lock();
    TRect before = render::ShadowedBounds(this);
    ChangeBounds(bounds);
    if (shown) {
        // What the view uncovered, and its new place with the shadow.
        render::RedrawRect(before);
        render::RedrawRect(render::ShadowedBounds(this));
    }
    render::Unlock();
}

void TView::MoveTo(int x, int y) {
    Locate(TRect(x, y, x + Size.X, y + Size.Y));
}

void TView::GrowTo(int x, int y) {
    Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y));
}

// Adds up the origins to the root: for a view at (5, 2) in a window at (10, 3), whose owner is a
// root at (0, 0), the point (0, 0) becomes (15, 5).
TPoint TView::MakeGlobal(TPoint source) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) source = source + v->Origin;
    return source;
}

TPoint TView::MakeLocal(TPoint source) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) source = source - v->Origin;
    return source;
}

// Takes screen coordinates and looks only at the rectangle; visibility and views in front are for
// the caller to test.
bool TView::MouseInView(TPoint mouse) const {
    return GetExtent().Contains(MakeLocal(mouse));
}

// ---- Dragging --------------------------------------------------------------------

namespace {

void MoveGrow(TView* v, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              uint8_t mode) {
    // The size is settled first, because the position limits below are computed from it.
    s.X = int16_t(Range(s.X, minSize.X, maxSize.X));
    s.Y = int16_t(Range(s.Y, minSize.Y, maxSize.Y));
    // At least one cell of the view stays inside the limits.
    p.X = int16_t(std::min(std::max<int>(p.X, limits.A.X - s.X + 1), limits.B.X - 1));
    // With limits from row 0 to 25 and a height of 10, p.Y may run from -9 to 24, which leaves one
    // row inside.
    p.Y = int16_t(std::min(std::max<int>(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1));
    if (mode & dmLimitLoX)
        p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY)
        p.Y = std::max(p.Y, limits.A.Y);
    // Applied after the low limit and so stronger: a view 30 wide in limits 0 to 20 with both
    // flags set ends at -10, with its right edge in line.
    if (mode & dmLimitHiX)
        p.X = int16_t(std::min<int>(p.X, limits.B.X - s.X));
    if (mode & dmLimitHiY)
        p.Y = int16_t(std::min<int>(p.Y, limits.B.Y - s.Y));
    v->Locate(TRect(p, p + s));
}

// Shift turns an arrow key from moving into growing. If mode does not permit the chosen action, p
// and s stay unchanged.
void Change(uint8_t mode, TPoint delta, TPoint& p, TPoint& s, uint8_t shiftState) {
    bool shift = shiftState & (kbLeftShift | kbRightShift);
    if ((mode & dmDragMove) && !shift)
        p = p + delta;
    else if ((mode & dmDragGrow) && shift)
        s = s + delta;
}

}  // namespace

// Runs its own event loop until the drag ends: a mouse drag on release of the button, a keyboard
// drag on Enter or Esc.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        if (mode & dmDragMove) {
            // The distance from mouse to origin stays fixed. Pressed at (12, 5) on a view at (10,
            // 5), p is (-2, 0), and a mouse at (20, 8) puts the origin at (18, 8).
            TPoint p = Origin - event.Where;
            do {
                MoveGrow(this, event.Where + p, Size, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        } else {
            // The same idea for the size: the lower right corner follows the mouse while Origin
            // stays.
            TPoint p = Size - event.Where;
            do {
                MoveGrow(this, Origin, event.Where + p, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        // Esc goes back to these bounds; Enter keeps the last ones.
        TRect saved = GetBounds();
        do {
            TPoint p = Origin, s = Size;
            KeyEvent(event);
            uint8_t shift = event.ShiftState;
            // Only the high byte counts, so an arrow key is recognised whatever its low byte
            // holds.
            switch (event.KeyCode & 0xFF00) {
                case kbLeft:
                    Change(mode, {-1, 0}, p, s, shift);
                    break;
                case kbRight:
                    Change(mode, {1, 0}, p, s, shift);
                    break;
                case kbUp:
                    Change(mode, {0, -1}, p, s, shift);
                    break;
                case kbDown:
                    Change(mode, {0, 1}, p, s, shift);
                    break;
                case kbCtrlLeft:
                    Change(mode, {-8, 0}, p, s, shift);
                    break;
                case kbCtrlRight:
                    Change(mode, {8, 0}, p, s, shift);
                    break;
                // This key and the next three jump to an edge of the limits without asking mode or
                // Shift.
                case kbHome:
                    p.X = limits.A.X;
                    break;
                case kbEnd:
                    p.X = int16_t(limits.B.X - s.X);
                    break;
                case kbPgUp:
                    p.Y = limits.A.Y;
                    break;
                case kbPgDn:
                    p.Y = int16_t(limits.B.Y - s.Y);
                    break;
                default:
                    break;
            }
            MoveGrow(this, p, s, limits, minSize, maxSize, mode);
        } while (event.KeyCode != kbEsc && event.KeyCode != kbEnter);
        if (event.KeyCode == kbEsc)
            Locate(saved);
    }
    SetState(sfDragging, false);
}
