#pragma once
// The GLES 2 device's colour and depth surface record. apiHandle is the GL render buffer (0 when
// the surface is a texture, whose GL name lives in the texture name map); colorFormat is the
// render-texture format of a colour surface; dimensionOrDepthFormat is 2 or 4 (cube map) for colour,
// the depth format (0 none, 1 16-bit, 2 24-bit with stencil) for depth.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

struct RenderSurfaceGLES2 : RenderSurfaceBase
{
    bool isColor = false;
    bool external = false; // owned by the shell, never destroyed by the device
    bool discardPending = false;
    bool clearPending = false;
    bool hasStencil = false; // depth storage with stencil

    // Render-texture formats 1 and 3 are depth formats: such a colour surface has no colour.
    bool HasDepthFormat() const { return isColor && (colorFormat == 1 || colorFormat == 3); }
};
