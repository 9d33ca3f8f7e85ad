/*
 * Asks the system for processor counts and for the memory size. The size comes from the physical
 * page count and page size, or from the memory statistics when those are not available, and a
 * non-zero answer is kept for later calls. The arithmetic sits in a function of its own that makes
 * no system calls and works from a filled-in query.
 */
#include "Runtime/Foundation/Threads/SystemInfo.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <unistd.h>

namespace
{
std::atomic<int> s_PhysicalMemoryMB{0}; // 0: not worked out yet

// The page counts of /proc/meminfo, the machine's virtual-memory statistics: "Unevictable" pages are
// the ones that can never be paged out, as wired pages are.
bool ReadMemoryStatistics(PhysicalMemoryQuery& query)
{
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return false;
    unsigned long long kilobytes[4] = {0, 0, 0, 0};
    int found = 0;
    char line[256];
    // The colon is part of the match, so a line such as "Active(anon):" is not taken for
    // "Active:".
    const char* const names[4] = {"MemFree:", "Active:", "Inactive:", "Unevictable:"};
    while (std::fgets(line, sizeof(line), file))
        for (int i = 0; i < 4; ++i)
            if (std::strncmp(line, names[i], std::strlen(names[i])) == 0 &&
                std::sscanf(line + std::strlen(names[i]), "%llu", &kilobytes[i]) == 1)
                ++found;
    std::fclose(file);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Three of the four values are enough; a missing one stays 0 and adds no pages.
    if (found < 3 || pageSize <= 0)
        return false;
    query.statisticsRead = true;
    query.pageSize = (uint64_t)pageSize;
    // The file counts in units of 1024 bytes: a value of 8 with 4096-byte pages is 2 pages.
    query.freePages = kilobytes[0] * 1024 / query.pageSize;
    query.activePages = kilobytes[1] * 1024 / query.pageSize;
    query.inactivePages = kilobytes[2] * 1024 / query.pageSize;
    query.wiredPages = kilobytes[3] * 1024 / query.pageSize;
    return true;
}
} // namespace

int GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? (int)count : 1;
}

int GetUsableProcessorCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Process id 0 stands for the calling thread. If the mask cannot be read, the count of online
    // processors is used.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return GetProcessorCount();
    const int count = CPU_COUNT(&allowed);
    return count > 0 ? count : 1;
}

int PhysicalMemoryMBFrom(const PhysicalMemoryQuery& query)
{
    // 64-bit arithmetic throughout: a page total times the page size passes 4 GB on today's machines.
    if (query.physicalMemoryRead)
        return (int)(query.physicalMemoryBytes / (1024ull * 1024ull));
    // The shift by 20 divides by 1048576: 524288 pages of 4096 bytes are 2147483648 bytes, which
    // gives 2048.
    if (query.statisticsRead)
        return (
            int)(((query.freePages + query.activePages + query.inactivePages + query.wiredPages) * query.pageSize) >>
                 20);
    return 0;
}

int GetPhysicalMemoryMB()
{
    // Relaxed order is enough because the number stands alone and guards no other data. Threads
    // that arrive together may each work it out and store it. A result of 0 looks like an empty
    // cache, so the next call asks the system again.
    const int kept = s_PhysicalMemoryMB.load(std::memory_order_relaxed);
    if (kept != 0)
        return kept;
    PhysicalMemoryQuery query;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
    {
        query.physicalMemoryRead = true;
        query.physicalMemoryBytes = (uint64_t)pages * (uint64_t)pageSize;
    }
    else
        ReadMemoryStatistics(query);
    const int megabytes = PhysicalMemoryMBFrom(query);
    s_PhysicalMemoryMB.store(megabytes, std::memory_order_relaxed);
    return megabytes;
}
