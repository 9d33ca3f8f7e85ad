/*
 * Carries the less frequent work of a heap allocator with headers and an ownership bitmap:
 * claiming and emptying thread stores, summing counters and resizing. Counts are spread over the
 * shared counters and one share per attached thread; TotalsNoLock adds them up, and EmptyEntry
 * folds a share back under the lock. A block's bitmap bit is cleared before its memory goes to the
 * low-level heap.
 */
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

#include <cstring>

#include "Runtime/Foundation/Memory/LowLevelAllocator.h"

namespace
{
// Reused blocks would hide a use after free from AddressSanitizer, so its builds free every block.
#if defined(__SANITIZE_ADDRESS__)
const bool kStoresAllowed = false;
#else
const bool kStoresAllowed = true;
#endif
} // namespace

// A failed claim puts m_CacheGeneration back to kNoClaim, the value the other methods test, and
// the allocator then works without stores.
template <class LL>
NorvoDefaultAllocator<LL>::NorvoDefaultAllocator(const char* name, bool threadStores) : BaseAllocator(name)
{
    if (threadStores && kStoresAllowed && !ClaimAllocatorCacheSlot(this, &EmptyEntryOf, m_CacheSlot, m_CacheGeneration))
        m_CacheGeneration = kNoClaim;
}

// Empties the calling thread's entry while the bitmap and lock still exist, then gives up the
// slot. Blocks that callers still hold are not freed here.
template <class LL> NorvoDefaultAllocator<LL>::~NorvoDefaultAllocator()
{
    if (m_CacheGeneration == kNoClaim)
        return;
    // Other threads' entries see the claim gone and empty themselves into the system heap.
    if (AllocatorCacheEntry* entry = FindAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration))
        EmptyEntry(*entry);
    ReleaseAllocatorCacheSlot(m_CacheSlot);
}

// The caller holds the lock, which guards the share list. A single share can wrap below zero when
// one thread frees what another allocated: shares of +100 and -100 still add up to 0 in unsigned
// arithmetic.
template <class LL> typename NorvoDefaultAllocator<LL>::Totals NorvoDefaultAllocator<LL>::TotalsNoLock() const
{
    Totals totals = {Load(m_TotalRequestedBytes), Load(m_BookKeepingMemoryUsage), Load(m_TotalReservedBytes),
                     m_NumAllocations.load(std::memory_order_relaxed)};
    for (int i = 0; i < m_ShareCount; ++i)
    {
        const AllocatorCounterShare& share = *m_Shares[i];
        totals.requested += Load(share.requested);
        totals.bookKeeping += Load(share.bookKeeping);
        totals.reserved += Load(share.reserved);
        totals.count += share.count.load(std::memory_order_relaxed);
    }
    return totals;
}

// Reuse from a store can raise the total without raising the recorded peak, so the larger of the
// two is returned.
template <class LL> size_t NorvoDefaultAllocator<LL>::GetPeakAllocatedSize() const
{
    AllocatorLock lock(m_Lock);
    const size_t now = TotalsNoLock().requested;
    const size_t peak = Load(m_PeakRequestedBytes);
    return now > peak ? now : peak;
}

// Moving the mark spaces out these locked sums: published at a share of 65537, the next one comes
// only above 131073, unless frees lower the mark.
template <class LL> void NorvoDefaultAllocator<LL>::PublishPeak(AllocatorCacheEntry& entry)
{
    AllocatorLock lock(m_Lock);
    RaisePeak(TotalsNoLock().requested);
    entry.share.peakMark = Load(entry.share.requested);
}

// Called by Release for a thread without an entry. The list keeps a pointer into that entry, so
// EmptyEntry must remove it before the entry goes away. On null, Release frees the block straight
// to the system.
template <class LL> AllocatorCacheEntry* NorvoDefaultAllocator<LL>::AttachEntry()
{
    AllocatorCacheEntry* entry = AttachAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration);
    if (!entry)
        return nullptr;
    AllocatorLock lock(m_Lock);
    if (m_ShareCount == kMaxShares)
    {
        // Without a listed share the thread's counts would be lost to the reports.
        entry->generation = 0;
        return nullptr;
    }
    m_Shares[m_ShareCount++] = &entry->share;
    return entry;
}

template <class LL> void NorvoDefaultAllocator<LL>::EmptyEntryOf(void* allocator, AllocatorCacheEntry& entry)
{
    static_cast<NorvoDefaultAllocator*>(allocator)->EmptyEntry(entry);
}

template <class LL> void NorvoDefaultAllocator<LL>::EmptyEntry(AllocatorCacheEntry& entry)
{
    {
        AllocatorLock lock(m_Lock);
        const size_t tableBefore = m_AllocationBitmap.GetTableBytes();
        // Bits are cleared for all stored blocks before any is freed. Once freed, an address can
        // be handed to another thread and recorded again, and a late Clear would erase that new
        // record.
        for (void* ptr : entry.heads)
            for (; ptr; ptr = *static_cast<void**>(ptr))
                m_AllocationBitmap.Clear(ptr);
        Sub(m_BookKeepingMemoryUsage, tableBefore - m_AllocationBitmap.GetTableBytes());

        // Each count moves under the lock that reports take, so a report finds it in the share or
        // in the shared counters, not in both.
        AllocatorCounterShare& share = entry.share;
        Add(m_TotalRequestedBytes, share.requested.exchange(0, std::memory_order_relaxed));
        Add(m_BookKeepingMemoryUsage, share.bookKeeping.exchange(0, std::memory_order_relaxed));
        Add(m_TotalReservedBytes, share.reserved.exchange(0, std::memory_order_relaxed));
        m_NumAllocations.store(m_NumAllocations.load(std::memory_order_relaxed) +
                                   share.count.exchange(0, std::memory_order_relaxed),
                               std::memory_order_relaxed);
        share.peakMark = 0;
        for (int i = 0; i < m_ShareCount; ++i)
        {
            if (m_Shares[i] == &share)
            {
                // The last share fills the gap, as order does not matter: removing A from A, B, C
                // leaves C, B.
                m_Shares[i] = m_Shares[--m_ShareCount];
                break;
            }
        }
    }
    for (int sizeClass = 0; sizeClass < AllocatorCacheEntry::kClassCount; ++sizeClass)
    {
        void* ptr = entry.heads[sizeClass];
        while (ptr)
        {
            // The link lies in the block itself, so it is read before the block is freed.
            void* next = *static_cast<void**>(ptr);
            LL::Free(RawOfStoredLayout(ptr));
            ptr = next;
        }
        entry.heads[sizeClass] = nullptr;
        entry.counts[sizeClass] = 0;
    }
    entry.generation = 0;
}

template <class LL> void NorvoDefaultAllocator<LL>::ThreadCleanup()
{
    if (AllocatorCacheEntry* entry = FindAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration))
        EmptyEntry(*entry);
}

template <class LL> void NorvoDefaultAllocator<LL>::FrameMaintenance(bool cleanup)
{
    if (cleanup)
        ThreadCleanup();
}

// An oversized request or a failed Realloc returns null and leaves the old block valid. The old
// size and padding are read first, because the header may move with the raw block.
template <class LL> void* NorvoDefaultAllocator<LL>::Reallocate(void* ptr, size_t size, int align)
{
    if (!ptr)
        return Allocate(size, align);
    if (size > AllocationHeader::kMaxSize)
        return nullptr;
    size_t oldSize = AllocationHeader::GetRequestedSize(ptr);
    size_t oldPadding = AllocationHeader::GetPaddingOf(ptr);
    void* oldRaw = AllocationHeader::GetRawPointer(ptr);
    // Realloc may release the old address to other threads, so its record goes first; if Realloc
    // fails, the record is put back.
    UnregisterAllocation(ptr);
    char* raw = static_cast<char*>(LL::Realloc(oldRaw, AllocationHeader::GetRequiredSize(size, align)));
    if (!raw)
    {
        RegisterAllocation(ptr);
        return nullptr;
    }
    size_t padding = AllocationHeader::GetPadding(raw, align);
    // Realloc keeps bytes relative to raw, but the new address may need another padding. With 12
    // before and 28 now, the data moves from raw + 16 to raw + 32. This precedes Set, whose header
    // would otherwise overwrite data not yet moved.
    if (padding != oldPadding)
        memmove(raw + padding + 4, raw + oldPadding + 4, oldSize < size ? oldSize : size);
    void* result = AllocationHeader::Set(raw, size, align);
    if (!RegisterAllocation(result))
    {
        LL::Free(raw);
        return nullptr;
    }
    PoisonTail(result, size, raw, AllocationHeader::GetRequiredSize(size, align));
    return result;
}

// The header declares this instantiation extern, so the members defined here are emitted once;
// another low-level type would need its own line.
template class NorvoDefaultAllocator<LowLevelAllocator>;
