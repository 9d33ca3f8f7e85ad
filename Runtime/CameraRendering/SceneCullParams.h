#pragma once
// What scene culling reads: the planes, the layer filters and the candidate lists. Filled by a camera
// for its view, or by the shadow pass with a light's caster planes.
#include <cstdint>

#include "Runtime/CameraRendering/VisibleLists.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"

class AABB;
class OcclusionQuery;
struct OcclusionData;
struct RendererSceneNode;

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2
};

struct CullCandidateList
{
    const AABB* bounds = nullptr;
    const RendererSceneNode* nodes = nullptr;
    int count = 0;
};

struct SceneCullParams
{
    static constexpr int kMaxPlanes = 10;
    static constexpr int kFarPlane = 5;

    // 0-5: left, right, bottom, top, near, far.
    Plane cullingPlanes[kMaxPlanes] = {};
    int planeCount = 0;
    uint32_t cullingMask = 0;
    // Spherical mode: radii (0 = no limit); planar mode: plane distances along the far plane's normal.
    float layerCullDistances[32] = {};
    int layerCullMode = kLayerCullNone;
    Matrix4x4f worldToClip;
    Vector3f viewPosition{0, 0, 0};
    CullCandidateList lists[kCullListCount];
    // One byte per LOD group: the levels active for this view. Null when nothing is LOD-controlled.
    const uint8_t* lodMasks = nullptr;

    // Set by the camera when it culls with the scene's bound occlusion data: [0] for renderers, [1]
    // for lights. Cleared by scene culling when the kit's query fails, so whatever else uses these
    // parameters falls back to the frustum too.
    uint8_t useOcclusion[2] = {0, 0};
    uint8_t useShadowOcclusion = 0; // directional shadow casters may be culled through the kit
    const OcclusionData* occlusionData = nullptr;
    OcclusionQuery* occlusionQuery = nullptr;
    // From the culling request, handed to the kit unchanged.
    int queryOption = 0;
    int queryFlags = 0;
    Vector3f lightDirection{0, 0, -1}; // shadow culling: the way the light travels
};
