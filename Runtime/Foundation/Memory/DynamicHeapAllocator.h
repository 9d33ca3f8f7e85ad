#pragma once
// Pools of TLSF-managed regions taken from the low-level allocator, plus a list of large blocks.
// Recently successful pools move to the front; an emptied pool is released at once. With locking on,
// every operation holds the recursive mutex. The memory manager's fallback heap is the one instance.
#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Threads/Mutex.h"

template <class LLAlloctor> class DynamicHeapAllocator : public BaseAllocator
{
  public:
    // poolSize in bytes; requests (plus header) below splitLimit use the first pool list.
    DynamicHeapAllocator(size_t poolSize, size_t splitLimit, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool CheckIntegrity() override;
    void FreeBlockHistogram(int* counts, int bucketCount) override;
    void UsedBlockHistogram(int* counts, int bucketCount) override;
    size_t GetPtrSize(const void* ptr) const override;
    const void* GetAllocationHeader(const void* ptr) const override { return ptr; }

    enum
    {
        kBookKeepingPerAllocation = 19
    };

    struct PoolNode
    {
        PoolNode* prev;
        PoolNode* next;
        void* tlsfPool;
        void* memory;
        size_t size;
        int allocationCount;
        size_t allocationSize;
    };

    struct LargeAllocationNode
    {
        LargeAllocationNode* next;
        void* allocation;
        void* userPointer;
        size_t size;
    };

    // For tests and reports.
    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

  private:
    typedef PoolNode* PoolList;

    PoolList& ListFor(size_t adjustedSize) { return adjustedSize < m_SplitLimit ? m_SmallPools : m_LargePools; }
    PoolNode* FindPoolContaining(const void* raw) const;
    void MoveToFront(PoolList& list, PoolNode* node);
    void Unlink(PoolList& list, PoolNode* node);
    void PushFront(PoolList& list, PoolNode* node);
    PoolNode* CreatePool(size_t minimumSize);
    void ReleasePool(PoolNode* node);
    void* AllocateFromPool(PoolNode* node, size_t adjustedSize, size_t size, int align);
    void Lock()
    {
        if (m_UseLocking)
            m_Mutex.Lock();
    }
    void Unlock()
    {
        if (m_UseLocking)
            m_Mutex.Unlock();
    }

    size_t m_SplitLimit;
    PoolList m_SmallPools;
    PoolList m_LargePools;
    Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocationNode* m_FirstLargeAllocation;
};

class LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
