#include "kestrel/design_modes.h"

bool TryMode = false;
bool OrderMode = false;
TView* GrabbedView = nullptr;
TPoint GrabOffset{};
TView* OrderAnchor = nullptr;
TCommandSet SavedCommands;
