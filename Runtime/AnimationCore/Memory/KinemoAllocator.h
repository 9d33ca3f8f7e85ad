#pragma once
// The engine's labelled heap behind the allocator interface: each Allocate is one labelled allocation
// (options 0, so an exhausted heap is the engine's out-of-memory stop), each Deallocate one free.
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Foundation/Memory/MemoryLabels.h"

#include <atomic>
#include <cstdint>

namespace kinemo
{
namespace memory
{
class KinemoAllocator : public Allocator
{
  public:
    explicit KinemoAllocator(MemLabel label) : m_Label(label) {}

    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;

    MemLabel GetLabel() const { return m_Label; }
    // Blocks handed out over the allocator's life, freed or not.
    uint32_t GetAllocationCount() const { return m_AllocationCount.load(std::memory_order_relaxed); }

  private:
    MemLabel m_Label;
    std::atomic<uint32_t> m_AllocationCount{0};
};
} // namespace memory
} // namespace kinemo
