/*
 * Serves a request from a TLSF pool, or from a low-level block of its own when no pool takes it.
 * Allocate puts a header in front of the user pointer; Deallocate and Reallocate read the size and
 * block start back from it and compare that start with the pools' address ranges to tell pooled
 * from large. Each pool list is a ring reached through its head, null when empty. The helpers that
 * change the rings run with the caller's lock held.
 */
#pragma once
// Template body of DynamicHeapAllocator; included by its .cpp (and by tests that instantiate it over
// a fake low-level allocator).
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/AllocationHeader.h"
#include "Runtime/Foundation/Memory/DynamicHeapAllocator.h"
#include "Runtime/Foundation/Memory/Tlsf.h"
#include "Runtime/Foundation/Threads/MainThread.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Under AddressSanitizer a pool's region is one block of the low-level allocator, which the sanitizer
// would take as the caller's from end to end: a write past one block into the next, or into a freed one,
// would go unseen. So the whole region is marked unusable when the pool is made, each block opens from
// its raw start to the requested size when handed out and closes again when freed. The pool's own code
// (Tlsf.cpp) is built without the sanitizer's checks, as it keeps its records in the closed parts.
namespace DynamicHeapPoisoning
{
inline void Close(const void* begin, size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(begin, size);
#else
    (void)begin, (void)size;
#endif
}

inline void Open(const void* begin, size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(begin, size);
#else
    (void)begin, (void)size;
#endif
}

#if defined(__SANITIZE_ADDRESS__)
// A pooled block grows or moves through a new block and a copy, never in place by the pool, whose copy
// would read and write the closed parts.
const bool kPoolReallocates = false;
#else
const bool kPoolReallocates = true;
#endif
} // namespace DynamicHeapPoisoning

template <class LL>
DynamicHeapAllocator<LL>::DynamicHeapAllocator(size_t poolSize, size_t splitLimit, bool useLocking, const char* name)
    : BaseAllocator(name), m_SplitLimit(splitLimit), m_SmallPools(nullptr), m_LargePools(nullptr),
      m_UseLocking(useLocking), m_PoolSize(poolSize), m_FirstLargeAllocation(nullptr)
{
}

template <class LL> DynamicHeapAllocator<LL>::~DynamicHeapAllocator()
{
    Mutex::AutoLock lock(m_Mutex);
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        while (*list)
        {
            PoolNode* node = *list;
            Unlink(*list, node);
            LL::Free(node->memory);
            LL::Free(node);
        }
    }
}

// Inserts before the head, which in a ring is also behind the tail. Pushing C onto A, B links B to
// C and C to A; the head becomes C and the order C, A, B.
template <class LL> void DynamicHeapAllocator<LL>::PushFront(PoolList& list, PoolNode* node)
{
    if (!list)
    {
        node->prev = node->next = node;
    }
    else
    {
        node->next = list;
        node->prev = list->prev;
        // The old tail is reached through list->prev, so its link must be set before that field is
        // overwritten.
        list->prev->next = node;
        list->prev = node;
    }
    list = node;
}

// Closes the gap and moves the head on if it was the node. The node's own links stay stale, so it
// must be pushed again or freed.
template <class LL> void DynamicHeapAllocator<LL>::Unlink(PoolList& list, PoolNode* node)
{
    if (node->next == node)
    {
        list = nullptr;
        return;
    }
    node->prev->next = node->next;
    node->next->prev = node->prev;
    if (list == node)
        list = node->next;
}

template <class LL> void DynamicHeapAllocator<LL>::MoveToFront(PoolList& list, PoolNode* node)
{
    // Taken whatever m_UseLocking says; the mutex is recursive, so a caller that already holds it
    // gets through.
    Mutex::AutoLock lock(m_Mutex);
    if (list == node)
        return;
    Unlink(list, node);
    PushFront(list, node);
}

// Returns the pool whose region holds the block start, or null, which Deallocate takes to mean a
// large allocation.
template <class LL>
typename DynamicHeapAllocator<LL>::PoolNode* DynamicHeapAllocator<LL>::FindPoolContaining(const void* raw) const
{
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node)
            continue;
        do
        {
            const char* begin = static_cast<const char*>(node->memory);
            if (raw >= begin && raw < begin + node->size)
                return node;
            node = node->next;
        } while (node != list);
    }
    return nullptr;
}

// Makes a pool larger than minimumSize, halving the size after each failed attempt. With
// m_PoolSize 1024 KiB and minimumSize 300 KiB it tries 1024 and 512, then gives up, as 256 is too
// small. On null nothing was kept; a returned node must be linked by the caller.
template <class LL>
typename DynamicHeapAllocator<LL>::PoolNode* DynamicHeapAllocator<LL>::CreatePool(size_t minimumSize)
{
    size_t attempt = m_PoolSize;
    void* memory = nullptr;
    while (attempt > minimumSize)
    {
        memory = LL::Malloc(attempt);
        if (memory)
            break;
        attempt /= 2;
    }
    if (!memory)
        return nullptr;
    PoolNode* node = static_cast<PoolNode*>(LL::Malloc(sizeof(PoolNode)));
    void* pool = node ? tlsf_create_with_pool(memory, attempt) : nullptr;
    if (!pool)
    {
        LL::Free(node);
        LL::Free(memory);
        return nullptr;
    }
    node->prev = node->next = nullptr;
    node->tlsfPool = pool;
    node->memory = memory;
    node->size = attempt;
    node->allocationCount = 0;
    node->allocationSize = 0;
    Add(m_TotalReservedBytes, attempt);
    DynamicHeapPoisoning::Close(memory, attempt);
    return node;
}

// The node does not record its list, so the small ring is searched and the large one assumed
// otherwise. Unlink needs the right head because it may change it. The node is gone afterwards.
template <class LL> void DynamicHeapAllocator<LL>::ReleasePool(PoolNode* node)
{
    bool inSmall = false;
    if (PoolNode* n = m_SmallPools)
    {
        do
        {
            inSmall = n == node;
            n = n->next;
        } while (!inSmall && n != m_SmallPools);
    }
    Unlink(inSmall ? m_SmallPools : m_LargePools, node);
    LL::Free(node->memory);
    Sub(m_TotalReservedBytes, node->size);
    LL::Free(node);
}

// Returns null with the counters unchanged when the pool has no room. allocationSize sums
// requested sizes, without header and rounding.
template <class LL>
void* DynamicHeapAllocator<LL>::AllocateFromPool(PoolNode* node, size_t adjustedSize, size_t size, int align)
{
    void* raw = tlsf_malloc(node->tlsfPool, adjustedSize);
    if (!raw)
        return nullptr;
    node->allocationCount++;
    node->allocationSize += size;
    // The whole block is opened first because Set writes the header into it; then the rest past
    // the requested size is closed. With ptr 16 bytes into a block of 120 and size 100, the last 4
    // bytes close.
    DynamicHeapPoisoning::Open(raw, adjustedSize);
    char* ptr = static_cast<char*>(AllocationHeader::Set(raw, size, align));
    DynamicHeapPoisoning::Close(ptr + size, static_cast<char*>(raw) + adjustedSize - (ptr + size));
    return ptr;
}

// Tries the front pool, then the others from the tail, then a new pool, and last a large block.
// Returns null for a size above the header's limit or when memory runs out.
template <class LL> void* DynamicHeapAllocator<LL>::Allocate(size_t size, int align)
{
    if (size > AllocationHeader::kMaxSize)
        return nullptr;
    size_t adjusted = AllocationHeader::GetRequiredSize(size, align);
    if (adjusted > 32)
    {
        // Rounds up in steps of 1/32 of the highest power of two in the size. For 1000 the highest
        // bit is 9, so the step is 1 << 4 = 16 and the result 1008. The test above keeps the shift
        // from going negative.
        size_t granularity = (size_t)1 << ((63 - __builtin_clzll((unsigned long long)adjusted)) - 5);
        adjusted = (adjusted + granularity - 1) & ~(granularity - 1);
    }

    Lock();
    PoolList& list = ListFor(adjusted);
    void* ptr = nullptr;
    if (list)
        ptr = AllocateFromPool(list, adjusted, size, align);
    // From a quarter of m_PoolSize up, only the front pool is tried. With pools of 1024 KiB, a 300
    // KiB request it cannot hold goes straight to the large list.
    if (!ptr && size < m_PoolSize / 4)
    {
        if (list)
        {
            for (PoolNode* node = list->prev; node != list; node = node->prev)
            {
                ptr = AllocateFromPool(node, adjusted, size, align);
                if (ptr)
                {
                    // This changes list, which the loop condition compares with, so the loop must
                    // end right after it.
                    MoveToFront(list, node);
                    break;
                }
            }
        }
        if (!ptr && m_PoolSize > 2 * size)
        {
            PoolNode* node = CreatePool(2 * size);
            if (node)
            {
                PushFront(list, node);
                ptr = AllocateFromPool(node, adjusted, size, align);
            }
        }
    }
    if (!ptr)
    {
        LargeAllocationNode* node = static_cast<LargeAllocationNode*>(LL::Malloc(sizeof(LargeAllocationNode)));
        void* raw = node ? LL::Malloc(adjusted) : nullptr;
        if (!raw)
        {
            LL::Free(node);
            Unlock();
            ConsolePrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
            return nullptr;
        }
        node->next = m_FirstLargeAllocation;
        node->allocation = raw;
        node->size = size;
        m_FirstLargeAllocation = node;
        // Counts the requested size, not the adjusted one; Deallocate subtracts the same
        // node->size.
        Add(m_TotalReservedBytes, size);
        ptr = AllocationHeader::Set(raw, size, align);
        node->userPointer = ptr;
        DynamicHeapPoisoning::Close(static_cast<char*>(ptr) + size,
                                    static_cast<char*>(raw) + adjusted - (static_cast<char*>(ptr) + size));
    }
    RegisterAllocationData(size, kBookKeepingPerAllocation);
    Unlock();
    return ptr;
}

template <class LL> void DynamicHeapAllocator<LL>::Deallocate(void* ptr)
{
    if (!ptr)
        return;
    Lock();
    // Both values come from the block's header, so they are read before the block is closed or
    // freed.
    size_t size = AllocationHeader::GetRequestedSize(ptr);
    void* raw = AllocationHeader::GetRawPointer(ptr);
    if (PoolNode* node = FindPoolContaining(raw))
    {
        RegisterDeallocationData(size, kBookKeepingPerAllocation);
        node->allocationCount--;
        node->allocationSize -= size;
        DynamicHeapPoisoning::Close(raw, static_cast<char*>(ptr) + size - static_cast<char*>(raw));
        tlsf_free(node->tlsfPool, raw);
        if (node->allocationCount == 0)
            ReleasePool(node);
        Unlock();
        return;
    }
    LargeAllocationNode** link = &m_FirstLargeAllocation;
    while (*link && (*link)->allocation != raw)
        link = &(*link)->next;
    if (!*link)
    {
        Unlock();
        NORVO_ERROR("Could not find reallocpointer in LargeAllocationlist");
        return;
    }
    LargeAllocationNode* node = *link;
    RegisterDeallocationData(size, kBookKeepingPerAllocation);
    *link = node->next;
    Sub(m_TotalReservedBytes, node->size);
    LL::Free(node->allocation);
    LL::Free(node);
    Unlock();
}

// Lets the pool resize a pooled block, and otherwise allocates, copies and frees. If no memory is
// found it returns null and the old block stays valid.
template <class LL> void* DynamicHeapAllocator<LL>::Reallocate(void* ptr, size_t size, int align)
{
    if (!ptr)
        return Allocate(size, align);
    if (size > AllocationHeader::kMaxSize)
        return nullptr;
    Lock();
    size_t oldSize = AllocationHeader::GetRequestedSize(ptr);
    size_t oldPadding = AllocationHeader::GetPaddingOf(ptr);
    void* raw = AllocationHeader::GetRawPointer(ptr);
    PoolNode* node = DynamicHeapPoisoning::kPoolReallocates ? FindPoolContaining(raw) : nullptr;
    if (node)
    {
        // The old size is booked out before the attempt and back in if it fails. allocationCount
        // does not change, as the block remains one block.
        RegisterDeallocationData(oldSize, kBookKeepingPerAllocation);
        node->allocationSize -= oldSize;
        char* moved =
            static_cast<char*>(tlsf_realloc(node->tlsfPool, raw, AllocationHeader::GetRequiredSize(size, align)));
        if (moved)
        {
            size_t padding = AllocationHeader::GetPadding(moved, align);
            // tlsf_realloc keeps bytes at their offset from the block start, but a new address or
            // alignment may need other padding. User data starts 4 bytes past the padding: going
            // from 12 to 28 moves it from offset 16 to 32. The ranges may overlap, hence memmove,
            // and Set comes after, as its header could land on data not yet moved.
            if (padding != oldPadding)
                memmove(moved + padding + 4, moved + oldPadding + 4, oldSize < size ? oldSize : size);
            void* result = AllocationHeader::Set(moved, size, align);
            node->allocationSize += size;
            RegisterAllocationData(size, kBookKeepingPerAllocation);
            Unlock();
            return result;
        }
        node->allocationSize += oldSize;
        RegisterAllocationData(oldSize, kBookKeepingPerAllocation);
    }
    Unlock();
    void* result = Allocate(size, align);
    if (result)
    {
        memcpy(result, ptr, oldSize < size ? oldSize : size);
        Deallocate(ptr);
    }
    return result;
}

// True for any address inside a pool's region, even in free space, but for a large block only for
// its exact user pointer. Off the main thread it locks even with locking off.
template <class LL> bool DynamicHeapAllocator<LL>::Contains(const void* ptr)
{
    bool lock = m_UseLocking || !IsMainThread();
    if (lock)
        m_Mutex.Lock();
    bool found = false;
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node || found)
            continue;
        do
        {
            const char* begin = static_cast<const char*>(node->memory);
            if (ptr >= begin && ptr < begin + node->size)
                found = true;
            node = node->next;
        } while (!found && node != list);
    }
    for (LargeAllocationNode* node = m_FirstLargeAllocation; node && !found; node = node->next)
        found = node->userPointer == ptr;
    if (lock)
        m_Mutex.Unlock();
    return found;
}

// Reads the header without a lock or a lookup, so ptr must be a live block of this allocator.
template <class LL> size_t DynamicHeapAllocator<LL>::GetPtrSize(const void* ptr) const
{
    return AllocationHeader::GetRequestedSize(ptr);
}

namespace DynamicHeapDetail
{
struct Histogram
{
    int* counts;
    int bucketCount;
    bool used;
};

// Buckets are powers of two: 100 lands in bucket 6, which covers 64 to 127, and sizes past the
// range go to the last bucket. Size 0 is skipped because __builtin_clzll is undefined for it.
// bucketCount must be at least 1.
inline void CountBlock(void*, size_t size, bool used, void* user)
{
    Histogram* histogram = static_cast<Histogram*>(user);
    if (used != histogram->used || size == 0)
        return;
    int bucket = 63 - __builtin_clzll((unsigned long long)size);
    if (bucket > histogram->bucketCount - 1)
        bucket = histogram->bucketCount - 1;
    histogram->counts[bucket]++;
}

inline void IgnoreBlock(void*, size_t, bool, void*) {}
} // namespace DynamicHeapDetail

// Clears counts, then sums over the pools of both lists; large allocations are left out.
template <class LL> void DynamicHeapAllocator<LL>::FreeBlockHistogram(int* counts, int bucketCount)
{
    Mutex::AutoLock lock(m_Mutex);
    memset(counts, 0, sizeof(int) * bucketCount);
    DynamicHeapDetail::Histogram histogram = {counts, bucketCount, false};
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node)
            continue;
        do
        {
            tlsf_walk_pool(node->tlsfPool, &DynamicHeapDetail::CountBlock, &histogram);
            node = node->next;
        } while (node != list);
    }
}

// Adds to what counts already holds, so the caller sets the starting values.
template <class LL> void DynamicHeapAllocator<LL>::UsedBlockHistogram(int* counts, int bucketCount)
{
    Mutex::AutoLock lock(m_Mutex);
    DynamicHeapDetail::Histogram histogram = {counts, bucketCount, true};
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node)
            continue;
        do
        {
            tlsf_walk_pool(node->tlsfPool, &DynamicHeapDetail::CountBlock, &histogram);
            node = node->next;
        } while (node != list);
    }
}

template <class LL> bool DynamicHeapAllocator<LL>::CheckIntegrity()
{
    Mutex::AutoLock lock(m_Mutex);
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node)
            continue;
        do
        {
            tlsf_check(node->tlsfPool);
            tlsf_walk_pool(node->tlsfPool, &DynamicHeapDetail::IgnoreBlock, nullptr);
            node = node->next;
        } while (node != list);
    }
    return true;
}

// Takes no lock, so no other thread may change the rings during the walk.
template <class LL> int DynamicHeapAllocator<LL>::GetPoolCount() const
{
    int count = 0;
    for (PoolNode* list : {m_SmallPools, m_LargePools})
    {
        PoolNode* node = list;
        if (!node)
            continue;
        do
        {
            ++count;
            node = node->next;
        } while (node != list);
    }
    return count;
}

template <class LL> int DynamicHeapAllocator<LL>::GetLargeAllocationCount() const
{
    int count = 0;
    for (LargeAllocationNode* node = m_FirstLargeAllocation; node; node = node->next)
        ++count;
    return count;
}
