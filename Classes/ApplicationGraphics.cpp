#include "Classes/ApplicationGraphics.h"

#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"

void InstallApplicationGraphics()
{
    GfxDeviceServices services = GetGfxDeviceServices();
    services.processorCount = &GetProcessorCount;
    services.physicalMemoryMB = &GetPhysicalMemoryMB;
    services.renderingAPIChoice = &NorvoSelectedRenderingAPI;
    SetGfxDeviceServices(services);
}
