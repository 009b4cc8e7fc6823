// TMenuBox: the framed drop-down of a submenu.
#include <algorithm>

#include "tv/menus.h"

namespace {
// Single-line frame pieces (code page 437).
constexpr char hLine = '\xC4', vLine = '\xB3', topLeft = '\xDA', topRight = '\xBF',
               bottomLeft = '\xC0', bottomRight = '\xD9', teeLeft = '\xC3', teeRight = '\xB4';
constexpr char subMenuMark = '\x10';

// Keeps the top-left corner of r when size fits, otherwise lines the box up with the right or
// bottom edge. With A.X = 70, B.X = 80 and a width of 20, the box covers 60 to 80.
TRect FitBounds(TRect r, TPoint size) {
    if (r.A.X + size.X < r.B.X)
        r.B.X = int16_t(r.A.X + size.X);
    else
        r.A.X = int16_t(r.B.X - size.X);
    if (r.A.Y + size.Y < r.B.Y)
        r.B.Y = int16_t(r.A.Y + size.Y);
    else
        r.A.Y = int16_t(r.B.Y - size.Y);
    // Larger than the room: keep the top-left corner in view.
    if (r.A.X < 0)
        r.Move(int16_t(-r.A.X), 0);
    if (r.A.Y < 0)
        r.Move(0, int16_t(-r.A.Y));
    return r;
}
}  // namespace

// A missing or empty menu still gives 10 by 2, the bare frame. "~O~pen" with key text "F3" needs 4
// + 4 + 2 + 3 = 13 columns. Separators add a row but no width.
TPoint TMenuBox::SizeFor(const TMenu* menu) {
    int w = 10, h = 2;
    for (TMenuItem* p = menu != nullptr ? menu->Items : nullptr; p != nullptr; p = p->Next) {
        if (!p->IsSeparator()) {
            // Frame, a space on each side of the name, the key text after a gap.
            int l = TDrawBuffer::CStrLen(p->Name) + 4;
            if (p->IsSubMenu())
                l += 3;
            else if (!p->Param.empty())
                l += TDrawBuffer::CStrLen(p->Param) + 3;
            w = std::max(w, l);
        }
        ++h;
    }
    return {int16_t(std::min(w, maxViewWidth)), int16_t(h)};
}

// SizeFor is static, so it can be called here before the box itself is constructed.
TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(FitBounds(bounds, SizeFor(menu)), menu, parentMenu) {
    State |= sfShadow;
    Options |= ofPreProcess;
}

void TMenuBox::Draw() {
    uint16_t normal = GetColor(0x0301);
    uint8_t frame = uint8_t(normal);
    int w = Size.X;
    auto frameLine = [&](int y, char left, char right) {
        TDrawBuffer b;
        b.MoveChar(0, hLine, frame, w);
        b.PutChar(0, left);
        b.PutChar(w - 1, right);
        WriteLine(0, y, w, 1, b);
    };
    frameLine(0, topLeft, topRight);
    int y = 1;
    // The row advances in the loop header, so the continue for a separator counts it too. After
    // the loop y is the row of the bottom frame.
    for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next, ++y) {
        if (p->IsSeparator()) {
            frameLine(y, teeLeft, teeRight);
            continue;
        }
        uint16_t color = ItemColor(p, p == Current);
        TDrawBuffer b;
        b.MoveChar(0, vLine, frame, 1);
        // The item's colour fills the whole row between the frame columns, so the highlight is not
        // limited to the text.
        b.MoveChar(1, ' ', uint8_t(color), w - 2);
        b.MoveChar(w - 1, vLine, frame, 1);
        b.MoveCStr(2, p->Name, color);
        if (p->IsSubMenu()) {
            b.MoveChar(w - 3, subMenuMark, uint8_t(color), 1);
        } else if (!p->Param.empty()) {
            b.MoveCStr(w - 2 - TDrawBuffer::CStrLen(p->Param), p->Param, color);
        }
        WriteLine(0, y, w, 1, b);
    }
    frameLine(y, bottomLeft, bottomRight);
}

// Counts separators as rows, matching Draw, and leaves out the frame columns. An item not in this
// menu gets an empty rectangle, which contains no mouse position.
TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    int y = 1;
    for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next, ++y)
        if (p == item)
            return TRect(1, y, Size.X - 1, y + 1);
    return TRect(0, 0, 0, 0);
}
