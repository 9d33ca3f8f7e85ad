#pragma once
// What the shadow pass needs of one camera render, built once per culling by PrepareShadowCullData
// and kept inside the camera's CullResults: the camera's matrices and frustum, the shadow culling
// planes (far plane moved to the shadow distance), the culling sphere and the per-split records the
// shadow map render fills. Valid until the next culling of the same results.
#include <string>

#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class AABB;
class Camera;
struct SceneCullParams;
struct VisibleLists;

struct ShadowSplit
{
    bool enabled = false;
    Matrix4x4f lightMatrix;
    Vector3f sphereCenter{0, 0, 0};
    float sqrRadius = 0;
    float nearDistance = 0;
    float farDistance = 0;
};

struct ShadowCullData
{
    static constexpr int kMaxSplits = 4;

    Camera* camera = nullptr;
    Matrix4x4f worldToClip;
    Matrix4x4f clipToWorld;
    Vector3f viewPosition{0, 0, 0};
    Vector3f viewDirection{0, 0, 0}; // unit forward; zero when degenerate
    float viewportWidth = 0;
    float viewportHeight = 0;
    Matrix4x4f cameraToWorld;
    Vector3f frustumCorners[8];
    Plane shadowCullPlanes[6] = {};
    float shadowDistance = 0;
    float projectionNear = 0;
    float projectionFar = 0;
    float nearFarRatio = 0;
    ShadowCullingSphere sphere;
    const float* layerCullDistances = nullptr;
    bool layerCullSpherical = false;
    const SceneCullParams* sceneCullParams = nullptr;
    // What the camera found visible: the receivers the occlusion path of directional casters reads.
    const VisibleLists* cameraVisible = nullptr;
    int replacementShaderID = 0;
    int replacementTagID = -1; // -1: every slot uses subshader 0 of the replacement
    int renderPath = 0;
    ShadowSplit splits[kMaxSplits];
    bool valid = false;
};

void PrepareShadowCullData(Camera& camera, const SceneCullParams& sceneCull, const VisibleLists& cameraVisible,
                           int replacementShaderID, const std::string& replacementTag, ShadowCullData& out);

// The box reaches into the part of the view that gets shadows.
bool IsInShadowRange(const ShadowCullData& data, const AABB& box);
