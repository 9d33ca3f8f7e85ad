/*
 * Sends the kit's allocations to the installed callbacks, or to the C heap when there are none.
 */
#include "Platform/SoundKit/SoundKitMemory.h"

#include <cstdlib>

namespace SoundKit
{
namespace
{
// Read without a lock on each call, so it must not change while kit threads run.
MemoryCallbacks s_Callbacks;

bool HaveCallbacks()
{
    return s_Callbacks.allocate && s_Callbacks.reallocate && s_Callbacks.release;
}
} // namespace

Result SetMemoryCallbacks(const MemoryCallbacks& callbacks)
{
    // All or none: a partial set could have one allocator free another's block. Three nulls bring
    // back the C heap.
    bool all = callbacks.allocate && callbacks.reallocate && callbacks.release;
    bool none = !callbacks.allocate && !callbacks.reallocate && !callbacks.release;
    if (!all && !none)
        return kErrInvalidParam;
    s_Callbacks = callbacks;
    return kOK;
}

void* KitAllocate(unsigned int size, unsigned int type)
{
    return HaveCallbacks() ? s_Callbacks.allocate(size, type) : std::malloc(size);
}

void* KitReallocate(void* memory, unsigned int size, unsigned int type)
{
    return HaveCallbacks() ? s_Callbacks.reallocate(memory, size, type) : std::realloc(memory, size);
}

void KitFree(void* memory, unsigned int type)
{
    // Installed callbacks are never asked to release null.
    if (!memory)
        return;
    if (HaveCallbacks())
        s_Callbacks.release(memory, type);
    else
        std::free(memory);
}
} // namespace SoundKit
