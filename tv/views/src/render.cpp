/*
 * Turns redraw requests into drawing that starts at the application's root view. RedrawRect cuts a
 * request to the screen and draws it at once or, while the lock depth is above zero, merges it
 * into one pending rectangle that the last Unlock draws. DrawInto sets Drawing and Clip around a
 * view's Draw, and the view's writes depend on both. Each Lock needs its Unlock, or drawing stays
 * held back.
 */
#include "render.h"

#include "tv/group.h"
#include "tv/program.h"

namespace render {

TView* Drawing = nullptr;
TRect Clip;

namespace {
int lockDepth = 0;
bool dirty = false;
TRect dirtyRect;

TRect ScreenRect() {
    return TRect(0, 0, ScreenWidth, ScreenHeight);
}
}  // namespace

void RedrawRect(TRect r) {
    TProgram* app = TProgram::Application;
    // A Draw that asks for a redraw is already being drawn.
    if (app == nullptr || ScreenBuffer == nullptr || Drawing != nullptr)
        return;
    r.Intersect(ScreenRect());
    if (r.Empty())
        return;
    if (lockDepth > 0) {
        if (dirty) {
            dirtyRect.Union(r);
        } else {
            dirtyRect = r;
            dirty = true;
        }
        return;
    }
    if (app->State & sfVisible)
        DrawInto(app, r);
}

void DrawInto(TView* v, const TRect& clip) {
    TRect c = v->GetBounds();
    TPoint shift = v->Owner ? v->Owner->MakeGlobal({0, 0}) : TPoint{0, 0};
    c.Move(shift.X, shift.Y);
    c.Intersect(clip);
    if (c.Empty())
        return;
    // Restored on every exit, also when a Draw throws.
    struct TRestore {
        // Copied before the two globals change, so a nested DrawInto hands the outer view its own
        // clip back.
        TView* view = Drawing;
        TRect clip = Clip;
        ~TRestore() {
            Drawing = view;
            Clip = clip;
        }
    } restore;
    Drawing = v;
    Clip = c;
    v->Draw();
}

TRect ShadowedBounds(const TView* v) {
    TRect r = v->GetBounds();
    if (v->State & sfShadow) {
        r.B.X = int16_t(r.B.X + TView::ShadowSize.X);
        r.B.Y = int16_t(r.B.Y + TView::ShadowSize.Y);
    }
    TPoint shift = v->Owner ? v->Owner->MakeGlobal({0, 0}) : TPoint{0, 0};
    r.Move(shift.X, shift.Y);
    return r;
}

void DrawShadow(TView* v, const TRect& clip) {
    TPoint s = TView::ShadowSize;
    if (s.X <= 0 && s.Y <= 0)
        return;
    TRect b = ShadowedBounds(v);
    // Takes the shadow off again. This gives the view's own rectangle only if v has sfShadow set,
    // since ShadowedBounds adds it only then.
    b.B.X = int16_t(b.B.X - s.X);
    b.B.Y = int16_t(b.B.Y - s.Y);
    // Right strip (starting one row down) and bottom strip (starting s.X
    // columns in), as light falling from the top left.
    TRect parts[2] = {TRect(b.B.X, b.A.Y + 1, b.B.X + s.X, b.B.Y + s.Y),
                      TRect(b.A.X + s.X, b.B.Y, b.B.X, b.B.Y + s.Y)};
    for (TRect part : parts) {
        part.Intersect(clip);
        part.Intersect(ScreenRect());
        for (int y = part.A.Y; y < part.B.Y; ++y)
            for (int x = part.A.X; x < part.B.X; ++x) {
                // The character in the low byte stays and the attribute is replaced: with
                // ShadowAttr 0x08, cell 0x1F41 becomes 0x0841.
                TScreenCell& cell = ScreenBuffer[y * ScreenWidth + x];
                cell = TScreenCell((cell & 0x00FF) | (TView::ShadowAttr << 8));
            }
    }
}

void Lock() {
    ++lockDepth;
}

void Unlock() {
    if (lockDepth > 0 && --lockDepth == 0 && dirty) {
        dirty = false;
        RedrawRect(dirtyRect);
    }
}

}  // namespace render
