#pragma once
// The stencil tags of the light pre-pass path and the masks its lights test them with. The base pass
// tags every pixel a pre-pass object covers: 0x80 covered, 0x40 not lightmapped, 0x20 wholly beyond
// the shadow distance, bits 0-3 for the first four layers that some light excludes; bit 4 (0x10) is
// left to the lighting pass, which marks the pixels inside a light volume in it. Pure functions.
#include <cstdint>
#include <vector>

enum PrePassStencilBits : uint32_t
{
    kPrePassStencilCovered = 0x80,
    kPrePassStencilNotLightmapped = 0x40,
    kPrePassStencilBeyondShadows = 0x20,
    kPrePassStencilVolumeMark = 0x10,
    kPrePassStencilBaseWriteMask = 0xEF,
};

constexpr int kLightLayerCount = 32;
// Layers beyond the first four excluded ones get no stencil bit.
constexpr int kLightLayerStencilBits = 4;

// Which layers lights exclude and the stencil bit index of each (-1 when none).
struct LightLayerTable
{
    uint32_t excludedLayers = 0;
    int8_t bitIndex[kLightLayerCount];
    int excludedCount = 0;

    LightLayerTable();
    // The stencil bit of an object in this layer (0 when it has none).
    uint32_t LayerBit(int layer) const;
    // The stencil bits of the tagged layers a light with this culling mask does not light.
    uint32_t ExcludedBits(uint32_t cullingMask) const;
};

// From the culling masks of every light: a layer is excluded when some light with a non-zero mask
// leaves it out. The first four excluded layers, walking up from layer 0, get bits 3, 2, 1, 0.
LightLayerTable BuildLightLayerTable(const std::vector<uint32_t>& cullingMasks);

// The base pass's reference for an object (before its layer bit): covered, plus not-lightmapped
// unless lightmapped or probe-lit under single lightmaps, plus beyond-shadows when out of range.
uint32_t PrePassBaseStencilRef(bool lightmappedOrProbeLit, bool inShadowRange);

struct LightStencilDraw
{
    uint32_t ref;
    uint32_t readMask;
};

// The draws of one light and their stencil tests (compare equal). lightmapMode is the light's
// lightmapping mode as the pass sees it (0 real-time only, 1 baked in dual lightmaps, 2 area);
// excludedBits the layer bits the light's culling mask leaves out. Answers 1 or 2.
int PlanLightStencilDraws(int lightmapMode, bool dualLightmaps, uint32_t excludedBits, LightStencilDraw out[2]);

// How a light's geometry meets the depth buffer.
enum LightGeometryMode
{
    kLightAsQuad = 0,            // a full-viewport quad over the light's screen rectangle
    kLightVolumeOutside = 1,     // the volume's front faces, depth test less or equal
    kLightVolumeReachesNear = 2, // the volume's back faces, depth test greater
};
LightGeometryMode ChooseLightGeometry(int lightType, bool intersectsNear, bool intersectsFar);

// The depth test and culled faces of a light's draws: a volume the near plane cuts shows its back
// faces where they lie behind the scene's surface.
struct LightDepthState
{
    int depthFunc;
    int cullMode;
};
LightDepthState LightDrawDepthState(LightGeometryMode geometry);
// Only volumes that touch neither plane mark their inside in the stencil first.
bool LightUsesVolumeMarks(int lightType, int lightmapMode, bool intersectsNear, bool intersectsFar);
