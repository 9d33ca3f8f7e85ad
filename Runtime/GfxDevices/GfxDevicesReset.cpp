/*
 * Resets the graphics globals in a fixed order: the device globals go first, while the services,
 * capabilities, ids and texture map still hold their values, and those are then reset in turn.
 */
#include "Runtime/GfxDevices/GfxDevicesReset.h"

#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceIDs.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/PluginRenderCallbacks.h"

void ResetGfxDevicesGlobals()
{
    ResetGfxDeviceGlobals();
    SetGfxDeviceServices(GfxDeviceServices());
    ResetGraphicsCaps();
    ResetGfxDeviceIDs();
    ResetExtensionCache();
    GetGLTextureNameMap().Clear();
    ResetPluginRenderCallbacks();
}
