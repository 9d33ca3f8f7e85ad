#pragma once
// Counts every call into the engine's allocation functions on the calling thread (every kinemo
// allocator reaches the heap through them), so a test can check that an operation allocates nothing.
// The suite links with those entry points wrapped (Tests/CMakeLists.txt).
#include <cstdint>

uint64_t ThreadAllocationCount();

class AllocationScope
{
  public:
    AllocationScope() : m_Start(ThreadAllocationCount()) {}
    uint64_t Count() const { return ThreadAllocationCount() - m_Start; }

  private:
    uint64_t m_Start;
};
