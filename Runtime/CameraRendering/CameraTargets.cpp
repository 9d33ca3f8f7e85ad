// The camera's explicit render targets.
#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
// Null stands for the back buffer; so does the device's own back-buffer surface.
bool IsScreenSurface(RenderSurfaceHandle handle, bool depth)
{
    if (!handle)
        return true;
    // Without a device there is no back-buffer surface to compare with, so a non-null handle
    // counts as a texture.
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    return handle == (depth ? device.GetBackBufferDepthSurface() : device.GetBackBufferColorSurface());
}
} // namespace

// Checks everything before changing anything, so a false result leaves the camera as it was.
// Colour and depth must be all on screen or all off screen: a null handle beside a texture's
// surface is refused.
bool Camera::SetTargetBuffers(const RenderSurfaceHandle* colorHandles, int colorCount, RenderSurfaceHandle depthHandle,
                              int owningTextureID)
{
    if (colorCount < 1 || colorCount > kMaxColorBuffers)
    {
        NORVO_ERROR("Invalid color buffer count for SetTargetBuffers");
        return false;
    }
    const bool colorOnScreen = IsScreenSurface(colorHandles[0], false);
    for (int i = 1; i < colorCount; ++i)
    {
        if (IsScreenSurface(colorHandles[i], false) != colorOnScreen)
        {
            NORVO_ERROR("You're trying to mix color buffers from RenderTexture and from screen.");
            return false;
        }
    }
    if (IsScreenSurface(depthHandle, true) != colorOnScreen)
    {
        NORVO_ERROR("You're trying to mix color and depth buffers from RenderTexture and from screen.");
        return false;
    }
    // Off screen, every handle is known to be non-null here, since null counts as screen, so the
    // sizes can be read.
    if (!colorOnScreen)
    {
        const uint32_t width = colorHandles[0]->width;
        const uint32_t height = colorHandles[0]->height;
        bool sameSize = depthHandle->width == width && depthHandle->height == height;
        for (int i = 1; i < colorCount; ++i)
            sameSize = sameSize && colorHandles[i]->width == width && colorHandles[i]->height == height;
        if (!sameSize)
        {
            NORVO_ERROR("Camera.SetTargetBuffers can only accept RenderBuffers with same size.");
            return false;
        }
    }

    // Setting the same targets again succeeds without registering the camera anew.
    if (owningTextureID == m_TargetBuffersTextureID && colorCount == m_TargetColorBufferCount &&
        depthHandle == m_TargetDepthBuffer && std::equal(colorHandles, colorHandles + colorCount, m_TargetColorBuffers))
        return true;

    RenderManager& manager = GetRenderManager();
    // Both facts are read before the fields change, because the re-registration below loses them.
    const bool wasCurrent = manager.GetCurrentCamera() == this;
    const bool wasOffScreen = HasTargetTexture();
    m_TargetTexture = PPtr<RenderTextureClassName>::FromInstanceID(owningTextureID);
    // Clears all slots first, so going from several colour buffers to fewer leaves no old surface
    // behind.
    std::fill(m_TargetColorBuffers, m_TargetColorBuffers + kMaxColorBuffers, nullptr);
    std::copy(colorHandles, colorHandles + colorCount, m_TargetColorBuffers);
    m_TargetColorBufferCount = colorCount;
    m_TargetDepthBuffer = depthHandle;
    m_TargetBuffersTextureID = owningTextureID;
    // Has to follow the new targets, since the pixel size behind the aspect comes from them.
    ResetAspectIfImplicit();
    ReregisterIfAdded();
    // Re-registering dropped it as the current camera; a switch between textures keeps it current.
    if (wasCurrent && wasOffScreen && HasTargetTexture())
        manager.SetCurrentCamera(this);
    return true;
}

// One null colour and a null depth both count as screen, so they pass the checks above.
void Camera::ResetTargetToScreen()
{
    RenderSurfaceHandle color = nullptr;
    SetTargetBuffers(&color, 1, nullptr, 0);
}
