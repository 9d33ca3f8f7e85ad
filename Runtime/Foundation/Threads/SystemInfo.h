#pragma once
// What the machine offers: processors online (at least 1) and physical memory in megabytes (0 when the
// system does not say). The memory is worked out once and kept; any thread.
#include <cstdint>

int GetProcessorCount();
// The processors the calling thread may run on (its affinity mask, which new threads inherit), at
// least 1: fewer than the machine's in a container or under `taskset`. Work is sized from this, so
// that no more threads compete for the cores than there are.
int GetUsableProcessorCount();
int GetPhysicalMemoryMB();

// The answers the memory size is made from: the physical-memory query, and when that fails the
// virtual-memory statistics (free, active, inactive and wired pages).
struct PhysicalMemoryQuery
{
    bool physicalMemoryRead = false;
    uint64_t physicalMemoryBytes = 0;
    bool statisticsRead = false;
    uint64_t freePages = 0;
    uint64_t activePages = 0;
    uint64_t inactivePages = 0;
    uint64_t wiredPages = 0;
    uint64_t pageSize = 0;
};

// Megabytes, rounded down; 0 when neither answer was read.
int PhysicalMemoryMBFrom(const PhysicalMemoryQuery& query);
