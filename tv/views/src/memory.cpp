// The safety pool and the low-memory test.
#include "tv/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
void* pool = nullptr;
bool installed = false;
std::new_handler previousHandler = nullptr;

// Called by operator new when an allocation fails: giving back the pool lets
// the allocation succeed and leaves LowMemory reporting the shortage.
void ReleasePool() {
    if (pool != nullptr) {
        std::free(pool);
        pool = nullptr;
        return;
    }
    // Nothing left to give: fail the allocation the standard way.
    std::set_new_handler(previousHandler);
    throw std::bad_alloc();
}

bool ForcedByEnvironment() {
    const char* v = std::getenv("KESTREL_LOW_MEMORY");
    return v != nullptr && std::strcmp(v, "1") == 0;
}
}  // namespace

void InitMemory() {
    if (installed)
        return;
    installed = true;
    if (pool == nullptr)
        pool = std::malloc(safetyPoolBytes);
    previousHandler = std::set_new_handler(ReleasePool);
}

void DoneMemory() {
    if (!installed)
        return;
    installed = false;
    std::set_new_handler(previousHandler);
    previousHandler = nullptr;
    std::free(pool);
    pool = nullptr;
}

bool LowMemory() {
    if (ForcedByEnvironment())
        return true;
    if (!installed)
        return false;
    // Take the pool back after a shortage when memory allows.
    if (pool == nullptr) {
        pool = std::malloc(safetyPoolBytes);
        if (pool != nullptr && std::get_new_handler() != ReleasePool)
            std::set_new_handler(ReleasePool);
    }
    return pool == nullptr;
}

size_t SafetyPoolSize() {
    return pool != nullptr ? safetyPoolBytes : 0;
}
