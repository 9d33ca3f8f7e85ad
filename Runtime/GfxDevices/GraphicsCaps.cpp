/*
 * Holds the single capability record: construction gives it conservative defaults, and
 * ComputeDerivedCaps works out deferred lighting from the other fields, so it must run after those
 * are filled in.
 */
#include "Runtime/GfxDevices/GraphicsCaps.h"

#include <cstring>

#include "Runtime/GfxDevices/GfxDeviceServices.h"

// The memset spans vendorID through hasSparseTextures in declaration order. Members in that range
// must be plain data, and non-zero defaults must be assigned after it.
GraphicsCaps::GraphicsCaps()
{
    // Zero the plain part first so every unnamed field has its construction value.
    std::memset(&vendorID, 0, (size_t)((const char*)(&hasSparseTextures + 1) - (const char*)&vendorID));
    shaderCaps = 20;
    videoMemoryMB = 16.0f;
    maxLights = 8;
    maxAnisoLevel = 1;
    maxTexUnits = 8;
    maxTexCoords = 1;
    maxTexImageUnits = 1;
    maxTextureSize = 256;
    maxCubeMapSize = 64;
    maxRenderTextureSize = 128;
    maxMRTs = 1;
    hasFixedFunction = 1;
    for (int i = 0; i <= 14; ++i)
        supportsTextureFormat[i] = 1;
    supportsRenderTextureFormat[7] = 1;
    supportsRenderTextureFormat[9] = 1;
    furtherFlag2 = 1;
    furtherFlag4 = 1;
    furtherFlag6 = 1;
    hasGrabPass = 1;
}

void GraphicsCaps::ComputeDerivedCaps()
{
    const GfxDeviceServices& services = GetGfxDeviceServices();
    // 0 means the amount could not be determined, which does not rule deferred lighting out.
    const int memoryMB = services.physicalMemoryMB ? services.physicalMemoryMB() : 0;
    // All conditions must hold. With the others met, 449 MB fails and 450 passes; a missing memory
    // callback counts as 0 and passes.
    hasDeferredLighting = shaderCaps >= 30 && hasRenderToTexture && supportsRenderTextureFormat[kRTFormatDepth] &&
                          hasStencilInDepthTexture && hasTwoSidedStencil && (memoryMB == 0 || memoryMB >= 450);
}

std::string GraphicsCaps::CheckGPUSupported() const
{
    return std::string();
}

namespace
{
GraphicsCaps& CapsRecord()
{
    static GraphicsCaps caps;
    return caps;
}
} // namespace

GraphicsCaps& GetGraphicsCaps()
{
    return CapsRecord();
}

void ResetGraphicsCaps()
{
    // Assigns over the existing object, so references from GetGraphicsCaps stay valid and see the
    // defaults.
    CapsRecord() = GraphicsCaps();
}
