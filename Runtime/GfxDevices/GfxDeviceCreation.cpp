/*
 * Turns the shell's rendering-API choice into a device and makes it the process's current one.
 * InitializeGfxDevice reads the services, builds the creation flags and calls
 * CreateClientOrRealGfxDevice, which either runs a real-device constructor through
 * CreateRealGfxDevice or has the client slot build a client. The service table must be filled
 * first: with an empty one the choice is 0, no renderer matches and the result is null. Failure
 * travels back as a null device.
 */
#include "Runtime/GfxDevices/GfxDeviceCreation.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

int GetRendererForAPIChoice(int apiChoice)
{
    switch (apiChoice)
    {
    case 2:
        return kGfxRendererOpenGLES20;
    case 3:
        return kGfxRendererOpenGLES30;
    case 4:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNone;
    }
}

bool InitializeGfxDevice()
{
    const GfxDeviceServices& services = GetGfxDeviceServices();
    const int processors = services.processorCount ? services.processorCount() : 1;
    // A missing processor count is taken as 1, which rules out a worker thread.
    const bool threaded = processors > 1 && IsInteractiveMode();
    const int renderer = GetRendererForAPIChoice(services.renderingAPIChoice ? services.renderingAPIChoice() : 0);
    // The player's own start-up asks for the real device itself; only the option that runs it
    // through the client leaves the direct bit out.
    const bool throughClient = services.runsThroughClient && services.runsThroughClient();
    const uint32_t flags = (threaded ? kGfxCreateThreaded : 0u) | (throughClient ? 0u : kGfxCreateDirect);
    GfxDevice* device = CreateClientOrRealGfxDevice(renderer, flags, 0, nullptr);
    // Stored even when null, so IsGfxDevice reports a failed creation correctly.
    SetGfxDevice(device);
    GetGraphicsCaps().ComputeDerivedCaps();
    return device != nullptr;
}

GfxDevice* CreateClientOrRealGfxDevice(int renderer, uint32_t flags, int ringSize, void* memoryBlock)
{
    if (flags & kGfxCreateDirect)
        return CreateRealGfxDevice(renderer, (flags & kGfxCreatePassThrough) != 0);
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    ConsolePrintfDebug("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    GfxDevice* (*createClient)(int, uint32_t, int, void*) = GetGfxDeviceServices().createClient;
    if (!createClient)
    {
        NORVO_ERROR(Format("GfxDevice: this build has no device client (renderer %d, flags %u)", renderer, flags));
        return nullptr;
    }
    // Set before the client is made, so code that runs during its creation already sees the new
    // mode. A failed start puts it back to direct.
    SetGfxThreadingMode(threaded ? kGfxThreadingModeThreaded : kGfxThreadingModeNonThreaded);
    GfxDevice* client = createClient(renderer, flags, ringSize, memoryBlock);
    if (!client)
        SetGfxThreadingMode(kGfxThreadingModeDirect);
    return client;
}

GfxThreadableDevice* CreateRealGfxDevice(int renderer, bool)
{
    const GfxDeviceServices& services = GetGfxDeviceServices();
    GfxThreadableDevice* (*create)() = nullptr;
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        create = services.createGLES20;
        break;
    case kGfxRendererOpenGLES30:
        create = services.createGLES30;
        break;
    case kGfxRendererMetal:
        create = services.createMetal;
        break;
    default:
        return nullptr;
    }
    // An empty slot gives the same null result as an unknown renderer.
    return create ? create() : nullptr;
}
