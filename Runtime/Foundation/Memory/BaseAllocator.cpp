/*
 * Supplies the identifier, heap placement and do-nothing defaults that concrete allocators
 * inherit.
 */
#include "Runtime/Foundation/Memory/BaseAllocator.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

static std::atomic<int> s_AllocatorIdentifierCounter(0);

// The atomic increment gives allocators made on different threads distinct identifiers, starting
// at 1.
BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorIdentifier(s_AllocatorIdentifierCounter.fetch_add(1) + 1), m_TotalRequestedBytes(0),
      m_TotalReservedBytes(0), m_BookKeepingMemoryUsage(0), m_PeakRequestedBytes(0), m_NumAllocations(0)
{
}

void* BaseAllocator::operator new(size_t size)
{
    return MallocWithLabel(size, 16, kMemNewDelete, kAllocateOptionNone, "", __LINE__);
}

void BaseAllocator::operator delete(void* ptr)
{
    FreeWithLabel(ptr, kMemNewDelete);
}

// By default nothing is resized and the old block is left untouched.
void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}
void BaseAllocator::FreeBlockHistogram(int*, int) {}
void BaseAllocator::UsedBlockHistogram(int*, int) {}
