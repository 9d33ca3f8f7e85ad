#include "Runtime/Foundation/Threads/SystemInfo.h"

#include <unistd.h>

int GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? (int)count : 1;
}

int GetPhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return (int)((unsigned long long)pages * (unsigned long long)pageSize / (1024ull * 1024ull));
}
