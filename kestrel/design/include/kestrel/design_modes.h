// The state of a pick-up by the mouse and of ordering mode on the design
// surface: one set for the program. TryMode and OrderMode themselves are in
// design_state.h.
#pragma once

#include <cstddef>

#include "kestrel/design_state.h"
#include "tv/commands.h"
#include "tv/objects.h"

class TView;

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

// Forgets the views of the design that the state above points at. Whoever
// destroys the controls of the design or replaces the dialog under design
// (New, Load) calls it, so that no pointer outlives its view.
void ForgetDesignViews();
