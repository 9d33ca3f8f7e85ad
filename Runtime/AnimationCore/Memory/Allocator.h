#pragma once
// The allocator family of the Kinemo core. Every blob and every evaluation record is allocated through
// one of these; the owner picks the class (labelled heap, chain of blocks, caller's buffer) and destroys
// the allocator by its concrete type (there is no virtual destructor on purpose: the slot order is two).
// An allocator belongs to one owner and is used by one thread at a time; none locks.
#include <cstdint>

namespace kinemo
{
namespace memory
{
class Allocator
{
  public:
    // alignment: a power of two, at most 16. Null when the request cannot be served.
    virtual void* Allocate(uint32_t size, uint32_t alignment) = 0;
    // A pointer Allocate returned, or null; arenas release nothing here.
    virtual void Deallocate(void* pointer) = 0;

  protected:
    ~Allocator() = default;
};
} // namespace memory
} // namespace kinemo
