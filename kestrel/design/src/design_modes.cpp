/*
 * Holds grab and ordering state; ForgetDesignViews clears only the view pointers.
 */
#include "kestrel/design_modes.h"

TView* GrabbedView = nullptr;
TPoint GrabOffset{};
TView* OrderAnchor = nullptr;
TCommandSet SavedCommands;

void ForgetDesignViews() {
    GrabbedView = nullptr;
    OrderAnchor = nullptr;
}
