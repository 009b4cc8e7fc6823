// TMenuBar: the top line of the application.
#include "tv/menus.h"

// Lays the menu's names out on one line and reports where each one is, while the base class runs
// the menu. Draw and GetItemRect step through the items with the same arithmetic and must change
// together, or clicks would miss the names.
TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu, nullptr) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

TMenuBar::~TMenuBar() {
    delete Menu;
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    uint16_t normal = GetColor(0x0301);
    b.MoveChar(0, ' ', uint8_t(normal), Size.X);
    if (Menu != nullptr) {
        int x = 1;
        for (TMenuItem* p = Menu->Items; p != nullptr; p = p->Next) {
            if (p->IsSeparator())
                continue;
            int l = TDrawBuffer::CStrLen(p->Name);
            if (x + l < Size.X) {
                uint16_t color = ItemColor(p, p == Current);
                b.MoveChar(x, ' ', uint8_t(color), 1);
                b.MoveCStr(x + 1, p->Name, color);
                b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
            }
            // Advances even past a name that did not fit, as GetItemRect does. With "~F~ile" at
            // column 1, the next name starts at 1 + 4 + 2 = 7.
            x += l + 2;
        }
    }
    WriteLine(0, 0, Size.X, 1, b);
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
    int x = 1;
    for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next) {
        if (p->IsSeparator())
            continue;
        int l = TDrawBuffer::CStrLen(p->Name);
        if (p == item)
            return TRect(x, 0, x + l + 2, 1);
        x += l + 2;
    }
    return TRect(0, 0, 0, 0);
}
