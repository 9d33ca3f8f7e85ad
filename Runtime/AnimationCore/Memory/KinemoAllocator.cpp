/*
 * Forwards requests to the labelled heap and counts them on the way.
 */
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace kinemo
{
namespace memory
{
void* KinemoAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    // Counted before the allocation; relaxed order suffices because the number guards no other
    // data.
    m_AllocationCount.fetch_add(1, std::memory_order_relaxed);
    return MallocWithLabel(size, alignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
}

void KinemoAllocator::Deallocate(void* pointer)
{
    if (pointer)
        FreeWithLabel(pointer, m_Label);
}
} // namespace memory
} // namespace kinemo
