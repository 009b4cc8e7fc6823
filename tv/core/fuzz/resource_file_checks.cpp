/*
 * Reads each resource through one TResourceFile, adds a probe, then compares and reopens the
 * resulting bytes; only those bytes and the block position outlive the first file.
 */
#include "resource_file_checks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "sample_types.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

void CheckResourceFileOn(const uint8_t* data, size_t size) {
    RegisterSampleTypes();
    std::vector<uint8_t> written;
    int32_t basePos = 0;
    {
        TResourceFile rf(new TMemoryStream(data, size));
        for (int i = 0; i < rf.Count(); ++i) {
            std::unique_ptr<TObject> obj(rf.Get(rf.KeyAt(i)));
            if (obj != nullptr && rf.Stream->Status != stOk) {
                std::abort();
            }
        }
        // Stream errors are sticky, so damage met while opening or reading ends the check here as
        // an accepted outcome.
        if (rf.Stream->Status != stOk) {
            return;
        }
        TSample sample(1234, 5678, "fuzz");
        rf.Put(&sample, "\x01probe");
        rf.Flush();
        if (rf.Stream->Status != stOk) {
            std::abort();
        }
        basePos = rf.BasePos();
        // Copied after Flush, so the index is included, and before rf destroys its stream.
        written = static_cast<TMemoryStream*>(rf.Stream)->Data();
    }
    // With a block at 700 in 1000 input bytes, the first 700 must match.
    size_t kept = std::min(size_t(basePos), size);
    if (written.size() < kept || std::memcmp(written.data(), data, kept) != 0) {
        std::abort();
    }
    TResourceFile again(new TMemoryStream(written.data(), written.size()));
    std::unique_ptr<TObject> obj(again.Get("\x01probe"));
    // A missing key and an object of another class both give nil here.
    auto* back = dynamic_cast<TSample*>(obj.get());
    if (again.Stream->Status != stOk || back == nullptr || back->A != 1234 || back->B != 5678) {
        std::abort();
    }
}
