// The state of the design surface's modes (Designing, Ordering, Trying) and
// of a pick-up by the mouse: one set for the program.
#pragma once

#include <cstddef>

#include "tv/commands.h"
#include "tv/objects.h"

class TView;

// True while the dialog under design is being tried.
extern bool TryMode;
// True while ordering mode is on.
extern bool OrderMode;
// The control hit by the last mouse press on the dialog under design; nil
// when that press hit no control.
extern TView* GrabbedView;
// Where the pointer was inside GrabbedView at the press (its own coordinates).
extern TPoint GrabOffset;
// In ordering mode, the control placed last; the background when ordering
// mode starts.
extern TView* OrderAnchor;
// The enabled commands at the moment ordering mode began.
extern TCommandSet SavedCommands;
