#pragma once
// The system heap as the allocators see it. Every block carries a 16-byte prefix whose first word
// is the requested size, so blocks stay 16-byte aligned. Thread-safe (the system heap is).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class LowLevelAllocator
{
  public:
    static void* Malloc(size_t size)
    {
        if (size > SIZE_MAX - kPrefixSize)
            return nullptr;
        return FinishBlock(malloc(size + kPrefixSize), size);
    }
    static void* Calloc(size_t count, size_t size);
    static void* Realloc(void* block, size_t size);
    // The size the block was asked for (its prefix's first word).
    static size_t GetSize(const void* block)
    {
        return *reinterpret_cast<const size_t*>(static_cast<const char*>(block) - kPrefixSize);
    }
    static void Free(void* block)
    {
        if (block)
            free(static_cast<char*>(block) - kPrefixSize);
    }

  private:
    static const size_t kPrefixSize = 16;
    static void* FinishBlock(void* raw, size_t size)
    {
        if (!raw)
            return nullptr;
        *static_cast<size_t*>(raw) = size;
        return static_cast<char*>(raw) + kPrefixSize;
    }
};
