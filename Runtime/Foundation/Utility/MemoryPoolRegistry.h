#pragma once
// Process-wide list of pools destroyed together at runtime shutdown (the start-up table's cleanup).
// Filled during start-up on the main thread.
class MemoryPool;

// The registry takes ownership: the pool must come from NORVO_NEW(MemoryPool, kMemPoolAlloc, ...)
// and is destroyed with that label at shutdown.
void RegisterMemoryPool(MemoryPool* pool);

// What the start-up record runs; exposed so tests can cycle the registry.
void StaticInitializeMemoryPoolRegistry();
void StaticDestroyMemoryPoolRegistry();
