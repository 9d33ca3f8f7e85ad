/*
 * Renders a camera once per eye by temporarily replacing its view and projection matrices. Both
 * eyes are culled before either is drawn, and the camera's own matrices are put back at the end.
 */
#include "Runtime/CameraRendering/CameraStereoRender.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

void GetStereoEyeMatrices(const Camera& camera, float side, Matrix4x4f& view, Matrix4x4f& projection)
{
    const float halfSeparation = camera.GetStereoSeparation() * 0.5f;
    view = camera.GetWorldToCameraMatrix();
    view.Get(0, 3) += halfSeparation * side;
    projection = camera.GetProjectionMatrix();
    const float halfFov = camera.GetFieldOfView() * 0.5f * float(M_PI) / 180.0f;
    // Half the frustum's width at the convergence distance. With a 90 degree field of view, aspect
    // 1 and convergence 10 it is 10, so a separation of 0.1 shifts the projection by 0.05 / 10 =
    // 0.005.
    const float screenWidth = camera.GetStereoConvergence() * camera.GetAspect() * std::tan(halfFov);
    // A zero convergence or aspect would shift the frustum to infinity: the eyes then only move apart.
    if (screenWidth != 0.0f && std::isfinite(screenWidth))
        projection.Get(0, 2) -= side * halfSeparation / screenWidth;
}

void Camera::StereoRender(int renderFlags)
{
    // Read before the setters below replace the matrices, so the end of the method knows which
    // kind to restore.
    const bool implicitView = m_ImplicitWorldToCameraMatrix;
    const bool implicitProjection = m_ImplicitProjectionMatrix;
    const Matrix4x4f savedView = GetWorldToCameraMatrix();
    const Matrix4x4f savedProjection = GetProjectionMatrix();

    const float sides[2] = {-1.0f, 1.0f};
    Matrix4x4f views[2], projections[2];
    CullResults results[2];
    for (int eye = 0; eye < 2; ++eye)
    {
        // Each eye starts from the camera's own matrices, not the other eye's.
        if (eye == 1)
        {
            SetWorldToCameraMatrix(savedView);
            SetProjectionMatrix(savedProjection);
        }
        GetStereoEyeMatrices(*this, sides[eye], views[eye], projections[eye]);
        SetWorldToCameraMatrix(views[eye]);
        SetProjectionMatrix(projections[eye]);
        CullWithReplacement(0, std::string(), results[eye]);
    }

    // Tested after culling, so a camera that is disabled by then still gets its matrices back.
    if (GetEnabled() && IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        for (int eye = 0; eye < 2; ++eye)
        {
            device.SetStereoTarget(eye);
            SetWorldToCameraMatrix(views[eye]);
            SetProjectionMatrix(projections[eye]);
            Render(results[eye], renderFlags | (eye == 0 ? kRenderFlagFirstStereoEye : 0));
        }
        // Later drawing must not land in the second eye's target.
        device.SetStereoTarget(0);
    }

    // An implicit matrix is reset rather than set, because setting the saved copy would pin it as
    // an explicit one.
    if (implicitView)
        ResetWorldToCameraMatrix();
    else
        SetWorldToCameraMatrix(savedView);
    if (implicitProjection)
        ResetProjectionMatrix();
    else
        SetProjectionMatrix(savedProjection);
}
