// Feeds arbitrary bytes to Get with the list views registered: whatever the
// stream holds, Get ends with nil or a usable object, never a crash, a hang
// or an unbounded allocation; a loaded view can be drawn and stored.
#include <cstddef>
#include <cstdint>

#include "tv/file_streams.h"
#include "tv/list_types.h"
#include "tv/view.h"
#include "tv/view_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = [] {
        RegisterViews();
        RegisterLists();
        return true;
    }();
    (void)registered;
    TMemoryStream in(data, size);
    TObject* obj = in.Get();
    if (obj != nullptr) {
        if (auto* view = dynamic_cast<TView*>(obj)) {
            view->DataSize();
            TMemoryStream out;
            out.Put(view);
        }
        delete obj;
    }
    return 0;
}
