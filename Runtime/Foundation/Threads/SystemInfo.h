#pragma once
// What the machine offers: processors online (at least 1) and physical memory in megabytes (0 when the
// system does not say). The memory is worked out once and kept; any thread.
#include <cstdint>

int GetProcessorCount();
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
