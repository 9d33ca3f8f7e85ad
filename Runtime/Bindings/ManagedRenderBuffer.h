#pragma once
// The managed RenderBuffer as it crosses: the render texture's instance id (0: the screen), then its
// device surface.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

struct ManagedRenderBuffer
{
    int renderTextureInstanceID;
    RenderSurfaceHandle surface;
};
