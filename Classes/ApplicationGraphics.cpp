#include "Classes/ApplicationGraphics.h"

#include <GLES2/gl2.h>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClientCreation.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"

namespace
{
bool s_ThroughClient = false;

bool RunsThroughClient()
{
    return s_ThroughClient;
}

// Meshes make their buffers on the current device; without one they draw nothing.
VBO* CreateMeshVBO()
{
    return IsGfxDevice() ? GetGfxDevice().CreateVBO() : nullptr;
}

void DeleteMeshVBO(VBO* vbo)
{
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(vbo);
}

void WaitOnMeshFence(uint32_t fence)
{
    if (IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(fence);
}

// The current context's extension list; null while no context is current.
const char* CurrentContextExtensions()
{
    return LaunchGLContext::CurrentHandle() ? reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)) : nullptr;
}

bool HasGfxDevice()
{
    return IsGfxDevice();
}

// Linear colour space needs sRGB reads and writes on the device; without a device the player asks again
// once there is one.
bool SupportsLinearRendering()
{
    return IsGfxDevice() && GetGraphicsCaps().hasSRGBReadWrite;
}
} // namespace

void InstallApplicationGraphics()
{
    GfxDeviceServices services = GetGfxDeviceServices();
    services.processorCount = &GetProcessorCount;
    services.physicalMemoryMB = &GetPhysicalMemoryMB;
    services.renderingAPIChoice = &NorvoSelectedRenderingAPI;
    services.createGLES20 = &CreateGLES20Device;
    // The shell tries OpenGL ES 3 before 2 and takes it wherever a 3.0 context can be made.
    services.createGLES30 = &CreateGLES30Device;
    services.createClient = &CreateGfxDeviceClient;
    services.runsThroughClient = &RunsThroughClient;
    // Tried first; on Linux it finds no Metal device and fails.
    services.createMetal = &CreateGfxDeviceMetal;
    services.extensionString = &CurrentContextExtensions;
    SetGfxDeviceServices(services);

    MeshDeviceServices meshes;
    meshes.createVBO = &CreateMeshVBO;
    meshes.deleteVBO = &DeleteMeshVBO;
    meshes.waitOnCPUFence = &WaitOnMeshFence;
    SetMeshDeviceServices(meshes);

    PlayerSettingsHooks settings = GetPlayerSettingsHooks();
    settings.hasGfxDevice = &HasGfxDevice;
    settings.supportsLinearRendering = &SupportsLinearRendering;
    SetPlayerSettingsHooks(settings);
}

void SetGfxDeviceThroughClient(bool throughClient)
{
    s_ThroughClient = throughClient;
}

void ResetApplicationGraphics()
{
    s_ThroughClient = false;
}
