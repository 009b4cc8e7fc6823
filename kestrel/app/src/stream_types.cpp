// The stream registrations of the designer.
#include "kestrel/control_kinds.h"
#include "kestrel/design_types.h"
#include "kestrel/workbench_app.h"
#include "tv/control_types.h"
#include "tv/help/helpfile.h"
#include "tv/list_types.h"
#include "tv/stream_rec.h"
#include "tv/view_types.h"

void RegisterStreamTypes() {
    // The framework's dialog classes under their standard types (TFrame 2 and
    // TScrollBar 3 among them: design files hold the frame of the dialog under
    // design, resource files plain scroll bars).
    RegisterObjects();
    RegisterViews();
    RegisterControls();
    RegisterLists();
    RegisterHelpFile();
    // The designer's own, in the order of their type table.
    RegisterProtoDialog();
    RegisterProtoBackground();
    RegisterProtoStaticText();
}
