/*
 * Keeps the registered pools in a heap array that doubles when full, and deletes them together at
 * cleanup. The list is created by the start-up record or by the first RegisterMemoryPool,
 * whichever comes first. Both paths share s_Registry, whose null value means that no list exists.
 */
#include "Runtime/Foundation/Utility/MemoryPoolRegistry.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

#include <cstring>

namespace
{
// Plain data without a constructor: it lives in raw memory from NORVO_MALLOC and is filled by
// assignment.
struct PoolList
{
    MemoryPool** pools;
    size_t count;
    size_t capacity;
};

PoolList* s_Registry = nullptr;

// Only records the two callbacks while statics are initialised; the list itself is made when the
// start-up table runs.
RegisterRuntimeInitializeAndCleanup s_RegisterPoolRegistry(StaticInitializeMemoryPoolRegistry,
                                                           StaticDestroyMemoryPoolRegistry);
} // namespace

void StaticInitializeMemoryPoolRegistry()
{
    // Keeps a list that an early registration already made, with its pools.
    if (s_Registry)
        return;
    s_Registry = static_cast<PoolList*>(NORVO_MALLOC(kMemPoolAlloc, sizeof(PoolList)));
    if (s_Registry)
        *s_Registry = PoolList{nullptr, 0, 0};
}

// Deletes the pools in registration order, then the array that held their pointers. Setting
// s_Registry to null lets a later initialize or register start a fresh list.
void StaticDestroyMemoryPoolRegistry()
{
    if (!s_Registry)
        return;
    for (size_t i = 0; i < s_Registry->count; ++i)
        NORVO_DELETE(s_Registry->pools[i], kMemPoolAlloc);
    NORVO_FREE(kMemPoolAlloc, s_Registry->pools);
    NORVO_FREE(kMemPoolAlloc, s_Registry);
    s_Registry = nullptr;
}

void RegisterMemoryPool(MemoryPool* pool)
{
    // A pool registered before the start-up records ran still gets a list rather than a crash.
    StaticInitializeMemoryPoolRegistry();
    if (!s_Registry || !pool)
        return;
    if (s_Registry->count == s_Registry->capacity)
    {
        // Capacity goes 4, 8, 16; the old array is freed only after its pointers are copied.
        const size_t capacity = s_Registry->capacity ? s_Registry->capacity * 2 : 4;
        MemoryPool** pools = static_cast<MemoryPool**>(NORVO_MALLOC(kMemPoolAlloc, capacity * sizeof(MemoryPool*)));
        if (!pools)
            return;
        if (s_Registry->count)
            memcpy(pools, s_Registry->pools, s_Registry->count * sizeof(MemoryPool*));
        NORVO_FREE(kMemPoolAlloc, s_Registry->pools);
        s_Registry->pools = pools;
        s_Registry->capacity = capacity;
    }
    s_Registry->pools[s_Registry->count++] = pool;
}
