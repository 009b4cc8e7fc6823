// The safety pool: a reserve of memory freed when an allocation fails, so that
// the program can still tell the user and go on. LowMemory reports that the
// reserve is gone and could not be taken back.
#pragma once

#include <cstddef>

// Allocates the pool and installs the new-handler that releases it.
void InitMemory();
void DoneMemory();
// True when the safety pool could not be kept, or when the environment has
// KESTREL_LOW_MEMORY=1 (to show the behaviour on purpose).
bool LowMemory();
// Bytes of the pool held now (0 after a shortage released it).
size_t SafetyPoolSize();
constexpr size_t safetyPoolBytes = size_t{64} * 1024;
