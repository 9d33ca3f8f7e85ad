/*
 * Registers a callback that fills a GrabPassCamera from the render manager's current camera
 * whenever it is asked.
 */
#include "Runtime/CameraRendering/CameraShadingServices.h"

#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Shading/GrabPassCamera.h"

namespace
{
bool CurrentGrabPassCamera(GrabPassCamera& out)
{
    const Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    // With no render manager or no current camera, the caller gets false and its struct is left
    // unwritten.
    if (!camera)
        return false;
    const Rectf pixels = camera->GetPixelRect();
    out.pixelWidth = pixels.width;
    out.pixelHeight = pixels.height;
    // The target rectangle is rounded to whole pixels, while the pixel size above stays
    // fractional.
    const RectInt target = RoundRectfToRectInt(camera->GetRenderRectangle());
    out.renderRect[0] = target.x;
    out.renderRect[1] = target.y;
    out.renderRect[2] = target.width;
    out.renderRect[3] = target.height;
    std::memcpy(out.projection, camera->GetProjectionMatrix().m_Data, sizeof(out.projection));
    out.hdr = camera->IsRenderingHDR();
    return true;
}
} // namespace

void InstallCameraShadingServices()
{
    SetGrabPassCameraSource(&CurrentGrabPassCamera);
}
