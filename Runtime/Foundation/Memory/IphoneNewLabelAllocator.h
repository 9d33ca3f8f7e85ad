#pragma once
// Plain system heap for operator new/delete ("IOS new_delete"); keeps no counters. The system heap of
// this host cannot tell whether it owns an arbitrary pointer, so the blocks handed out are recorded
// in an ownership bitmap (under a spin lock) to answer Contains.
#include "Runtime/Foundation/Memory/AllocationBitmap.h"
#include "Runtime/Foundation/Memory/AllocatorSpinLock.h"
#include "Runtime/Foundation/Memory/BaseAllocator.h"

class IphoneNewLabelAllocator final : public BaseAllocator
{
  public:
    IphoneNewLabelAllocator();

    // The system heap aligns to 16; larger alignments are honoured too.
    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // Frees the pointer when this allocator handed it out; false (nothing done) otherwise.
    bool TryDeallocate(void* ptr);
    bool Contains(const void* ptr) override;
    virtual size_t GetMallocSize(const void* ptr) const;

  private:
    AllocationBitmap m_Owned;
    AllocatorSpinLock m_Lock;
};
