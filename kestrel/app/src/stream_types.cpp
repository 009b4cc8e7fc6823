// The stream registrations of the designer.
#include <algorithm>
#include <vector>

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
    // The dialog under design with what it holds, and the framework's own
    // classes that design and resource files hold besides: design files the
    // frame of the dialog under design, resource files plain scroll bars.
    RegisterProtoDialog();
    RegisterTypeOnce<TFrame>(otFrame);
    RegisterProtoBackground();
    RegisterTypeOnce<TScrollBar>(otScrollBar);
    // Then every kind of the table, in the order of the stream types.
    std::vector<const TControlKind*> kinds;
    for (const TControlKind& k : ControlKinds()) kinds.push_back(&k);
    std::ranges::sort(kinds, {}, &TControlKind::StreamType);
    for (const TControlKind* kind : kinds) kind->Register();
}
