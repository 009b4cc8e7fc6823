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

namespace {

struct TRegistration {
    int Position;
    void (*Register)();
};

void RegisterFrame() {
    RegisterTypeOnce<TFrame>(otFrame);
}

void RegisterScrollBar() {
    RegisterTypeOnce<TScrollBar>(otScrollBar);
}

}  // namespace

void RegisterStreamTypes() {
    // The framework's dialog classes under their standard types, then the
    // help file's.
    RegisterDialogs();
    RegisterHelpFile();
    // Then the designer's list: the types that are no control kinds at their
    // places, the kinds at the places their rows give. The frame and the
    // scroll bar are the framework's own: design files hold the frame of the
    // dialog under design, resource files plain scroll bars.
    std::vector<TRegistration> list = {
        {0, RegisterProtoDialog},      // 500
        {1, RegisterFrame},            // 2
        {3, RegisterProtoBackground},  // 503
        {11, RegisterScrollBar},       // 3
    };
    for (const TControlKind& kind : ControlKinds())
        list.push_back({kind.RegistrationPosition, kind.Register});
    std::stable_sort(list.begin(), list.end(), [](const TRegistration& a, const TRegistration& b) {
        return a.Position < b.Position;
    });
    for (const TRegistration& r : list) r.Register();
}
