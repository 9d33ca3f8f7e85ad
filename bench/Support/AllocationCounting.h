#pragma once
// Counts every entry into the engine's allocation functions, the memory manager's Allocate and the
// C heap, for the whole process and for the calling thread alone. A benchmark gets these by linking
// through norvo_count_allocations (bench/CMakeLists.txt), which wraps the engine's entry points and
// replaces the C heap's with forwarders to glibc's own.
#include <cstdint>

struct AllocationCounts
{
    uint64_t mallocWithLabel = 0;
    uint64_t newWithLabel = 0;
    uint64_t reallocWithLabel = 0;
    // Calls from outside the manager; the label functions reach it through here as well.
    uint64_t managerAllocate = 0;
    // malloc, calloc, realloc and the aligned forms.
    uint64_t heap = 0;

    uint64_t Engine() const { return mallocWithLabel + newWithLabel + reallocWithLabel; }
};

AllocationCounts GetProcessAllocationCounts();
AllocationCounts GetThreadAllocationCounts();
// after - before, field by field.
AllocationCounts Difference(const AllocationCounts& after, const AllocationCounts& before);
