// Get on arbitrary bytes: every registered core type and the sample view-like
// types (groups with peer references). An object may only come back while the
// stream is stOk; everything else is nil.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sample_types.h"
#include "tv/file_streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterSampleTypes();
    TMemoryStream s(data, size);
    // Several objects in a row, as a file with more than one would hold.
    for (int i = 0; i < 8 && s.Status == stOk && s.Remaining() > 0; ++i) {
        TObject* obj = s.Get();
        if (obj != nullptr && s.Status != stOk) {
            std::abort();
        }
        if (obj != nullptr) {
            // What was read can be written again.
            TMemoryStream out;
            out.Put(obj);
            if (out.Status != stOk) {
                std::abort();
            }
        }
        delete obj;
    }
    return 0;
}
