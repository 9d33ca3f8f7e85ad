#include "Runtime/GfxDevices/GfxDeviceCreation.h"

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
    const bool threaded = processors > 1 && IsInteractiveMode();
    const int renderer = GetRendererForAPIChoice(services.renderingAPIChoice ? services.renderingAPIChoice() : 0);
    // The direct bit is always set here, so the threaded bit has no effect on this platform.
    const uint32_t flags = (threaded ? kGfxCreateThreaded : 0u) | kGfxCreateDirect;
    GfxDevice* device = CreateClientOrRealGfxDevice(renderer, flags, 0, nullptr);
    SetGfxDevice(device);
    GetGraphicsCaps().ComputeDerivedCaps();
    return device != nullptr;
}

GfxDevice* CreateClientOrRealGfxDevice(int renderer, uint32_t flags, int, void*)
{
    if (flags & kGfxCreateDirect)
        return CreateRealGfxDevice(renderer, (flags & kGfxCreatePassThrough) != 0);
    NORVO_ERROR(
        Format("GfxDevice: no device client on this platform (renderer %d, flags %u); create the device directly",
               renderer, flags));
    return nullptr;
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
    return create ? create() : nullptr;
}
