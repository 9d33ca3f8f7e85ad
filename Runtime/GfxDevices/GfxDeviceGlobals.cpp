/*
 * Holds the current device, an optional real device behind it, the render thread's id and the
 * threading mode. The device pointers are stored with release and loaded with acquire, so a thread
 * that sees a pointer also sees the device as constructed. The thread id and mode are plain
 * variables without that guarantee.
 */
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/GfxDevices/GfxDevice.h"

#include <atomic>

namespace
{
// Atomic: threads other than the main and render threads look the device up too (the Metal
// completion thread reports finished frames to it).
std::atomic<GfxDevice*> gCurrentDevice{nullptr};
std::atomic<GfxDevice*> gRealDevice{nullptr};
pthread_t gRenderThread = pthread_t();
int gThreadingMode = kGfxThreadingModeDirect;
} // namespace

GfxDevice& GetGfxDevice()
{
    return *gCurrentDevice.load(std::memory_order_acquire);
}

void SetGfxDevice(GfxDevice* device)
{
    gCurrentDevice.store(device, std::memory_order_release);
}

bool IsGfxDevice()
{
    return gCurrentDevice.load(std::memory_order_acquire) != nullptr;
}

GfxDevice& GetRealGfxDevice()
{
    GfxDevice* real = gRealDevice.load(std::memory_order_acquire);
    // Without a client no separate real device need be set, so callers get the current one.
    return real ? *real : *gCurrentDevice.load(std::memory_order_acquire);
}

void SetRealGfxDevice(GfxDevice* device)
{
    gRealDevice.store(device, std::memory_order_release);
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
    GfxDevice* real = gRealDevice.load(std::memory_order_acquire);
    if (!real)
        return;
    // The pointer is cleared after the delete, so lookups made while the device is being destroyed
    // still find it.
    NORVO_DELETE(real, kMemGfxDevice);
    gRealDevice.store(nullptr, std::memory_order_release);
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
    GfxDevice* current = gCurrentDevice.load(std::memory_order_acquire);
    // If both pointers name the same device, it is left for DestroyRealGfxDevice, which avoids
    // deleting it twice.
    if (current && current != gRealDevice.load(std::memory_order_acquire))
        NORVO_DELETE(current, kMemGfxDevice);
    gCurrentDevice.store(nullptr, std::memory_order_release);
    DestroyRealGfxDevice();
    gRenderThread = pthread_t();
    gThreadingMode = kGfxThreadingModeDirect;
}
