#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>

static const size_t kPrefixSize = 16;

static void* FinishBlock(void* raw, size_t size)
{
    if (!raw)
        return nullptr;
    *static_cast<size_t*>(raw) = size;
    return static_cast<char*>(raw) + kPrefixSize;
}

void* LowLevelAllocator::Malloc(size_t size)
{
    if (size > SIZE_MAX - kPrefixSize)
        return nullptr;
    return FinishBlock(malloc(size + kPrefixSize), size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    if (size && count > (SIZE_MAX - kPrefixSize) / size)
        return nullptr;
    return FinishBlock(calloc(1, count * size + kPrefixSize), count * size);
}

void* LowLevelAllocator::Realloc(void* block, size_t size)
{
    if (!block)
        return Malloc(size);
    if (size > SIZE_MAX - kPrefixSize)
        return nullptr;
    return FinishBlock(realloc(static_cast<char*>(block) - kPrefixSize, size + kPrefixSize), size);
}

void LowLevelAllocator::Free(void* block)
{
    if (block)
        free(static_cast<char*>(block) - kPrefixSize);
}
