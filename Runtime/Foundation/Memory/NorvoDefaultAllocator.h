#pragma once
// System heap with an allocation header and an ownership bitmap, so Contains is a table lookup.
// Thread-safe: counters and bitmap change under the allocator's recursive mutex.
#include "Runtime/Foundation/Memory/AllocationBitmap.h"
#include "Runtime/Foundation/Memory/BaseAllocator.h"
#include "Runtime/Foundation/Threads/Mutex.h"

template <class LLAlloctor>
class NorvoDefaultAllocator : public BaseAllocator
{
public:
    explicit NorvoDefaultAllocator(const char* name);

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    const void* GetAllocationHeader(const void* ptr) const override { return ptr; }

    // Per allocation: the header and table share the original's 19 bytes of bookkeeping.
    enum
    {
        kBookKeepingPerAllocation = 19
    };

private:
    bool RegisterAllocation(const void* ptr);
    void UnregisterAllocation(const void* ptr);

    AllocationBitmap m_AllocationBitmap;
    Mutex m_Mutex;
};

class LowLevelAllocator;
extern template class NorvoDefaultAllocator<LowLevelAllocator>;
