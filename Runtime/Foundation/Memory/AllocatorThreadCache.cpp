#include "Runtime/Foundation/Memory/AllocatorThreadCache.h"

#include <mutex>
#include <pthread.h>

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

__thread AllocatorThreadCaches* t_AllocatorThreadCaches = nullptr;

namespace
{
struct Slot
{
    std::atomic<void*> allocator{nullptr};
    std::atomic<uint64_t> generation{0};
    std::atomic<ReturnAllocatorCacheEntry> returnEntry{nullptr};
};

Slot s_Slots[AllocatorThreadCaches::kSlotCount];
uint64_t s_LastGeneration = 0;
// Claims and releases happen while allocators are made and destroyed, never on a hot path.
std::mutex s_ClaimMutex;

pthread_key_t s_ThreadEndKey;
pthread_once_t s_ThreadEndKeyOnce = PTHREAD_ONCE_INIT;
// Where an ended thread's stores pointed: no entry in it matches a claim, so the thread allocates and
// frees through the locked path from then on.
AllocatorThreadCaches s_Ended = {};

// The blocks of an entry whose allocator is gone: their bitmap went with it, so they only go back to
// the system. Stored blocks are always 16-aligned with a 12-byte padding, so the raw block sits 16
// bytes below the caller's pointer.
void DiscardEntry(AllocatorCacheEntry& entry)
{
    for (void*& head : entry.heads)
    {
        while (head)
        {
            void* next = *static_cast<void**>(head);
            LowLevelAllocator::Free(static_cast<char*>(head) - 16);
            head = next;
        }
    }
    for (uint16_t& count : entry.counts)
        count = 0;
    entry.share.requested.store(0, std::memory_order_relaxed);
    entry.share.bookKeeping.store(0, std::memory_order_relaxed);
    entry.share.reserved.store(0, std::memory_order_relaxed);
    entry.share.count.store(0, std::memory_order_relaxed);
    entry.share.peakMark = 0;
    entry.lastRegion = 0;
    entry.lastLeaf = nullptr;
    entry.generation = 0;
}

void ReturnEntry(int slot, AllocatorCacheEntry& entry)
{
    if (!entry.generation)
        return;
    Slot& owner = s_Slots[slot];
    if (owner.generation.load(std::memory_order_acquire) == entry.generation)
        owner.returnEntry.load(std::memory_order_relaxed)(owner.allocator.load(std::memory_order_relaxed), entry);
    DiscardEntry(entry);
}

void EndThread(void* value)
{
    AllocatorThreadCaches* caches = static_cast<AllocatorThreadCaches*>(value);
    t_AllocatorThreadCaches = &s_Ended;
    for (int slot = 0; slot < AllocatorThreadCaches::kSlotCount; ++slot)
        ReturnEntry(slot, caches->entries[slot]);
    LowLevelAllocator::Free(caches);
}

void MakeThreadEndKey()
{
    pthread_key_create(&s_ThreadEndKey, EndThread);
}
} // namespace

bool ClaimAllocatorCacheSlot(void* allocator, ReturnAllocatorCacheEntry returnEntry, int& slot, uint64_t& generation)
{
    std::lock_guard<std::mutex> lock(s_ClaimMutex);
    for (int i = 0; i < AllocatorThreadCaches::kSlotCount; ++i)
    {
        Slot& candidate = s_Slots[i];
        if (candidate.allocator.load(std::memory_order_relaxed))
            continue;
        candidate.allocator.store(allocator, std::memory_order_relaxed);
        candidate.returnEntry.store(returnEntry, std::memory_order_relaxed);
        candidate.generation.store(++s_LastGeneration, std::memory_order_release);
        slot = i;
        generation = s_LastGeneration;
        return true;
    }
    return false;
}

void ReleaseAllocatorCacheSlot(int slot)
{
    std::lock_guard<std::mutex> lock(s_ClaimMutex);
    s_Slots[slot].generation.store(0, std::memory_order_release);
    s_Slots[slot].allocator.store(nullptr, std::memory_order_relaxed);
}

AllocatorCacheEntry* AttachAllocatorCacheEntry(int slot, uint64_t generation)
{
    AllocatorThreadCaches* caches = t_AllocatorThreadCaches;
    if (caches == &s_Ended)
        return nullptr;
    if (!caches)
    {
        caches = static_cast<AllocatorThreadCaches*>(LowLevelAllocator::Calloc(1, sizeof(AllocatorThreadCaches)));
        if (!caches)
            return nullptr;
        pthread_once(&s_ThreadEndKeyOnce, MakeThreadEndKey);
        pthread_setspecific(s_ThreadEndKey, caches);
        t_AllocatorThreadCaches = caches;
    }
    AllocatorCacheEntry& entry = caches->entries[slot];
    if (entry.generation != generation)
    {
        // Another claim of this slot ended while the entry still served it.
        DiscardEntry(entry);
        entry.generation = generation;
    }
    return &entry;
}
