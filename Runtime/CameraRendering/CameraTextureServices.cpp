/*
 * Answers the texture system's questions about the current viewport and camera size through two
 * callbacks.
 */
#include "Runtime/CameraRendering/CameraTextureServices.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
void CurrentViewport(int outRect[4])
{
    // Without a render manager the caller's array keeps its contents.
    if (!IsRenderManager())
        return;
    const int* viewport = GetRenderManager().m_CurrentViewPort;
    for (int i = 0; i < 4; ++i)
        outRect[i] = viewport[i];
}

bool CurrentCameraPixelSize(int& width, int& height)
{
    const Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (!camera)
        return false;
    // Rounds to the nearest pixel; the outputs are written just when the result is true.
    const Rectf rect = camera->GetPixelRect();
    width = static_cast<int>(std::lround(rect.width));
    height = static_cast<int>(std::lround(rect.height));
    return true;
}
} // namespace

void InstallCameraTextureServices()
{
    // The current table is copied and written back, so the entries installed by others survive.
    TexturesTextServices services = GetTexturesTextServices();
    services.currentWindowViewport = &CurrentViewport;
    services.currentCameraPixelSize = &CurrentCameraPixelSize;
    SetTexturesTextServices(services);
}
