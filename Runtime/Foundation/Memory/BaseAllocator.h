#pragma once
// Interface and shared counters of every allocator. Counters are written under the allocator's own
// lock (or by the owning thread for per-thread stacks) and may be read from any thread for reports.
#include <atomic>
#include <cstddef>

class BaseAllocator
{
  public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() {}
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // Allocators made on the heap live in NewDelete memory.
    static void* operator new(size_t size);
    static void* operator new(size_t, void* where) { return where; }
    static void operator delete(void* ptr);
    static void operator delete(void*, void*) {}

    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* ptr, size_t size, int align);
    virtual void Deallocate(void* ptr) = 0;
    virtual bool Contains(const void* ptr) = 0;
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool CheckPointer(const void*) { return true; }

    virtual size_t GetAllocatedMemorySize() const { return Load(m_TotalRequestedBytes); }
    virtual size_t GetAllocatorSizeTotalUsed() const
    {
        return Load(m_TotalRequestedBytes) + Load(m_BookKeepingMemoryUsage);
    }
    virtual size_t GetReservedSizeTotal() const { return Load(m_TotalReservedBytes); }
    virtual size_t GetPeakAllocatedSize() const { return Load(m_PeakRequestedBytes); }
    virtual int GetNumberOfAllocations() const { return m_NumAllocations.load(std::memory_order_relaxed); }
    virtual size_t GetBookKeepingMemory() const { return Load(m_BookKeepingMemoryUsage); }

    virtual void FreeBlockHistogram(int* counts, int bucketCount);
    virtual void UsedBlockHistogram(int* counts, int bucketCount);

    // The size the caller asked for.
    virtual size_t GetPtrSize(const void*) const { return 0; }
    // Non-null when the allocator keeps a header word in front of its blocks.
    virtual const void* GetAllocationHeader(const void*) const { return nullptr; }
    virtual const char* GetName() const { return m_Name; }
    int GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

    virtual void ThreadInitialize(BaseAllocator*) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool) {}

  protected:
    static size_t Load(const std::atomic<size_t>& value) { return value.load(std::memory_order_relaxed); }
    static void Add(std::atomic<size_t>& value, size_t delta)
    {
        value.store(value.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }
    static void Sub(std::atomic<size_t>& value, size_t delta)
    {
        value.store(value.load(std::memory_order_relaxed) - delta, std::memory_order_relaxed);
    }

    // Callers hold the allocator's lock (or own the per-thread allocator).
    void RegisterAllocationData(size_t requestedSize, size_t overhead)
    {
        CountAllocationData(requestedSize, overhead);
        RaisePeak(Load(m_TotalRequestedBytes));
    }
    // The same without the peak, for allocators whose total is more than their own counter.
    void CountAllocationData(size_t requestedSize, size_t overhead)
    {
        Add(m_TotalRequestedBytes, requestedSize);
        Add(m_BookKeepingMemoryUsage, overhead);
        m_NumAllocations.store(m_NumAllocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void RaisePeak(size_t requested)
    {
        if (requested > Load(m_PeakRequestedBytes))
            m_PeakRequestedBytes.store(requested, std::memory_order_relaxed);
    }
    void RegisterDeallocationData(size_t requestedSize, size_t overhead)
    {
        Sub(m_TotalRequestedBytes, requestedSize);
        Sub(m_BookKeepingMemoryUsage, overhead);
        m_NumAllocations.store(m_NumAllocations.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    const char* m_Name;
    int m_AllocatorIdentifier;
    std::atomic<size_t> m_TotalRequestedBytes;
    std::atomic<size_t> m_TotalReservedBytes;
    std::atomic<size_t> m_BookKeepingMemoryUsage;
    std::atomic<size_t> m_PeakRequestedBytes;
    std::atomic<int> m_NumAllocations;
};
