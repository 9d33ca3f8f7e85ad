// The active-target switch, the sRGB write switch and the global render-texture switch.
#include <algorithm>

#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/RenderTextureList.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// Starts on and is independent of the device. IsEnabled reports this switch alone, while
// IsAvailable also needs a live device that can render to textures.
bool gRenderTexturesEnabled = true;
} // namespace

bool RenderTexture::IsAvailable()
{
    return gRenderTexturesEnabled && IsGfxDevice() && GetGraphicsCaps().hasRenderToTexture;
}

bool RenderTexture::IsEnabled()
{
    return gRenderTexturesEnabled;
}

// Turning the switch off unbinds and releases the listed render textures; turning it on again only
// sets the flag and recreates nothing here.
void RenderTexture::SetEnabled(bool enabled)
{
    gRenderTexturesEnabled = enabled;
    if (enabled)
        return;
    // The back buffer is bound before the release, so the active texture is no longer a target
    // when its surfaces go. Without a device there is nothing to unbind, but ReleaseAll still
    // runs.
    if (IsGfxDevice())
        SetActive(nullptr);
    ReleaseAll();
}

void RenderTexture::ReleaseAll()
{
    for (RenderTexture* texture : RenderTextureList::Snapshot())
        texture->Release();
}

RenderTexture* RenderTexture::GetActive()
{
    return IsGfxDevice() ? GetGfxDevice().GetActiveRenderTexture() : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    // The result replaces the argument, so a null from EnsureCreated takes the back buffer branch
    // below.
    texture = EnsureCreated(texture);
    RenderSurfaceHandle color, depth;
    if (texture)
    {
        color = texture->m_ColorHandle;
        depth = texture->m_DepthHandle;
        // A texture without mip levels is bound at level 0 whatever the caller asked for, which
        // also keeps the viewport at full size.
        if (!texture->HasMipMap())
            mipLevel = 0;
    }
    else
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    return SetActiveSurfaces(1, &color, depth, texture, mipLevel, face, flags);
}

// Binds the targets and then brings the active texture, viewport and projection flag in line. True
// means that this whole sequence ran; false means no device, or that the same off-screen surfaces
// were already bound. The colour array is also written to in the fallback, so it must be writable
// and hold at least one entry.
bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle backColor = device.GetBackBufferColorSurface();
    if (!IsAvailable())
    {
        // Fall back to the back buffer.
        for (int i = 0; i < count; ++i)
            colors[i] = nullptr;
        count = 1;
        colors[0] = backColor;
        depth = device.GetBackBufferDepthSurface();
        texture = nullptr;
    }
    RenderSurfaceHandle first = count > 0 ? colors[0] : nullptr;
    // Only the first colour surface decides; a null one counts as the back buffer. Its size is
    // then taken as 1 x 1, which limits the mip level to 0.
    const bool isBackBuffer = !first || first == backColor;
    const int width = isBackBuffer ? 1 : static_cast<int>(first->width);
    const int height = isBackBuffer ? 1 : static_cast<int>(first->height);
    // A 256 x 64 surface has nine levels, so a request for 12 becomes 8 and -1 becomes 0.
    mipLevel = std::min(std::max(mipLevel, 0), CalculateMipMapCount3D(width, height, 1) - 1);

    // The old targets are read before the switch, because afterwards the device would report the
    // new ones. The comparison and the resolve of the outgoing multisampled texture both need
    // them.
    RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface(0);
    RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();
    const bool colorChanged = previousColor != first;
    RenderTexture* previous = device.GetActiveRenderTexture();
    if ((colorChanged || (flags & kRTActiveForceResolve)) && previous && previous->m_AntiAliasing > 1 &&
        previous->m_ResolveHandle)
        device.ResolveColorSurface(previous->m_ColorHandle, previous->m_ResolveHandle);

    // Bits 2 and 3 of the caller's flags become bits 0 and 1, so 8 turns into 2; the force-resolve
    // bit moves up by two.
    const uint32_t deviceFlags = ((flags >> 2) & 3) | ((flags & kRTActiveForceResolve) << 2);
    device.SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, deviceFlags);
    // The targets have been set by now even when the surfaces are unchanged, since mip level, face
    // or flags may differ. The back buffer never stops here and goes through the full update.
    if (!colorChanged && previousDepth == depth && !isBackBuffer)
        return false;

    device.SetActiveRenderTexture(texture);
    if (!(flags & kRTActiveKeepViewport))
    {
        // The viewport covers the bound level: 256 x 128 at level 2 gives 64 x 32.
        if (!isBackBuffer)
            device.SetViewport(0, 0, width >> mipLevel, height >> mipLevel);
        else if (GetTexturesTextServices().currentWindowViewport)
        {
            // The OpenGL ES window origin is bottom-left like the render manager's, so nothing flips.
            int rect[4];
            GetTexturesTextServices().currentWindowViewport(rect);
            device.SetViewport(rect[0], rect[1], rect[2], rect[3]);
        }
    }
    // Only the Metal targets are upside down relative to texture space.
    device.SetInvertProjectionMatrix(!isBackBuffer && device.GetRenderer() == kGfxRendererMetal);
    return true;
}

void RenderTexture::SetSRGBWriteForRenderTexture(RenderTexture* texture)
{
    // sRGB writing needs the linear project colour space (1). The back buffer, passed as null,
    // then counts as an sRGB target; a texture decides by its own flag.
    if (IsGfxDevice())
        GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && (!texture || texture->m_SRGB));
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if (!texture)
    {
        RenderSurfaceHandle backColor = device.GetBackBufferColorSurface();
        RenderSurfaceHandle backDepth = device.GetBackBufferDepthSurface();
        if (color && backColor)
            device.DiscardContents(backColor);
        if (depth && backDepth)
            device.DiscardContents(backDepth);
        return;
    }
    // A texture that is not created has no contents to drop.
    if (!texture->IsCreated())
        return;
    if (color && texture->m_ColorHandle)
        device.DiscardContents(texture->m_ColorHandle);
    // The resolve surface holds colour too, so it follows the colour flag.
    if (color && texture->m_ResolveHandle)
        device.DiscardContents(texture->m_ResolveHandle);
    if (depth && texture->m_DepthHandle)
        device.DiscardContents(texture->m_DepthHandle);
}
