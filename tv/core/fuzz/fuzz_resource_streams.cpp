// The same bytes opened as a resource file twice: through a buffered file
// stream with a small buffer (so reads cross buffer boundaries) and through a
// memory stream. Both must see the same keys, the same objects (compared by
// what they store) and the same stream status after every step.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sample_types.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A file of its own in a fresh temporary directory, removed at exit.
const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tv_core_fuzz_XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        static std::string dir = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return pattern + "/input.rez";
    }();
    return path;
}

void WriteScratch(const uint8_t* data, size_t size) {
    TDosStream out(ScratchFile().c_str(), stCreate);
    out.Write(data, size);
    Check(out.Status == stOk);
}

// What an object stores, or nothing for nil.
std::vector<uint8_t> Stored(TObject* object) {
    if (object == nullptr)
        return {};
    TMemoryStream out;
    out.Put(object);
    return out.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterSampleTypes();
    WriteScratch(data, size);
    TResourceFile onFile(new TBufStream(ScratchFile().c_str(), stOpenRead, 13));
    TResourceFile inMemory(new TMemoryStream(data, size));
    Check(onFile.Stream->Status == inMemory.Stream->Status);
    Check(onFile.Count() == inMemory.Count());
    for (int i = 0; i < inMemory.Count(); ++i) {
        const std::string key = inMemory.KeyAt(i);
        Check(key == onFile.KeyAt(i));
        std::unique_ptr<TObject> fromMemory(inMemory.Get(key));
        std::unique_ptr<TObject> fromFile(onFile.Get(key));
        Check((fromMemory == nullptr) == (fromFile == nullptr));
        Check(Stored(fromMemory.get()) == Stored(fromFile.get()));
        Check(onFile.Stream->Status == inMemory.Stream->Status);
    }
    std::unique_ptr<TObject> missingA(inMemory.Get("\x01no such key"));
    std::unique_ptr<TObject> missingB(onFile.Get("\x01no such key"));
    Check(missingA == nullptr && missingB == nullptr);
    Check(onFile.Stream->Status == inMemory.Stream->Status);
    return 0;
}
