/*
 * Supplies storage for patch cache nodes: requests of up to 64 bytes come from one shared pool,
 * larger ones from the heap. The pool is made at runtime initialisation or by the first small
 * request, whichever comes first, and is deleted at cleanup. A block must be freed with the size
 * it was allocated with, because the size alone decides which of the two takes it back.
 */
#include "Runtime/TerrainSystem/Details/DetailPatchCache.h"

#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

namespace
{
// Room for one node of DetailPatchCache on a 64-bit host (tree links, key, entry).
constexpr int kCacheNodeBytes = 64;
constexpr int kCacheBubbleBytes = 32768;
MemoryPool* s_CacheNodePool = nullptr;

void InitializeCacheNodePool()
{
    if (!s_CacheNodePool)
        s_CacheNodePool = NORVO_NEW(MemoryPool, kMemPoolAlloc, true, "mempoolalloc", kCacheNodeBytes, kCacheBubbleBytes,
                                    kMemPoolAlloc);
}

void CleanupCacheNodePool()
{
    NORVO_DELETE(s_CacheNodePool, kMemPoolAlloc);
    s_CacheNodePool = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_CacheNodePoolRegistration(InitializeCacheNodePool, CleanupCacheNodePool);
} // namespace

void* AllocateDetailCacheNode(size_t bytes)
{
    if (bytes > static_cast<size_t>(kCacheNodeBytes))
        return ::operator new(bytes);
    // Also for programs and tests that never ran the runtime's initialisation.
    InitializeCacheNodePool();
    void* node = s_CacheNodePool->Allocate(bytes);
    if (!node)
        throw std::bad_alloc();
    return node;
}

void FreeDetailCacheNode(void* node, size_t bytes)
{
    // Once cleanup has deleted the pool, a small node is left alone: there is no pool to return it
    // to.
    if (bytes > static_cast<size_t>(kCacheNodeBytes))
        ::operator delete(node);
    else if (s_CacheNodePool)
        s_CacheNodePool->Deallocate(node);
}
