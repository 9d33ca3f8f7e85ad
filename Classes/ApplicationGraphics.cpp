#include "Classes/ApplicationGraphics.h"

#include <thread>
#include <unistd.h>

#include "Runtime/GfxDevices/GfxDeviceServices.h"

namespace
{
int ProcessorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count ? (int)count : 1;
}

// 0 when the system does not say.
int PhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return (int)((unsigned long long)pages * (unsigned long long)pageSize / (1024ull * 1024ull));
}
} // namespace

void InstallApplicationGraphics()
{
    GfxDeviceServices services = GetGfxDeviceServices();
    services.processorCount = &ProcessorCount;
    services.physicalMemoryMB = &PhysicalMemoryMB;
    SetGfxDeviceServices(services);
}
