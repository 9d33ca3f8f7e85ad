#pragma once
// Renders one light's shadow map for the camera whose ShadowCullData is given: the map's size and
// format from the light, the quality level, the screen and the free video memory; the casters
// culled for the light; the light's view (six cube faces for a point light, one perspective view
// for a spot light, one orthographic split for a directional light); the casters drawn with their
// shadow-caster pass into a temporary render texture. The caller owns the returned texture and
// hands it back to the temporary pool. Main thread only.
class MinMaxAABB;
class Matrix4x4f;
class RenderTexture;
struct ActiveLight;
struct ShadowCullData;

// Null, drawing nothing, when the light gets no shadow (empty receivers, too little memory, no
// cube-map rendering for a point light, a failed texture, no casters). outMatrices[0] maps world
// space into the map (texture coordinates and depth in 0..1); [1..3] are further splits.
RenderTexture* RenderShadowMap(ShadowCullData& data, const ActiveLight& light, const MinMaxAABB& receiverBounds,
                               bool excludeLightmappedCasters, Matrix4x4f outMatrices[4]);

// The per-split values the receivers read ("_LightSplitsNear", the split spheres, ...).
void SetCascadeShaderParams(const Matrix4x4f matrices[4], const float splitDistances[5], const ShadowCullData& data);

// Whether a map of the render-texture format is sampled with filtered comparisons: only a hardware
// compared map (format 3) on a device that allows it, for soft shadows (type 2) or with cascades.
bool ShadowMapUsesCompareFiltering(int format, int shadowType);

// The texture's share of video memory the maps may take now, in KB.
float ShadowMapMemoryBudgetKB();
