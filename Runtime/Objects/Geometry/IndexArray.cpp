/*
 * Labelled allocation behind the index arrays' allocator, which gives both calls the same label.
 */
#include "Runtime/Objects/Geometry/IndexArray.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

void* AllocateIndexMemory(size_t bytes, MemLabel label)
{
    return NORVO_MALLOC(label, bytes);
}
void FreeIndexMemory(void* memory, MemLabel label)
{
    NORVO_FREE(label, memory);
}
