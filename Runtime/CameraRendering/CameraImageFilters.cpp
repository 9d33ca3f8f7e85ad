// How a camera drives its post-processing chain: whether it needs an intermediate texture, where
// the scene is drawn while filters wait for it, and the two stages that run the chain.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
bool SupportsMultiSampleTextures()
{
    return GetGraphicsCaps().hasMultiSampleAutoResolve != 0;
}

// The players create their window surfaces single-sampled.
bool SupportsMultiSampleBackBuffer()
{
    return false;
}
} // namespace

RenderTexture* Camera::GetTargetTexture() const
{
    return PPtr<RenderTexture>::FromInstanceID(m_TargetTexture.GetInstanceID());
}

bool Camera::NeedsIntermediateTarget() const
{
    if (GetRenderingPath() == kRenderPathPrePass)
        return true;
    if (SupportsMultiSampleTextures() && GetQualityAntiAliasing() > 1)
        return false;
    return m_RenderLoop->imageFilters->HasFilters();
}

int Camera::GetIntermediateAntiAliasing() const
{
    RenderTexture* target = GetTargetTexture();
    if (target && SupportsMultiSampleTextures() && GetRenderingPath() != kRenderPathPrePass)
        return target->GetAntiAliasing();
    return 1;
}

bool Camera::RendersDirectlyToTargetBuffers(bool needsIntermediate) const
{
    if (needsIntermediate || HasTargetTexture())
        return false;
    // A null explicit colour handle stands for the back buffer.
    const RenderSurfaceHandle color = m_TargetColorBuffers[0];
    if (color && (!IsGfxDevice() || color != GetGfxDevice().GetBackBufferColorSurface()))
        return false;
    if (GetQualityAntiAliasing() >= 2 && SupportsMultiSampleBackBuffer())
        return true;
    return m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor;
}

void Camera::ImageFilterAddHook(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters->AddImageFilter(filter);
}

void Camera::ImageFilterRemoveHook(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters->RemoveImageFilter(filter);
}

RenderTexture* Camera::ChooseCurrentTarget(int setupFlags, RenderTexture* target) const
{
    ImageFilters& chain = *m_RenderLoop->imageFilters;
    RenderTexture* current = nullptr;
    if (!RendersDirectlyToTargetBuffers(NeedsIntermediateTarget()))
    {
        if (setupFlags & kRenderFlagFinalTarget)
            current = chain.GetFinalTarget();
        else
        {
            current = chain.GetFirstTarget();
            // Clears that keep the previous image need the target's contents in the intermediate;
            // copied as the chain is prepared only, so a later set-up keeps what the render drew.
            if (current && target && (setupFlags & kRenderFlagPrepareImageFilters) &&
                (m_ClearFlags == kDepthOnly || m_ClearFlags == kDontClear))
                BlitCopy(target, current);
        }
    }
    return current ? current : target;
}

void Camera::RenderImageFilters(RenderTexture* destination, bool afterOpaque)
{
    ImageFilters& chain = *m_RenderLoop->imageFilters;
    const bool needsIntermediate = NeedsIntermediateTarget();
    const bool rendersDirectly = chain.HasFilters() && RendersDirectlyToTargetBuffers(needsIntermediate);
    if (rendersDirectly)
    {
        // The image was drawn straight into the target buffers: the chain reads a copy.
        RenderTexture* source =
            afterOpaque ? chain.GetFirstTarget() : chain.GetAfterOpaqueTarget(needsIntermediate, true);
        if (source)
        {
            const RectInt rect = RoundRectfToRectInt(GetPixelRect(false));
            source->GrabPixels(rect.x, rect.y, rect.width, rect.height);
            source->CorrectVerticalTexelSize(false);
        }
    }
    chain.DoRender(destination, needsIntermediate, afterOpaque, rendersDirectly, m_ActiveHDR);
    if (afterOpaque && !rendersDirectly)
    {
        // Without a chain texture the camera keeps drawing into its own target.
        if (RenderTexture* next = chain.GetAfterOpaqueTarget(needsIntermediate, false))
            m_CurrentTargetTexture = next;
    }
}
