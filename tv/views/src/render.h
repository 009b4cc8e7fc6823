// The drawing machinery behind DrawView: the application's tree is drawn back
// to front into the screen buffer, restricted to a clip rectangle, so that what
// a view draws is covered by its owners' edges and the views in front of it.
#pragma once

#include "tv/view.h"

namespace render {

// The view whose Draw is running and the screen rectangle its output may
// touch; nullptr outside a redraw.
extern TView* Drawing;
extern TRect Clip;

// Redraws the part r (screen coordinates) of the application's screen, or
// collects it while the drawing is locked.
void RedrawRect(TRect r);
// Draws v (its Draw, then nothing else) into clip; the view must be visible.
void DrawInto(TView* v, const TRect& clip);
// Darkens the shadow cells of v (screen coordinates) inside clip.
void DrawShadow(TView* v, const TRect& clip);
// The view's rectangle on the screen with its shadow.
TRect ShadowedBounds(const TView* v);

void Lock();
void Unlock();

}  // namespace render
