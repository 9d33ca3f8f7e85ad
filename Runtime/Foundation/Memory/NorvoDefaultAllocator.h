#pragma once
// System heap with an allocation header and an ownership bitmap, so Contains is a table lookup.
// Thread-safe: the bitmap changes, and the shared counters change, under the allocator's spin lock,
// taken once per operation for a few dozen instructions; Contains reads the bitmap without it.
//
// With thread stores (the memory manager's allocators), a block of up to kLargestStoredSize bytes at
// 16-byte alignment that a thread frees is kept in that thread's store (AllocatorThreadCache.h) for its
// next request of the same size class, with its header word set to kStoredWord: it stays recorded in
// the bitmap, and ownership answers look at the word too. Such frees and reuses take no lock and leave
// the system heap alone; their counts go to the thread's share, which every report adds in. While the
// process has one thread the shared counters are used directly and the peak is exact; with more, a
// thread brings the peak up to date whenever its share has grown by kPeakSlack since, so the peak can
// lag by that much per thread. A stored block's leaf stays counted in the bookkeeping until the block
// goes back to the system: when its size class is full, at ThreadCleanup, at a final
// FrameMaintenance, when the thread ends and when the allocator is destroyed.
// The hot paths are defined here so the memory manager can call them without a detour.
#include "Runtime/Foundation/Memory/AllocationBitmap.h"
#include "Runtime/Foundation/Memory/AllocationHeader.h"
#include "Runtime/Foundation/Memory/AllocatorLock.h"
#include "Runtime/Foundation/Memory/AllocatorSpinLock.h"
#include "Runtime/Foundation/Memory/AllocatorThreadCache.h"
#include "Runtime/Foundation/Memory/BaseAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

template <class LLAlloctor> class NorvoDefaultAllocator final : public BaseAllocator
{
  public:
    // threadStores needs LowLevelAllocator underneath (a gone allocator's stores are emptied with it).
    explicit NorvoDefaultAllocator(const char* name, bool threadStores = false);
    ~NorvoDefaultAllocator() override;

    void* Allocate(size_t size, int align) override
    {
        if (void* ptr = AllocateFromStore(size, align))
            return ptr;
        if (size > AllocationHeader::kMaxSize)
            return nullptr;
        if (align == kStoredAlign && size <= kLargestStoredSize && m_CacheGeneration != kNoClaim)
        {
            // A whole class's room, so the block can serve any request of its class later.
            return AllocateFromSystem(size, ClassCapacity(ClassOfSize(size)), align);
        }
        return AllocateFromSystem(size, AllocationHeader::GetRequiredSize(size, align), align);
    }
    // The part of Allocate that the calling thread's store serves: null when the store has no block
    // for the request (nothing done).
    void* AllocateFromStore(size_t size, int align)
    {
        if (align != kStoredAlign || size > kLargestStoredSize)
            return nullptr;
        // Without a claim no entry matches kNoClaim.
        AllocatorCacheEntry* entry = FindAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration);
        if (!entry)
            return nullptr;
        const int sizeClass = ClassOfSize(size);
        void* ptr = entry->heads[sizeClass];
        if (!ptr)
            return nullptr;
        entry->heads[sizeClass] = *static_cast<void**>(ptr);
        --entry->counts[sizeClass];
        AllocationHeader::StoreWord(ptr, (uint32_t)(size << 1) | 1u);
        CountStoredAllocation(*entry, size);
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    // The pointer must be this allocator's (see TryDeallocate).
    void Deallocate(void* ptr) override
    {
        if (ptr)
            Release(ptr, CallerEntry());
    }
    // Frees the pointer when this allocator owns it; false (nothing done) otherwise.
    bool TryDeallocate(void* ptr)
    {
        AllocatorCacheEntry* entry = CallerEntry();
        if (!OwnsLive(ptr, entry))
            return false;
        Release(ptr, entry);
        return true;
    }
    // The part of TryDeallocate that keeps an owned block in the calling thread's store: false (nothing
    // done) for a pointer that is not owned, does not fit the store or finds its class full.
    bool ReleaseToStore(void* ptr)
    {
        AllocatorCacheEntry* entry = FindAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration);
        if (!entry || !OwnsLive(ptr, entry))
            return false;
        const uint32_t word = AllocationHeader::GetWord(ptr);
        const int sizeClass = HasStoredLayout(ptr, word) ? StoreClassOf(ptr) : -1;
        if (sizeClass < 0 || entry->counts[sizeClass] >= StoreLimit(sizeClass))
            return false;
        Store(ptr, word, sizeClass, *entry);
        return true;
    }
    bool Contains(const void* ptr) override { return OwnsLive(ptr, CallerEntry()); }
    // False without thread stores, and in AddressSanitizer builds.
    bool HasThreadStores() const { return m_CacheGeneration != kNoClaim; }
    size_t GetPtrSize(const void* ptr) const override { return AllocationHeader::GetRequestedSize(ptr); }
    const void* GetAllocationHeader(const void* ptr) const override { return ptr; }

    size_t GetAllocatedMemorySize() const override { return GetTotals().requested; }
    size_t GetAllocatorSizeTotalUsed() const override
    {
        Totals totals = GetTotals();
        return totals.requested + totals.bookKeeping;
    }
    size_t GetReservedSizeTotal() const override { return GetTotals().reserved; }
    size_t GetPeakAllocatedSize() const override;
    int GetNumberOfAllocations() const override { return GetTotals().count; }
    size_t GetBookKeepingMemory() const override { return GetTotals().bookKeeping; }

    // Give the calling thread's stored blocks back to the system.
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

    enum
    {
        // Per allocation: the header and table share the original's 19 bytes of bookkeeping.
        kBookKeepingPerAllocation = 19,
        kStoredAlign = 16,
        kLargestStoredSize = AllocatorCacheEntry::kClassCount * AllocatorCacheEntry::kClassGranule,
        kPeakSlack = 65536,
        kMaxShares = 64,
    };
    // The header word of a stored block: what a live block would need 2 GB for.
    static const uint32_t kStoredWord = 0xFFFFFFFFu;

  private:
    static const uint64_t kNoClaim = ~(uint64_t)0;
    struct Totals
    {
        size_t requested;
        size_t bookKeeping;
        size_t reserved;
        int count;
    };

    static int ClassOfSize(size_t size) { return size ? (int)((size - 1) / AllocatorCacheEntry::kClassGranule) : 0; }
    static size_t ClassCapacity(int sizeClass)
    {
        return AllocationHeader::GetRequiredSize((size_t)(sizeClass + 1) * AllocatorCacheEntry::kClassGranule,
                                                 kStoredAlign);
    }
    // How many blocks of a class a store keeps: 32 of the smallest eight classes, half as many for each
    // eight after (at most about 4.5 KB a class, 110 KB a store).
    static int StoreLimit(int sizeClass) { return 32 >> (sizeClass >> 3); }
    // A 16-aligned raw block (all of them: the low-level prefix keeps that) gets a 12-byte padding.
    static bool HasStoredLayout(const void* ptr, uint32_t word)
    {
        return (word & 1) && *(static_cast<const uint32_t*>(ptr) - 2) == 12;
    }
    static char* RawOfStoredLayout(const void* ptr) { return const_cast<char*>(static_cast<const char*>(ptr)) - 16; }
    // The store class a block of this layout can join, or -1.
    static int StoreClassOf(const void* ptr)
    {
        const size_t capacity = LLAlloctor::GetSize(RawOfStoredLayout(ptr));
        if (capacity < ClassCapacity(0) || capacity > ClassCapacity(AllocatorCacheEntry::kClassCount - 1))
            return -1;
        return (int)((capacity - AllocationHeader::GetRequiredSize(0, kStoredAlign)) /
                     AllocatorCacheEntry::kClassGranule) -
               1;
    }
    bool IsStored(const void* ptr, uint32_t word) const
    {
        return word == kStoredWord && m_CacheGeneration != kNoClaim && HasStoredLayout(ptr, word) &&
               StoreClassOf(ptr) >= 0;
    }
    AllocatorCacheEntry* CallerEntry() const
    {
        return m_CacheGeneration != kNoClaim ? FindAllocatorCacheEntry(m_CacheSlot, m_CacheGeneration) : nullptr;
    }
    bool OwnsLive(const void* ptr, AllocatorCacheEntry* entry) const
    {
        const uintptr_t region = (uintptr_t)ptr >> AllocationBitmap::kLeafShift;
        const void* leaf;
        if (entry && entry->lastRegion == region)
        {
            leaf = entry->lastLeaf;
        }
        else
        {
            leaf = m_AllocationBitmap.FindLeaf(ptr);
            if (entry && leaf)
            {
                entry->lastRegion = region;
                entry->lastLeaf = leaf;
            }
        }
        return leaf && AllocationBitmap::TestInLeaf(leaf, ptr) && !IsStored(ptr, AllocationHeader::LoadWord(ptr));
    }

    void* AllocateFromSystem(size_t size, size_t rawSize, int align)
    {
        void* raw = LLAlloctor::Malloc(rawSize);
        if (!raw)
            return nullptr;
        void* ptr = AllocationHeader::Set(raw, size, align);
        if (!RegisterAllocation(ptr))
        {
            LLAlloctor::Free(raw);
            return nullptr;
        }
        PoisonTail(ptr, size, raw, rawSize);
        return ptr;
    }
    // AddressSanitizer sees the whole raw block, alignment room included, as the caller's: up to
    // align + 3 bytes past the requested size would be written unnoticed. They are marked unusable
    // instead (the sanitizer's own free and realloc clear the mark).
    static void PoisonTail(void* ptr, size_t size, void* raw, size_t rawSize)
    {
#if defined(__SANITIZE_ADDRESS__)
        char* end = static_cast<char*>(ptr) + size;
        ASAN_POISON_MEMORY_REGION(end, static_cast<char*>(raw) + rawSize - end);
#else
        (void)ptr, (void)size, (void)raw, (void)rawSize;
#endif
    }
    // entry: the caller's entry, or null.
    void Release(void* ptr, AllocatorCacheEntry* entry)
    {
        if (m_CacheGeneration != kNoClaim)
        {
            const uint32_t word = AllocationHeader::GetWord(ptr);
            const int sizeClass = HasStoredLayout(ptr, word) ? StoreClassOf(ptr) : -1;
            if (sizeClass >= 0)
            {
                if (!entry)
                    entry = AttachEntry();
                if (entry && entry->counts[sizeClass] < StoreLimit(sizeClass))
                {
                    Store(ptr, word, sizeClass, *entry);
                    return;
                }
            }
        }
        void* raw = AllocationHeader::GetRawPointer(ptr);
        UnregisterAllocation(ptr);
        LLAlloctor::Free(raw);
    }

    // word: the block's live header word.
    void Store(void* ptr, uint32_t word, int sizeClass, AllocatorCacheEntry& entry)
    {
        AllocationHeader::StoreWord(ptr, kStoredWord);
        *static_cast<void**>(ptr) = entry.heads[sizeClass];
        entry.heads[sizeClass] = ptr;
        ++entry.counts[sizeClass];
        CountStoredDeallocation(entry, word >> 1);
    }
    void CountStoredAllocation(AllocatorCacheEntry& entry, size_t size)
    {
        if (__libc_single_threaded)
        {
            // No other thread has ever run, so no share holds anything.
            CountAllocation(size);
            RaisePeak(Load(m_TotalRequestedBytes));
            return;
        }
        AllocatorCounterShare& share = entry.share;
        Add(share.requested, size);
        Add(share.bookKeeping, kBookKeepingPerAllocation);
        Add(share.reserved, size + kBookKeepingPerAllocation);
        share.count.store(share.count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if ((ptrdiff_t)(Load(share.requested) - share.peakMark) > (ptrdiff_t)kPeakSlack)
            PublishPeak(entry);
    }
    void CountStoredDeallocation(AllocatorCacheEntry& entry, size_t size)
    {
        if (__libc_single_threaded)
        {
            CountDeallocationData(size);
            return;
        }
        AllocatorCounterShare& share = entry.share;
        Sub(share.requested, size);
        Sub(share.bookKeeping, kBookKeepingPerAllocation);
        Sub(share.reserved, size + kBookKeepingPerAllocation);
        share.count.store(share.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        if ((ptrdiff_t)(Load(share.requested) - share.peakMark) < 0)
            share.peakMark = Load(share.requested);
    }
    // Shared counters; the caller holds the lock (or is the only thread).
    void CountAllocation(size_t size)
    {
        CountAllocationData(size, kBookKeepingPerAllocation);
        Add(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
    }
    void CountDeallocationData(size_t size)
    {
        RegisterDeallocationData(size, kBookKeepingPerAllocation);
        Sub(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
    }

    bool RegisterAllocation(const void* ptr)
    {
        AllocatorLock lock(m_Lock);
        size_t tableBefore = m_AllocationBitmap.GetTableBytes();
        bool recorded = m_AllocationBitmap.Set(ptr);
        Add(m_BookKeepingMemoryUsage, m_AllocationBitmap.GetTableBytes() - tableBefore);
        if (!recorded)
            return false;
        CountAllocation(AllocationHeader::GetRequestedSize(ptr));
        RaisePeak(TotalsNoLock().requested);
        return true;
    }
    void UnregisterAllocation(const void* ptr)
    {
        AllocatorLock lock(m_Lock);
        size_t tableBefore = m_AllocationBitmap.GetTableBytes();
        m_AllocationBitmap.Clear(ptr);
        CountDeallocationData(AllocationHeader::GetRequestedSize(ptr));
        Sub(m_BookKeepingMemoryUsage, tableBefore - m_AllocationBitmap.GetTableBytes());
    }

    Totals GetTotals() const
    {
        AllocatorLock lock(m_Lock);
        return TotalsNoLock();
    }
    Totals TotalsNoLock() const;
    void PublishPeak(AllocatorCacheEntry& entry);
    AllocatorCacheEntry* AttachEntry();
    // Gives the entry's blocks back to the system and its share to the shared counters; on the entry's
    // thread.
    void EmptyEntry(AllocatorCacheEntry& entry);
    static void EmptyEntryOf(void* allocator, AllocatorCacheEntry& entry);

    AllocationBitmap m_AllocationBitmap;
    mutable AllocatorSpinLock m_Lock;
    int m_CacheSlot = 0;
    uint64_t m_CacheGeneration = kNoClaim;
    // The shares of the threads with an entry here; under the lock.
    AllocatorCounterShare* m_Shares[kMaxShares];
    int m_ShareCount = 0;
};

class LowLevelAllocator;
extern template class NorvoDefaultAllocator<LowLevelAllocator>;
