// The stream registrations of the designer.
#include "kestrel/control_kinds.h"
#include "kestrel/design_types.h"
#include "kestrel/workbench_app.h"
#include "tv/frame.h"
#include "tv/help/helpfile.h"
#include "tv/list_types.h"
#include "tv/register_dialogs.h"
#include "tv/scroll_bar.h"
#include "tv/stream_rec.h"
#include "tv/view_types.h"

void RegisterStreamTypes() {
    // The framework's dialog classes under their standard types, then the
    // help file's.
    RegisterDialogs();
    RegisterHelpFile();
    // Then in the order of the type table. The frame and the scroll bar are
    // the framework's own: design files hold the frame of the dialog under
    // design, resource files plain scroll bars. The kinds that do not exist
    // yet (501, 502, 504 to 506, 508 to 510) take their places as they come.
    RegisterProtoDialog();                      // 500
    RegisterTypeOnce<TFrame>(otFrame);          // 2
    RegisterProtoBackground();                  // 503
    RegisterProtoStaticText();                  // 507
    RegisterTypeOnce<TScrollBar>(otScrollBar);  // 3
}
