#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/GfxDevices/GfxDevice.h"

namespace
{
GfxDevice* gCurrentDevice = nullptr;
GfxDevice* gRealDevice = nullptr;
pthread_t gRenderThread = pthread_t();
int gThreadingMode = kGfxThreadingModeDirect;
} // namespace

GfxDevice& GetGfxDevice()
{
    return *gCurrentDevice;
}

void SetGfxDevice(GfxDevice* device)
{
    gCurrentDevice = device;
}

bool IsGfxDevice()
{
    return gCurrentDevice != nullptr;
}

GfxDevice& GetRealGfxDevice()
{
    return gRealDevice ? *gRealDevice : *gCurrentDevice;
}

void SetRealGfxDevice(GfxDevice* device)
{
    gRealDevice = device;
    RecordRenderThread();
}

void RecordRenderThread()
{
    gRenderThread = Thread::GetCurrentThreadID();
}

pthread_t GetRenderThreadID()
{
    return gRenderThread;
}

void DestroyRealGfxDevice()
{
    if (!gRealDevice)
        return;
    NORVO_DELETE(gRealDevice, kMemGfxDevice);
    gRealDevice = nullptr;
}

void SetGfxThreadingMode(int mode)
{
    gThreadingMode = mode;
}

int GetGfxThreadingMode()
{
    return gThreadingMode;
}

void ResetGfxDeviceGlobals()
{
    if (gCurrentDevice && gCurrentDevice != gRealDevice)
        NORVO_DELETE(gCurrentDevice, kMemGfxDevice);
    gCurrentDevice = nullptr;
    DestroyRealGfxDevice();
    gRenderThread = pthread_t();
    gThreadingMode = kGfxThreadingModeDirect;
}
