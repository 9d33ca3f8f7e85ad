/*
 * Routes the kit's allocations to the engine's memory manager under one memory label, through a
 * single allocator built on first use.
 */
#include "Runtime/Physics3D/KitAllocator.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

void* KitAllocator::Allocate(size_t size)
{
    return NORVO_MALLOC_ALIGNED(kMemPhysics, size, 16);
}

void* KitAllocator::Reallocate(void* memory, size_t size)
{
    return NORVO_REALLOC(kMemPhysics, memory, size);
}

void KitAllocator::Free(void* memory)
{
    NORVO_FREE(kMemPhysics, memory);
}

KitAllocator& GetKitAllocator()
{
    static KitAllocator allocator;
    return allocator;
}
