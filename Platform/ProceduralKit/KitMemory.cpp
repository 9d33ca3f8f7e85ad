/*
 * Hands out and takes back pixel blocks, through the matching callback when one is set and through
 * the C heap otherwise.
 */
#include "Platform/ProceduralKit/KitMemory.h"

#include <cstdlib>

namespace ProceduralKit
{
void* KitMemory::Allocate(size_t size, size_t alignment) const
{
    if (allocate)
        return allocate(size, alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 100 bytes at
    // 16 become 112.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void KitMemory::Free(void* pointer) const
{
    if (!pointer)
        return;
    if (release)
        release(pointer);
    else
        std::free(pointer);
}
} // namespace ProceduralKit
