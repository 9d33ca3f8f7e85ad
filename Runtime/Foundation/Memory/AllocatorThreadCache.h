#pragma once
// Each thread's store of small blocks it freed to the default allocators, and its share of their
// counters. A block freed into the store and asked for again on the same thread takes neither the
// allocator's lock nor the system heap, and a thread touches no memory that another thread writes
// while it allocates and frees from its store.
//
// An allocator claims one of kSlotCount slots when it is made (ClaimAllocatorCacheSlot) and gives it
// back when it is destroyed; each thread keeps one AllocatorCacheEntry per slot. An entry belongs to
// one allocator: the slot's generation, which changes with every claim, tells a thread whether the
// allocator its entry served is still there. The stores are made on a thread's first use; when the
// thread ends, every entry is handed back to its allocator (or, when that allocator is gone, its blocks
// go straight back to the system heap). The main thread's stores last until the process ends.
#include <atomic>
#include <cstddef>
#include <cstdint>

struct AllocatorCounterShare
{
    // Written by the owning thread only, read by reports under the allocator's lock. They wrap below
    // zero when the thread frees more than it allocated; only the sum over all shares means anything.
    std::atomic<size_t> requested{0};
    std::atomic<size_t> bookKeeping{0};
    std::atomic<size_t> reserved{0};
    std::atomic<int> count{0};
    // The owner's share when the peak was last brought up to date (or the lowest since).
    size_t peakMark = 0;
};

struct AllocatorCacheEntry
{
    enum
    {
        kClassCount = 32,
        kClassGranule = 16,
    };
    // The claim this entry serves; 0 for none.
    uint64_t generation;
    // Caller pointers of the stored blocks, each holding the next one in its first word.
    void* heads[kClassCount];
    uint16_t counts[kClassCount];
    // The bitmap leaf of the last 8 KB of addresses this thread asked about (address >> the leaf
    // shift); leaves live as long as their allocator.
    uintptr_t lastRegion;
    const void* lastLeaf;
    AllocatorCounterShare share;
};

struct AllocatorThreadCaches
{
    enum
    {
        kSlotCount = 8
    };
    AllocatorCacheEntry entries[kSlotCount];
    // Keeps another thread's stores off this one's cache lines.
    char padding[64];
};

// Hands an entry back to the allocator it serves (called on the entry's thread); the allocator
// empties it.
typedef void (*ReturnAllocatorCacheEntry)(void* allocator, AllocatorCacheEntry& entry);

// False when every slot is taken (the allocator then works without stores). generation is never 0.
bool ClaimAllocatorCacheSlot(void* allocator, ReturnAllocatorCacheEntry returnEntry, int& slot, uint64_t& generation);
void ReleaseAllocatorCacheSlot(int slot);

// Initial-exec: the engine is linked into the program, so reading the slot costs one load.
extern __thread AllocatorThreadCaches* t_AllocatorThreadCaches __attribute__((tls_model("initial-exec")));

// The calling thread's entry for a claim, or null when it has none yet.
inline AllocatorCacheEntry* FindAllocatorCacheEntry(int slot, uint64_t generation)
{
    AllocatorThreadCaches* caches = t_AllocatorThreadCaches;
    if (caches && caches->entries[slot].generation == generation)
        return &caches->entries[slot];
    return nullptr;
}

// The calling thread's entry for the slot, emptied first when it served an allocator that is gone, and
// set to the claim; null while the thread is ending or when its stores cannot be had.
AllocatorCacheEntry* AttachAllocatorCacheEntry(int slot, uint64_t generation);
