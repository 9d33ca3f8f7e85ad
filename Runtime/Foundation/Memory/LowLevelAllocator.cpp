/*
 * Adds the zeroing and resizing calls, which keep the size prefix up to date.
 */
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    // Dividing keeps count * size plus the prefix from overflowing; size is tested first to avoid
    // dividing by zero.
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
