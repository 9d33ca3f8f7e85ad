#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraShadingServices.h"
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/GraphicsSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshServices.h"
#include "Runtime/Player/Services/RenderingServices.h"

namespace
{
void RenderAllCameras()
{
    if (!IsRenderManager())
        return;
    // Once per rendering frame, before any camera culls: what no camera saw last frame leaves view.
    GetRendererScene().NotifyInvisible();
    GetRenderManager().RenderOffScreenCameras();
    GetRenderManager().RenderCameras();
}
} // namespace

void RegisterCameraRenderingClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(GraphicsSettings, &GraphicsSettings::InitializeClass, nullptr,
                                        &GraphicsSettings::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Camera, &Camera::InitializeClass, nullptr, nullptr);
}

void InstallCameraRenderingServices()
{
    GetRenderingServices().renderCameras = &RenderAllCameras;
    GetRenderingServices().waitForScreenshotWriter = &WaitForScreenshotWriter;
    InstallCameraTextureServices();
    InstallCameraShadingServices();
    InstallSpriteMeshServices();
}

void ResetCameraRenderingGlobals()
{
    ResetScreenshotCapture();
    DestroyRenderManager();
    DestroyRendererScene();
}
