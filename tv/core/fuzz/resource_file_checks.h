// What every resource-file fuzz target checks on the bytes it opens: whatever
// the file holds must be readable without harm; when it opens cleanly, a
// resource put into it must be found again after the file is written and
// reopened, and the bytes in front of the resource block must survive.
// Aborts (for libFuzzer) when a check fails.
#pragma once

#include <cstddef>
#include <cstdint>

void CheckResourceFileOn(const uint8_t* data, size_t size);
