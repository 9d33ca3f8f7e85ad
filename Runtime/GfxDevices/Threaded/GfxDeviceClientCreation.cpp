#include "Runtime/GfxDevices/Threaded/GfxDeviceClientCreation.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"

GfxDevice* CreateGfxDeviceClient(int renderer, uint32_t flags, int ringSize, void* memoryBlock)
{
    // A client that encodes needs a thread to read its ring: without one (the worker-without-thread
    // bit) it forwards, or its first synchronous command would wait for ever.
    const bool threaded = (flags & kGfxCreateThreaded) != 0 && (flags & kGfxCreateWorkerWithoutThread) == 0;
    const bool remote = (flags & kGfxCreateRemote) != 0;
    if (remote && (!threaded || !memoryBlock || ringSize <= 0))
    {
        NORVO_ERROR("GfxDevice: a remote device client needs the threaded bit and a memory block for its ring");
        return nullptr;
    }
    GfxDeviceClient* client = NORVO_NEW(GfxDeviceClient, kMemGfxDevice, threaded, remote,
                                        static_cast<uint32_t>(ringSize < 0 ? 0 : ringSize), memoryBlock);
    if (remote)
    {
        client->AdoptRealDevice(nullptr);
        return client;
    }
    // The OpenGL ES 3 device reaches the current device while it is made.
    GfxDevice* previous = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    if (renderer == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    if (!client->Startup(renderer))
    {
        if (IsGfxDevice() && &GetGfxDevice() == client)
            SetGfxDevice(previous);
        NORVO_DELETE(client, kMemGfxDevice);
        return nullptr;
    }
    return client;
}
