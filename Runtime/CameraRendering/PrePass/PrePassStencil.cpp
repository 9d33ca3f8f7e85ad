/*
 * Works out, without touching the device, the stencil values objects write and the stencil, depth
 * and cull states lights draw with. The layer table comes first, built from all the culling masks;
 * its LayerBit then tags objects, and its ExcludedBits goes into the read mask of
 * PlanLightStencilDraws. Those bits are absent from the reference, so a pixel tagged with an
 * excluded layer fails the equality test.
 */
#include "Runtime/CameraRendering/PrePass/PrePassStencil.h"

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"

LightLayerTable::LightLayerTable()
{
    for (int8_t& index : bitIndex)
        index = -1;
}

uint32_t LightLayerTable::LayerBit(int layer) const
{
    if (layer < 0 || layer >= kLightLayerCount || bitIndex[layer] < 0)
        return 0;
    return 1u << bitIndex[layer];
}

uint32_t LightLayerTable::ExcludedBits(uint32_t cullingMask) const
{
    uint32_t bits = 0;
    for (int layer = 0; layer < kLightLayerCount; ++layer)
        if (!(cullingMask & (1u << layer)))
            bits |= LayerBit(layer);
    return bits;
}

LightLayerTable BuildLightLayerTable(const std::vector<uint32_t>& cullingMasks)
{
    LightLayerTable table;
    // Intersecting the non-zero masks leaves the layers that all those lights reach. Masks
    // 0xFFFFFFFE and 0xFFFFFFFB give 0xFFFFFFFA, so layers 0 and 2 are excluded and get bits 3 and
    // 2.
    uint32_t lit = ~0u;
    bool any = false;
    for (uint32_t mask : cullingMasks)
        if (mask != 0)
        {
            lit &= mask;
            any = true;
        }
    table.excludedLayers = any ? ~lit : 0;
    for (int layer = 0; layer < kLightLayerCount; ++layer)
    {
        if (!(table.excludedLayers & (1u << layer)))
            continue;
        // The count goes on past four, but later layers keep index -1, so LayerBit answers 0 and
        // the stencil cannot mask them.
        if (table.excludedCount < kLightLayerStencilBits)
            table.bitIndex[layer] = int8_t(kLightLayerStencilBits - 1 - table.excludedCount);
        ++table.excludedCount;
    }
    return table;
}

uint32_t PrePassBaseStencilRef(bool lightmappedOrProbeLit, bool inShadowRange)
{
    uint32_t ref =
        lightmappedOrProbeLit ? kPrePassStencilCovered : kPrePassStencilCovered | kPrePassStencilNotLightmapped;
    if (!inShadowRange)
        ref |= kPrePassStencilBeyondShadows;
    return ref;
}

int PlanLightStencilDraws(int lightmapMode, bool dualLightmaps, uint32_t excludedBits, LightStencilDraw out[2])
{
    const uint32_t both = kPrePassStencilCovered | kPrePassStencilNotLightmapped;
    const uint32_t readMask = (lightmapMode == 0 ? kPrePassStencilCovered : both) | excludedBits;
    if (lightmapMode == 0)
    {
        out[0] = {kPrePassStencilCovered, readMask};
        return 1;
    }
    // With no excluded layers this tests for 0xC0 under mask 0xC0 and the second draw for 0x80
    // under 0xE0, so no pixel passes both.
    out[0] = {both, readMask};
    if (lightmapMode == 1 && !dualLightmaps)
        return 1;
    // Lightmapped objects within the shadow distance still need the real-time light: their near
    // lightmap holds only what the light does not give in real time.
    out[1] = {kPrePassStencilCovered, readMask | kPrePassStencilBeyondShadows};
    return 2;
}

LightGeometryMode ChooseLightGeometry(int lightType, bool intersectsNear, bool intersectsFar)
{
    if (lightType != Light::kSpot && lightType != Light::kPoint)
        return kLightAsQuad;
    if (intersectsNear && intersectsFar)
        return kLightAsQuad;
    // A volume that crosses only the far plane still shows its front faces.
    return intersectsNear ? kLightVolumeReachesNear : kLightVolumeOutside;
}

LightDepthState LightDrawDepthState(LightGeometryMode geometry)
{
    if (geometry == kLightVolumeReachesNear)
        return {kFuncGreater, kCullFront};
    return {kFuncLEqual, kCullBack};
}

bool LightUsesVolumeMarks(int lightType, int lightmapMode, bool intersectsNear, bool intersectsFar)
{
    return lightmapMode == 0 && (lightType == Light::kSpot || lightType == Light::kPoint) && !intersectsNear &&
           !intersectsFar;
}
