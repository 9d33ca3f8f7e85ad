/*
 * Gathers the matrices, planes and distances of one camera render into a single record that later
 * shadow steps read in place of the camera. PrepareShadowCullData has to fill the record first;
 * IsInShadowRange then tests boxes against the planes stored there. The camera, the cull
 * parameters and the visible lists are kept by pointer, so they must outlive every use of the
 * record.
 */
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/SceneCullParams.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/ShaderTags.h"

void PrepareShadowCullData(Camera& camera, const SceneCullParams& sceneCull, const VisibleLists& cameraVisible,
                           int replacementShaderID, const std::string& replacementTag, ShadowCullData& out)
{
    out = ShadowCullData();
    out.camera = &camera;
    out.worldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::Invert_Full(out.worldToClip, out.clipToWorld);
    out.cameraToWorld = camera.GetCameraToWorldMatrix();
    out.viewPosition = out.cameraToWorld.GetPosition();
    // The camera looks down its own -z axis, so forward is the negated third column. A column of
    // almost no length yields a zero direction, which avoids dividing by nearly nothing.
    const Vector3f forward(-out.cameraToWorld.Get(0, 2), -out.cameraToWorld.Get(1, 2), -out.cameraToWorld.Get(2, 2));
    const float length = Magnitude(forward);
    out.viewDirection = length > 1e-5f ? forward / length : Vector3f(0, 0, 0);
    const Rectf rect = camera.GetPixelRect();
    out.viewportWidth = rect.width;
    out.viewportHeight = rect.height;
    CalculateFrustumCorners(out.clipToWorld, out.frustumCorners);

    const QualitySettings* quality = GetQualitySettingsPtr();
    const float qualityDistance = quality ? quality->GetCurrent().shadowDistance : 0.0f;
    const bool stableFit = quality && quality->GetCurrent().shadowProjection == 1;
    out.projectionNear = camera.GetNear();
    out.projectionFar = camera.GetFar();
    out.shadowDistance = std::min(qualityDistance, out.projectionFar);
    out.nearFarRatio = out.projectionFar > 0 ? out.shadowDistance / out.projectionFar : 0.0f;
    // Six planes are copied and one is then changed: with the camera's far plane at 1000 and a
    // shadow distance of 150, its d drops by 850.
    for (int i = 0; i < 6; ++i)
        out.shadowCullPlanes[i] = sceneCull.cullingPlanes[i];
    // The far plane's normal is unit length: moving it in is a change of offset.
    out.shadowCullPlanes[SceneCullParams::kFarPlane].d += out.shadowDistance - out.projectionFar;
    // Takes the quality distance unclamped, because the callee applies the far plane limit itself.
    out.sphere = CalculateShadowCullingSphere(out.cameraToWorld, camera.GetFieldOfView(), qualityDistance,
                                              out.projectionFar, stableFit);
    out.layerCullDistances = camera.LayerCullDistances();
    out.layerCullSpherical = camera.LayerCullSpherical();
    out.sceneCullParams = &sceneCull;
    out.cameraVisible = &cameraVisible;
    out.replacementShaderID = replacementShaderID;
    out.replacementTagID = replacementTag.empty() ? -1 : ShaderKit::GetTagID(replacementTag);
    out.renderPath = camera.GetRenderingPath();
    out.valid = true;
}

// A record that was not prepared answers false before its planes are looked at.
bool IsInShadowRange(const ShadowCullData& data, const AABB& box)
{
    return data.valid && IntersectAABBFrustum(box, data.shadowCullPlanes);
}
