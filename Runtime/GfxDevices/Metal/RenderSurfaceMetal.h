#pragma once
// A colour or depth target of the Metal device, and the shell's drawable. The device (or, for the
// back buffer, the shell) owns the record; the record keeps its textures alive.
#include <cstdint>

#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

enum MetalSurfaceFlags : uint32_t
{
    kMetalSurfaceMipMaps = 2,
    kMetalSurfaceSRGB = 4,
    kMetalSurfacePlaceholder = 64,
    kMetalSurfaceGenerateMips = 128,
};

enum MetalLoadMode : uint8_t
{
    kMetalLoadContents = 0,
    kMetalLoadNotNeeded = 2,
};

enum MetalStoreMode : uint8_t
{
    kMetalStoreContents = 0,
    kMetalStoreDiscard = 1,
};

struct RenderSurfaceMetal : RenderSurfaceBase
{
    uint8_t loadMode = kMetalLoadContents;
    uint8_t storeMode = kMetalStoreContents;
    bool isColor = false;
    bool isBackBuffer = false;   // the shell owns it; the device never destroys it
    MTLTextureRef texture;       // colour or depth
    MTLTextureRef secondTexture; // resolve texture of a multisampled colour surface, stencil of a depth one
};
