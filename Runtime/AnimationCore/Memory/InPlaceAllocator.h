#pragma once
// Allocations carved in order from a buffer the caller keeps (never owned, never freed): used to refresh
// a blob copy inside a buffer that is reused from copy to copy. A request that does not fit answers null
// and leaves the position where it was, so the caller can grow its buffer and try again.
#include <cstddef>

#include "Runtime/AnimationCore/Memory/Allocator.h"

namespace kinemo
{
namespace memory
{
class InPlaceAllocator : public Allocator
{
  public:
    InPlaceAllocator(void* buffer, size_t size)
        : m_Current(static_cast<char*>(buffer)), m_Start(static_cast<char*>(buffer)), m_Size(size)
    {
    }

    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void*) override {}

    const void* GetCurrentPosition() const { return m_Current; }

  private:
    char* m_Current;
    char* m_Start;
    size_t m_Size;
};
} // namespace memory
} // namespace kinemo
