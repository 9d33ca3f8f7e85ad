// Counts the heap allocations the calling thread makes through operator new while a scope is open, so a
// test can show that a per-frame path allocates nothing once it is warm. The replaced operator new of
// this test program forwards to malloc and counts only inside a scope. Thread-checking builds keep the
// checker's own operator new, which cannot be replaced: there nothing is counted (see Available).
#pragma once

#include <cstddef>

class HeapAllocationCount
{
  public:
    HeapAllocationCount();
    ~HeapAllocationCount();
    HeapAllocationCount(const HeapAllocationCount&) = delete;
    HeapAllocationCount& operator=(const HeapAllocationCount&) = delete;

    size_t Allocations() const;
    // False where operator new is not replaced and Allocations stays 0; tests skip their checks then.
    static bool Available();

  private:
    size_t m_Start;
    bool m_WasCounting;
};
