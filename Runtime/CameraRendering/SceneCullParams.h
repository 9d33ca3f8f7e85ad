#pragma once
// What scene culling reads: the planes, the layer filters and the candidate lists. Filled by a camera
// for its view, or by the shadow pass with a light's caster planes.
#include <cstdint>

#include "Runtime/CameraRendering/VisibleLists.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"

class AABB;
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
};
