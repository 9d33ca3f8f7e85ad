#pragma once
// The system heap as the allocators see it. Every block carries a 16-byte prefix whose first word
// is the requested size, so blocks stay 16-byte aligned. Thread-safe (the system heap is).
#include <cstddef>

class LowLevelAllocator
{
public:
    static void* Malloc(size_t size);
    static void* Calloc(size_t count, size_t size);
    static void* Realloc(void* block, size_t size);
    static void Free(void* block);
};
