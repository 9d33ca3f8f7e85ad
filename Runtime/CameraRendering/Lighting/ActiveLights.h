#pragma once
// The lights that matter for one camera render, and per visible object the ones that touch it.
// CullActiveLights reduces the light manager's list to the camera's active lights (main directional
// light first, then the other directional, on-screen spot and point, off-screen spot and point
// lights, each group in light-list order); CullPerObjectLights lists the indices of those that reach
// one object. Rebuilt for every camera render; pointers into it are valid until the next rebuild.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"

class Light;
class OcclusionVisibility;

struct ActiveLight
{
    Light* light = nullptr;
    uint8_t shadowsInRange = 0;
    uint8_t visibleOnScreen = 0;
    int32_t lightmapMode = 0; // 2 area; the light's lightmapping mode while baked; else 0
    uint32_t cullingMask = 0;
    uint8_t intersectsNear = 0;
    uint8_t intersectsFar = 0;
    AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    Rectf screenRect; // viewport units
    uint8_t hasCookie = 0;
    int32_t renderMode = 0;
    int32_t type = 0;
    uint8_t offscreen = 0; // outside the view, within twice its radius
    float fade = 1;        // 1 - (d - r) / r for off-screen lights
};

struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    int numDirectional = 0; // the main light included
    int numSpot = 0;
    int numPoint = 0;
    int numOffscreenSpot = 0;
    int numOffscreenPoint = 0;

    int FirstOffscreen() const { return numDirectional + numSpot + numPoint; }
};

// What light culling reads of the camera.
struct LightCullParams
{
    Vector3f position{0, 0, 0};
    Vector3f viewDirection{0, 0, 1};
    float nearDistance = 0.3f;
    float farDistance = 1000;
    uint32_t cullingMask = ~0u;
    const Plane* planes = nullptr;
    int planeCount = 0;
    Matrix4x4f worldToClip;
    float shadowDistance = 0;
    bool shadowsEnabled = false; // off: local lights are never in shadow range
    // The camera's occlusion result when it culled with occlusion data: on-screen local lights it
    // hides are dropped. Null otherwise.
    const OcclusionVisibility* occlusion = nullptr;
};

void CullActiveLights(const LightCullParams& params, ActiveLights& out);

// The rectangle (viewport units) of the light's volume clipped to just before the near plane; false
// when nothing of it projects.
bool CalculateLightScreenBounds(const LightCullParams& params, const Light& light, const Matrix4x4f& lightToWorld,
                                Rectf& out);

struct PerObjectLightInput
{
    AABB worldAABB;
    AABB localAABB;
    Matrix4x4f localToWorld;
    float invScale = 1;
    int transformType = 0;
    uint32_t layerMask = 1;
    bool lightmapped = false;
    bool dualLightmaps = false;
};

// Appends to out the index of every active light that reaches the object, in array order.
void CullPerObjectLights(const ActiveLights& lights, const PerObjectLightInput& object, std::vector<int>& out);

// The light's importance for an object at p: weighted luminance x intensity, x 16 for a directional
// light that casts shadows, x distance falloff otherwise; +1000 / -1000 for forced pixel / vertex.
float LightImportance(const Light& light, const Vector3f& p);
