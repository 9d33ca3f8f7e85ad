/*
 * Hands out aligned pieces of a caller's buffer by moving one position forward.
 */
#include "Runtime/AnimationCore/Memory/InPlaceAllocator.h"

#include <cstdint>

namespace kinemo
{
namespace memory
{
void* InPlaceAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    // Needs a power-of-two alignment: position 0x1003 with alignment 16 becomes 0x1010.
    uintptr_t position = (reinterpret_cast<uintptr_t>(m_Current) + alignment - 1) & ~uintptr_t(alignment - 1);
    if (reinterpret_cast<uintptr_t>(m_Start) + m_Size < position + size)
        return nullptr;
    m_Current = reinterpret_cast<char*>(position + size);
    return reinterpret_cast<void*>(position);
}
} // namespace memory
} // namespace kinemo
