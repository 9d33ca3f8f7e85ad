#include "Classes/ApplicationGraphics.h"

#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"

void InstallApplicationGraphics()
{
    GfxDeviceServices services = GetGfxDeviceServices();
    services.processorCount = &GetProcessorCount;
    services.physicalMemoryMB = &GetPhysicalMemoryMB;
    SetGfxDeviceServices(services);
}
