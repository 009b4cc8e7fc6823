/*
 * Registers views, then controls, then lists through a single call.
 */
#include "tv/register_dialogs.h"

#include "tv/control_types.h"
#include "tv/list_types.h"
#include "tv/view_types.h"

void RegisterDialogs() {
    RegisterViews();  // TDialog
    RegisterControls();
    RegisterLists();
}
