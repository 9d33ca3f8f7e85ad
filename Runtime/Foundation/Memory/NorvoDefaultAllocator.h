#pragma once
// System heap with an allocation header and an ownership bitmap, so Contains is a table lookup.
// Thread-safe: counters and bitmap change under the allocator's spin lock, taken once per operation
// for a few dozen instructions. The hot paths are defined here so the memory manager can call them without a detour.
#include "Runtime/Foundation/Memory/AllocationBitmap.h"
#include "Runtime/Foundation/Memory/AllocationHeader.h"
#include "Runtime/Foundation/Memory/AllocatorLock.h"
#include "Runtime/Foundation/Memory/AllocatorSpinLock.h"
#include "Runtime/Foundation/Memory/BaseAllocator.h"

template <class LLAlloctor> class NorvoDefaultAllocator final : public BaseAllocator
{
  public:
    explicit NorvoDefaultAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int align) override
    {
        if (size > AllocationHeader::kMaxSize)
            return nullptr;
        void* raw = LLAlloctor::Malloc(AllocationHeader::GetRequiredSize(size, align));
        if (!raw)
            return nullptr;
        void* ptr = AllocationHeader::Set(raw, size, align);
        if (!RegisterAllocation(ptr))
        {
            LLAlloctor::Free(raw);
            return nullptr;
        }
        return ptr;
    }
    void* Reallocate(void* ptr, size_t size, int align) override;
    // The pointer must be this allocator's (see TryDeallocate).
    void Deallocate(void* ptr) override
    {
        if (!ptr)
            return;
        void* raw = AllocationHeader::GetRawPointer(ptr);
        UnregisterAllocation(ptr);
        LLAlloctor::Free(raw);
    }
    // Frees the pointer when this allocator owns it; false (nothing done) otherwise. The ownership
    // test and the release are one locked step.
    bool TryDeallocate(void* ptr)
    {
        {
            AllocatorLock lock(m_Lock);
            size_t tableBefore = m_AllocationBitmap.GetTableBytes();
            if (!m_AllocationBitmap.Clear(ptr))
                return false;
            CountDeallocation(ptr, tableBefore);
        }
        LLAlloctor::Free(AllocationHeader::GetRawPointer(ptr));
        return true;
    }
    bool Contains(const void* ptr) override
    {
        AllocatorLock lock(m_Lock);
        return m_AllocationBitmap.Test(ptr);
    }
    size_t GetPtrSize(const void* ptr) const override { return AllocationHeader::GetRequestedSize(ptr); }
    const void* GetAllocationHeader(const void* ptr) const override { return ptr; }

    // Per allocation: the header and table share the original's 19 bytes of bookkeeping.
    enum
    {
        kBookKeepingPerAllocation = 19
    };

  private:
    bool RegisterAllocation(const void* ptr)
    {
        AllocatorLock lock(m_Lock);
        size_t tableBefore = m_AllocationBitmap.GetTableBytes();
        bool recorded = m_AllocationBitmap.Set(ptr);
        Add(m_BookKeepingMemoryUsage, m_AllocationBitmap.GetTableBytes() - tableBefore);
        if (!recorded)
            return false;
        size_t size = AllocationHeader::GetRequestedSize(ptr);
        RegisterAllocationData(size, kBookKeepingPerAllocation);
        Add(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
        return true;
    }
    void UnregisterAllocation(const void* ptr)
    {
        AllocatorLock lock(m_Lock);
        size_t tableBefore = m_AllocationBitmap.GetTableBytes();
        m_AllocationBitmap.Clear(ptr);
        CountDeallocation(ptr, tableBefore);
    }
    // Under the lock, after the pointer's bit was cleared.
    void CountDeallocation(const void* ptr, size_t tableBefore)
    {
        size_t size = AllocationHeader::GetRequestedSize(ptr);
        RegisterDeallocationData(size, kBookKeepingPerAllocation);
        Sub(m_TotalReservedBytes, size + kBookKeepingPerAllocation);
        Sub(m_BookKeepingMemoryUsage, tableBefore - m_AllocationBitmap.GetTableBytes());
    }

    AllocationBitmap m_AllocationBitmap;
    AllocatorSpinLock m_Lock;
};

class LowLevelAllocator;
extern template class NorvoDefaultAllocator<LowLevelAllocator>;
