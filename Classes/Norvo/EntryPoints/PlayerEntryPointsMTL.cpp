/*
 * Wraps the shell's Metal textures in engine surface records and drives the device's frame,
 * targets and command buffer for the display surface. The update and dummy functions fill a record
 * through Surface and then attach its textures through WithTextures, so one record can be reused
 * from frame to frame. The bound targets and the command buffer live in the shared Metal render
 * context: NorvoSetRenderTargetMTL sets the targets, NorvoBlitToSystemMTL reads the first colour
 * target as its destination, and NorvoDestroySurfaceMTL clears a record out of them.
 * NorvoStartFrameMTL and NorvoFrameCompletedMTL do nothing when the current device is not Metal.
 */
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsMTL.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/MetalCallLog.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"

namespace
{
GfxDeviceMetal* CurrentMetalDevice()
{
    // The renderer is asked only once a device is known to exist, and the static_cast below relies
    // on that renderer check.
    if (!IsGfxDevice() || GetRealGfxDevice().GetRenderer() != kGfxRendererMetal)
        return nullptr;
    return static_cast<GfxDeviceMetal*>(&GetRealGfxDevice());
}

// Writes everything but the textures: a reused record keeps its address and its old textures until
// WithTextures replaces them. With a null `existing` the caller owns the new record.
RenderSurfaceMetal* Surface(RenderSurfaceBase* existing, bool color, const NorvoSurfaceDescMTL& desc)
{
    RenderSurfaceMetal* surface = existing ? static_cast<RenderSurfaceMetal*>(existing) : new RenderSurfaceMetal;
    surface->width = desc.width;
    surface->height = desc.height;
    // A count of 0, 1 or below is stored as 1, while 4 stays 4, so readers never see a sample
    // count under 1.
    surface->samples = desc.samples > 1 ? desc.samples : 1;
    surface->isColor = color;
    surface->isBackBuffer = true; // the shell's: the device never destroys it
    return surface;
}

// The second texture is the resolve target for a colour surface and the stencil for a depth
// surface. Passing null for both detaches whatever a reused record held.
RenderSurfaceMetal* WithTextures(RenderSurfaceMetal* surface, const MTLTextureRef& first, const MTLTextureRef& second)
{
    surface->texture = first;
    surface->secondTexture = second;
    return surface;
}

// Nearest-texel scaling of level 0 from one texture into another of the same pixel size.
void ScaleInto(const MTLTexture& source, uint32_t sourceW, uint32_t sourceH, MTLTexture& target)
{
    const uint32_t pixel = MTLPixelFormatBytesPerPixel(source.pixelFormat());
    // Only the texel sizes are compared. Texels are then copied as raw bytes with no format
    // conversion, so the target keeps the source's channel order.
    if (!pixel || pixel != MTLPixelFormatBytesPerPixel(target.pixelFormat()) || !sourceW || !sourceH)
        return;
    // Keeps the region read by getBytes inside the source when the caller names a larger size than
    // the texture has.
    sourceW = std::min(sourceW, source.width());
    sourceH = std::min(sourceH, source.height());
    std::vector<uint8_t> from((size_t)sourceW * sourceH * pixel);
    source.getBytes(from.data(), sourceW * pixel, {0, 0, 0, sourceW, sourceH, 1});
    const uint32_t w = target.width(), h = target.height();
    std::vector<uint8_t> to((size_t)w * h * pixel);
    // Integer division rounds down, so the source index stays below the source size. Scaling a
    // width of 4 to 8, x = 5 reads column 5 * 4 / 8 = 2 and x = 7 reads column 3.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            memcpy(&to[((size_t)y * w + x) * pixel],
                   &from[((size_t)(y * sourceH / h) * sourceW + x * sourceW / w) * pixel], pixel);
    target.replaceRegion({0, 0, 0, w, h, 1}, 0, 0, to.data(), w * pixel, 0);
}
} // namespace

RenderSurfaceBase* NorvoUpdateColorSurfaceMTL(RenderSurfaceBase* existing, const MTLTextureRef& texture,
                                              const MTLTextureRef& resolve, const NorvoSurfaceDescMTL& desc)
{
    return WithTextures(Surface(existing, true, desc), texture, resolve);
}

RenderSurfaceBase* NorvoUpdateDepthSurfaceMTL(RenderSurfaceBase* existing, const MTLTextureRef& depth,
                                              const MTLTextureRef& stencil, const NorvoSurfaceDescMTL& desc)
{
    return WithTextures(Surface(existing, false, desc), depth, stencil);
}

RenderSurfaceBase* NorvoCreateDummySurfaceMTL(RenderSurfaceBase* existing, bool color, const NorvoSurfaceDescMTL& desc)
{
    RenderSurfaceMetal* surface = Surface(existing, color, desc);
    return WithTextures(surface, nullptr, nullptr);
}

// The record is taken out of the bound targets before it is freed; otherwise the context would
// keep a dangling pointer that the next blit or pass could follow.
void NorvoDestroySurfaceMTL(RenderSurfaceBase* surface)
{
    MetalTargets& targets = GetMetalRenderContext().targets;
    for (RenderSurfaceMetal*& color : targets.color)
        if (color == surface)
            color = nullptr;
    if (targets.depth == surface)
        targets.depth = nullptr;
    delete static_cast<RenderSurfaceMetal*>(surface);
}

void NorvoStartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (!device || !color || !depth)
        return;
    device->StartFrame(*static_cast<RenderSurfaceMetal*>(color), *static_cast<RenderSurfaceMetal*>(depth), frame);
}

MTLCommandBufferRef NorvoCurrentCommandBufferMTL()
{
    return GetMetalRenderContext().commandBuffer;
}

MTLCommandBufferRef NorvoTakeFrameCommandBufferMTL()
{
    // Metal requires an open encoder to be ended before its command buffer is committed, so the
    // pass is closed before the buffer is handed out.
    MetalEndPass();
    return MetalTakeCommandBuffer();
}

void NorvoFrameCompletedMTL(int frame)
{
    if (GfxDeviceMetal* device = CurrentMetalDevice())
        device->FrameCompleted(frame);
}

void NorvoSetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color && depth)
        MetalSetBackBufferSurfaces(*static_cast<RenderSurfaceMetal*>(color), *static_cast<RenderSurfaceMetal*>(depth));
}

void NorvoSetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // A null colour still goes in as one entry with a count of 1; unlike NorvoSetBackBufferMTL,
    // nothing is filtered here.
    RenderSurfaceMetal* colors[1] = {static_cast<RenderSurfaceMetal*>(color)};
    MetalSetTargets(MetalBuildTargets(1, colors, static_cast<RenderSurfaceMetal*>(depth), 0, 0));
}

void NorvoBlitToSystemMTL(const MTLTextureRef& source, uint32_t targetW, uint32_t targetH, uint32_t systemW,
                          uint32_t systemH)
{
    MetalRenderContext& context = GetMetalRenderContext();
    // The destination is whatever colour target is bound, so NorvoSetRenderTargetMTL has to name
    // the system surface before this call.
    RenderSurfaceMetal* system = context.targets.color[0];
    // A command buffer takes one open encoder at a time, so the render pass ends before the blit
    // encoder is opened. This happens even when the checks below then return without drawing.
    MetalEndPass();
    MetalEnsureCommandBuffer();
    if (!source || !system || !system->texture || !context.commandBuffer)
        return;
    auto blit = context.commandBuffer->blitCommandEncoder();
    if (!blit)
        return;
    if (targetW == systemW && targetH == systemH)
        blit->copyFromTexture(source, 0, 0, 0, 0, targetW, targetH, system->texture, 0, 0, 0, 0);
    else
    {
        // Metal scales by drawing; the memory-backed textures are scaled directly.
        MetalCallLog::Record("%s scale %s %ux%u to %s %ux%u", blit->logName().c_str(), source->logName().c_str(),
                             targetW, targetH, system->texture->logName().c_str(), systemW, systemH);
        ScaleInto(*source, targetW, targetH, *system->texture);
    }
    // Both branches reach this: an encoder left open would block the next one on the same command
    // buffer.
    blit->endEncoding();
}

MTLDeviceRef NorvoMetalDeviceMTL()
{
    return GetMetalRenderContext().device;
}
