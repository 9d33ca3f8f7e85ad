/*
 * Builds all four command lists of a class the first time one of them is asked for, then answers
 * later requests by a linear search over the finished entries. GetOrBuild lets threads race: each
 * builds a private cache, one compare-and-swap decides which stays, and a loser frees its own and
 * picks up the winner's on the next pass. Free releases the lists before the block that holds
 * them.
 */
#include "Runtime/Mono/Serialization/ScriptFieldLayoutCache.h"

#include <atomic>
#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Serialization/ScriptCommandBuilder.h"

TransferCommandKey ScriptTransferKey(int index)
{
    static const TransferCommandKey kKeys[4] = {
        {kTransferKindRead, 0}, {kTransferKindWrite, 0}, {kTransferKindTypeTree, 0}, {kTransferKindRemap, 1}};
    return kKeys[index];
}

const ScriptFieldLayoutCache::Entry* ScriptFieldLayoutCache::Find(const ScriptFieldLayoutCache* cache,
                                                                  TransferCommandKey key)
{
    if (!cache)
        return nullptr;
    for (int i = 0; i < cache->count; ++i)
        if (cache->entries[i].key == key)
            return &cache->entries[i];
    return nullptr;
}

void ScriptFieldLayoutCache::Free(ScriptFieldLayoutCache* cache)
{
    if (!cache)
        return;
    for (int i = 0; i < cache->count; ++i)
        if (cache->entries[i].commands)
            NORVO_FREE(kMemDynamicArray, cache->entries[i].commands);
    // Placement new made the object, so its destructor is called by hand before the block goes
    // back under its own label.
    cache->~ScriptFieldLayoutCache();
    NORVO_FREE(kMemMono, cache);
}

const ScriptFieldLayoutCache::Entry* ScriptFieldLayoutCache::GetOrBuild(ScriptFieldLayoutOwner* scriptCache,
                                                                        TransferCommandKey key, bool& depthReported)
{
    if (!scriptCache)
        return nullptr;
    for (;;)
    {
        if (ScriptFieldLayoutCache* published = scriptCache->fieldLayoutCache.load(std::memory_order_acquire))
            return Find(published, key);

        void* memory = NORVO_MALLOC_ALIGNED(kMemMono, sizeof(ScriptFieldLayoutCache), 16);
        auto* built = new (memory) ScriptFieldLayoutCache();
        for (int i = 0; i < 4; ++i)
        {
            TransferCommandList list(kMemDynamicArray);
            // The flag travels from list to list: a depth report made while building the read list
            // is already set when the write list starts.
            list.depthReported = depthReported;
            BuildScriptCommandList(scriptCache->klass, ScriptTransferKey(i), list);
            Entry& entry = built->entries[built->count++];
            entry.key = ScriptTransferKey(i);
            entry.commands = list.Release(entry.size);
            depthReported = depthReported || list.depthReported;
        }

        // The swap succeeds only while the pointer is still null. Its release half makes the
        // filled entries visible to a thread whose acquire load sees the pointer, so it has to
        // come after the loop.
        ScriptFieldLayoutCache* expected = nullptr;
        if (scriptCache->fieldLayoutCache.compare_exchange_strong(expected, built, std::memory_order_acq_rel,
                                                                  std::memory_order_acquire))
            return Find(built, key);
        // Another thread published first: use its cache.
        Free(built);
    }
}
