// A resource file opened on arbitrary bytes (checks in resource_file_checks.h).
#include <cstddef>
#include <cstdint>

#include "resource_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckResourceFileOn(data, size);
    return 0;
}
