// Drawing and colours of TView.
#include <algorithm>
#include <cstddef>

#include "render.h"
#include "tv/group.h"
#include "tv/program.h"

// Turns a view's output into cells of the screen buffer and its colour indexes into attributes.
// DrawView requests a redraw of the view's clipped rectangle; during that redraw Draw runs, and
// the Write methods end in WriteBuf, which copies cells inside render::Clip.
TPoint TView::ShadowSize = {2, 1};
uint8_t TView::ShadowAttr = 0x08;

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

// A view counts only if its owner chain ends at the running application, so a tree not yet
// inserted there draws nothing.
bool TView::Exposed() const {
    const TView* v = this;
    for (; v->Owner != nullptr; v = v->Owner)
        if (!(v->State & sfVisible))
            return false;
    return v == TProgram::Application && (v->State & sfVisible);
}

TRect TView::GetClipRect() const {
    TRect r = GetExtent();
    TPoint g = MakeGlobal({0, 0});
    r.Move(g.X, g.Y);
    // Clips to every owner in turn: a view covering columns 70 to 90 in an owner ending at 80
    // keeps 70 to 80. Siblings in front are not subtracted.
    for (const TGroup* o = Owner; o != nullptr; o = o->Owner) {
        TRect e = o->GetExtent();
        TPoint og = o->MakeGlobal({0, 0});
        e.Move(og.X, og.Y);
        r.Intersect(e);
    }
    return r;
}

void TView::DrawView() {
    if (!Exposed())
        return;
    TRect r = GetClipRect();
    if (!r.Empty())
        render::RedrawRect(r);
}

TPalette TView::GetPalette() const {
    return {};
}

uint8_t TView::MapColor(uint8_t index) const {
    if (index == 0)
        return errorAttr;
    // If this view's palette maps 3 to 9 and its owner's maps 9 to 0x1F, index 3 becomes 0x1F. An
    // empty palette passes the index on unchanged.
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        TPalette p = v->GetPalette();
        if (p.empty())
            continue;
        if (index > p.size())
            return errorAttr;
        index = uint8_t(p[index - 1]);
        if (index == 0)
            return errorAttr;
    }
    return index;
}

uint16_t TView::GetColor(uint16_t color) const {
    uint16_t result = MapColor(uint8_t(color & 0xFF));
    // A zero high byte means no second colour and stays zero; mapping it would give errorAttr.
    if (color >> 8)
        result = uint16_t(result | (MapColor(uint8_t(color >> 8)) << 8));
    return result;
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* buf) {
    // Only a view being drawn may write; elsewhere the view is drawn anew.
    if (render::Drawing != this) {
        DrawView();
        return;
    }
    if (ScreenBuffer == nullptr || buf == nullptr || w <= 0 || h <= 0)
        return;
    TPoint g = MakeGlobal({int16_t(x), int16_t(y)});
    const TRect& c = render::Clip;
    int x0 = std::max<int>(g.X, c.A.X), x1 = std::min<int>(g.X + w, c.B.X);
    int y0 = std::max<int>(g.Y, c.A.Y), y1 = std::min<int>(g.Y + h, c.B.Y);
    for (int sy = y0; sy < y1; ++sy) {
        // Rows in buf are w cells apart, whatever is clipped. With g.X -3, w 10 and a clip from 0,
        // the copy skips 3 cells and takes 7.
        const TScreenCell* src = buf + ptrdiff_t(sy - g.Y) * w + (x0 - g.X);
        std::copy(src, src + std::max(0, x1 - x0), ScreenBuffer + ptrdiff_t(sy) * ScreenWidth + x0);
    }
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // A draw buffer holds one line.
    WriteLine(x, y, std::min(w, maxViewWidth), std::min(h, 1), buf);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, maxViewWidth);
    for (int i = 0; i < h; ++i) WriteBuf(x, y + i, w, 1, buf.Cells());
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
    if (count <= 0)
        return;
    TDrawBuffer b;
    int n = b.MoveChar(0, c, uint8_t(MapColor(color)), count);
    WriteBuf(x, y, n, 1, b.Cells());
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
    TDrawBuffer b;
    int n = b.MoveStr(0, str, uint8_t(MapColor(color)));
    if (n > 0)
        WriteBuf(x, y, n, 1, b.Cells());
}
