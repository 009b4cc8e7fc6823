// Feeds damaged design streams to TProtoDialog's Load, which must never
// crash, hang or allocate without bound; a dialog that loads is stored again.
// The first input byte chooses how the rest is used: bit 0 set, as patches
// (position, value byte pairs) on a good stream of a small design, so that
// short inputs reach the checks behind the view fields; clear, as the stream
// itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestrel/design_types.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/file_streams.h"
#include "tv/view_types.h"

// Beside the design tests, which build the same small design.
#include "../tests/support/small_design.h"

namespace {

const std::vector<uint8_t>& GoodStream() {
    static const std::vector<uint8_t> bytes = [] {
        TProtoDialog* d = SmallDesign();
        TMemoryStream s;
        s.Put(d);
        delete d;
        return s.Data();
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterViews();
        RegisterProtoDialog();
        RegisterProtoBackground();
        return true;
    }();
    (void)registered;
    if (size == 0)
        return 0;
    std::vector<uint8_t> input;
    if (data[0] & 1) {
        input = GoodStream();
        for (size_t i = 1; i + 1 < size; i += 2) input[data[i] % input.size()] = data[i + 1];
    } else {
        input.assign(data + 1, data + size);
    }
    TMemoryStream s(input.data(), input.size());
    if (auto* d = s.GetAs<TProtoDialog>()) {
        (void)d->DesignedBounds();
        TMemoryStream out;
        out.Put(d);
        delete d;
    }
    return 0;
}
