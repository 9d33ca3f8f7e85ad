/*
 * Recycles download blocks through one mutex-guarded list shared by the whole process. Acquiring
 * takes the block returned last and turns to the allocator when the list is empty; releasing
 * refills the list and frees what does not fit. Blocks are allocated and freed after the lock is
 * dropped, so other threads do not wait on the heap.
 */
#include "Runtime/Foundation/Streams/WebStreamBlockPool.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

#include <vector>

namespace
{
struct BlockPool
{
    Mutex mutex;
    std::vector<uint8_t*> spare;
};

BlockPool& Pool()
{
    static BlockPool* pool = new BlockPool(); // workers may still return blocks during exit
    return *pool;
}

RegisterRuntimeInitializeAndCleanup s_RegisterBlockPool(nullptr, FreeWebStreamSpareBlocks);
} // namespace

uint8_t* AcquireWebStreamPoolBlock()
{
    BlockPool& pool = Pool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (!pool.spare.empty())
        {
            uint8_t* block = pool.spare.back();
            pool.spare.pop_back();
            return block;
        }
    }
    return static_cast<uint8_t*>(NORVO_MALLOC_NULL(kMemFile, kWebStreamBlockSize));
}

void ReleaseWebStreamPoolBlock(uint8_t* block)
{
    if (!block)
        return;
    BlockPool& pool = Pool();
    {
        Mutex::AutoLock lock(pool.mutex);
        // With three spares the block is kept as the fourth; with four it falls through and is
        // freed.
        if (pool.spare.size() < kWebStreamMaxSpareBlocks)
        {
            pool.spare.push_back(block);
            return;
        }
    }
    NORVO_FREE(kMemFile, block);
}

int GetWebStreamSpareBlockCount()
{
    BlockPool& pool = Pool();
    Mutex::AutoLock lock(pool.mutex);
    return (int)pool.spare.size();
}

void FreeWebStreamSpareBlocks()
{
    BlockPool& pool = Pool();
    std::vector<uint8_t*> blocks;
    {
        Mutex::AutoLock lock(pool.mutex);
        // The swap empties the list in one step under the lock. A block released while the loop
        // below runs goes into the now empty list and stays there.
        blocks.swap(pool.spare);
    }
    for (uint8_t* block : blocks)
        NORVO_FREE(kMemFile, block);
}
