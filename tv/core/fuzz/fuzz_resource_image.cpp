// A resource file behind a damaged executable image. The input chooses a
// sound file (an "MZ" image or an ELF file of one class and byte order, with
// two resources behind it), how much of it is kept, and byte changes to make
// in it; the result is checked as any resource file is
// (resource_file_checks.h). Arbitrary bytes would almost never form an image
// header whose counts and offsets point anywhere; these do.
//
// Input: byte 0 the kind (MZ, ELF32 LE/BE, ELF64 LE/BE), bytes 1-2 the kept
// length (little-endian; at least the file's length keeps all of it), then
// changes of three bytes each: the offset (little-endian, modulo the length)
// and the new byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resource_file_checks.h"
#include "sample_images.h"
#include "sample_types.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

namespace {

std::vector<uint8_t> SoundFile(uint8_t kind) {
    TImageBytes image;
    switch (kind % 5) {
        case 0:
            image = MakeMzImage(700);
            break;
        default:
            image = MakeElfImage(SmallElf(kind % 5 >= 3, kind % 5 % 2 == 0));
            break;
    }
    RegisterSampleTypes();
    TResourceFile rf(new TMemoryStream(image.data(), image.size()));
    TSample first(1, 2, "first");
    TSample second(3, 4, "second");
    rf.Put(&first, "first");
    rf.Put(&second, "second");
    rf.Flush();
    return static_cast<TMemoryStream*>(rf.Stream)->Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    static const std::vector<uint8_t> sound[5] = {SoundFile(0), SoundFile(1), SoundFile(2),
                                                  SoundFile(3), SoundFile(4)};
    std::vector<uint8_t> file = sound[data[0] % 5];
    size_t kept = size_t(data[1] | data[2] << 8);
    if (kept < file.size()) {
        file.resize(kept);
    }
    for (size_t i = 3; i + 3 <= size && !file.empty(); i += 3) {
        size_t at = size_t(data[i] | data[i + 1] << 8) % file.size();
        file[at] = data[i + 2];
    }
    CheckResourceFileOn(file.data(), file.size());
    return 0;
}
