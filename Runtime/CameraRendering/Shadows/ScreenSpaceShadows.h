#pragma once
// A directional light's shadow map turned into a screen-space shadow texture: the forward variant
// draws the receiving objects again with their shaders' "SHADOWCOLLECTOR" pass, sorted by collector
// state and then by depth and transform type so consecutive draws batch; soft shadows are then
// blurred in screen space. The returned textures come from the temporary pool; the caller hands
// them back. Main thread only.
#include <cstdint>
#include <vector>

class Light;
class Matrix4x4f;
class RenderTexture;
struct ForwardShadowReceivers;
struct RenderLoop;

struct ShadowCollectorItem
{
    uint32_t sortKey;
    uint32_t stateKey; // the material's collector-state key
    int32_t objectIndex;
};

// Depth in bits 0-13 (normalized-device z quantised, clamped to 0..16383), transform type in 14-15,
// static-batch value in 16-31.
uint32_t ShadowCollectorSortKey(float ndcDepth, int transformType, uint32_t staticBatchValue);

// Items of the receivers whose shader has a collector pass, sorted by state key, then sort key.
void BuildShadowCollectorList(RenderLoop& loop, const ForwardShadowReceivers& receivers,
                              std::vector<ShadowCollectorItem>& items);

// Takes the shadow map back into the pool and answers the screen-space texture (blurred when soft).
RenderTexture* CollectForwardShadows(RenderLoop& loop, const ForwardShadowReceivers& receivers,
                                     RenderTexture* shadowMap, const Light& light, const Matrix4x4f matrices[4],
                                     bool softShadows, bool dualLightmapsInForward, bool clear);

// Takes source back into the pool and answers the blurred copy; source itself when the blur
// shaders are missing.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* source, float farPlane, float softness, float softnessFade);
