#pragma once
// The vertex-lit loop: draws one render-object queue with the per-vertex lighting passes ("VERTEX",
// "VERTEXLM", "VERTEXLMRGBM") and "ALWAYS" passes. Lights reach the device as fixed-function vertex
// lights, lightmaps are bound in vertex mode, and nothing is shadowed. Passes are sorted with the
// loop's own opaque or transparent order; consecutive passes with equal draw state batch without a
// new set-up. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/RenderObjectData.h"

class ForwardLighting;
struct RenderLoop;

struct VertexLitPassEntry
{
    int32_t objectIndex;
    uint32_t info; // pass index in bits 0-7, first pass bit 16, several passes bit 17
};

enum VertexLitPassInfoBits : uint32_t
{
    kVertexLitPassFirst = 1u << 16,
    kVertexLitPassSeveral = 1u << 17,
};

void RenderVertexLitQueue(RenderLoop& loop, RenderObjectQueue& queue, bool opaque, ForwardLighting& lighting,
                          bool linear, bool clear);

bool IsVertexLitPassSuitable(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                             bool rgbm);

// Lightmapped for the vertex-lit loop: the stored index names one of the scene's lightmaps and that
// lightmap's texture is set.
struct LightmapData;
bool IsVertexLitLightmapped(int lightmapIndex, const std::vector<LightmapData>& lightmaps);

// The sort orders, total over (object, pass): a before b.
bool VertexLitOpaqueLess(const RenderObjectQueue& queue, const VertexLitPassEntry& a, const VertexLitPassEntry& b);
bool VertexLitTransparentLess(const RenderObjectQueue& queue, const VertexLitPassEntry& a, const VertexLitPassEntry& b);
