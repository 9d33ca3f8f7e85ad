/*
 * Drives a display surface through Metal: it builds the textures, wraps them in the engine's
 * surface records, and each frame takes a drawable, blits or resolves into it and presents it. The
 * Create functions run textures first, then CreateRenderBuffersMTL, which chooses records by which
 * textures exist. That same choice, whether targetColorRT is set, decides in StartFrameMTL and
 * PreparePresentMTL whether the engine draws towards the drawable directly or through a blit.
 * Presentation is only recorded on the frame's command buffer; TeardownRenderingMTL commits it and
 * waits.
 */
#include "Classes/Norvo/Display/MetalHelper.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsGLES.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsMTL.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"

namespace
{
// Raised once per PrepareRenderingMTL call and read again in TeardownRenderingMTL, so both ends of
// a frame report the same number.
std::atomic<int> s_FrameCounter{0};

MTLTextureRef NewTexture(MTLDevice& device, MTLPixelFormat format, uint32_t width, uint32_t height, int samples)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    // A count of 0 or 1 gives a plain 2D texture with one sample; 4 gives a multisample texture
    // with four.
    descriptor.textureType = samples > 1 ? MTLTextureType2DMultisample : MTLTextureType2D;
    descriptor.sampleCount = samples > 1 ? (uint32_t)samples : 1;
    descriptor.usage = 5;
    return device.newTextureWithDescriptor(descriptor);
}

NorvoSurfaceDescMTL TargetDesc(const NorvoDisplaySurfaceMTL* surface)
{
    return {surface->targetW, surface->targetH, surface->msaaSamples, 1};
}

NorvoSurfaceDescMTL SystemDesc(const NorvoDisplaySurfaceMTL* surface)
{
    return {surface->systemW, surface->systemH, 1, 1};
}
} // namespace

void InitRenderingMTL()
{
    GetGlesSurfaceCapabilities().canMultisample = true;
}

void CreateSystemSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    // This drops only the drawable's texture; the layer and the engine's records stay.
    DestroySystemSurfaceMTL(surface);
    if (CAMetalLayer* layer = surface->layer.get())
    {
        layer->setPresentsWithTransaction(false);
        layer->setDrawsAsynchronously(true);
        const float black[4] = {0, 0, 0, 1};
        layer->setBackgroundColor(black);
        layer->setDevice(surface->device);
        layer->setPixelFormat(MTLPixelFormatBGRA8Unorm);
        // Lets the drawable's texture be read or copied as well as rendered to.
        layer->setFramebufferOnly(false);
        layer->setDrawableSize(surface->systemW, surface->systemH);
    }
    surface->colorFormat = MTLPixelFormatBGRA8Unorm;
}

void DestroySystemSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    surface->systemColorRT.reset();
}

void CreateTargetSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    DestroyTargetSurfaceMTL(surface);
    // Without a device the textures stay null, and CreateRenderBuffersMTL falls back to a dummy
    // colour record.
    if (!surface->device)
        return;
    // Linux has no CoreVideo texture caches: the target is always a plain texture.
    if (surface->targetW != surface->systemW || surface->targetH != surface->systemH || surface->useCVTextureCache)
    {
        // For example, a 1024x768 target on a 2048x1536 system gets this texture; at equal sizes
        // it exists only when useCVTextureCache asks for it.
        surface->targetColorRT =
            NewTexture(*surface->device, MTLPixelFormatBGRA8Unorm, surface->targetW, surface->targetH, 1);
        if (surface->targetColorRT)
            surface->targetColorRT->setLabel("targetColorRT");
    }
    // Independent of the target above: at equal sizes with 4 samples only this texture exists, and
    // it resolves straight into the drawable.
    if (surface->msaaSamples > 1)
    {
        surface->targetAAColorRT = NewTexture(*surface->device, MTLPixelFormatBGRA8Unorm, surface->targetW,
                                              surface->targetH, surface->msaaSamples);
        if (surface->targetAAColorRT)
            surface->targetAAColorRT->setLabel("targetAAColorRT");
    }
}

void DestroyTargetSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    surface->targetColorRT.reset();
    surface->targetAAColorRT.reset();
    surface->cvTextureCache = surface->cvTextureCacheTexture = surface->cvPixelBuffer = nullptr;
}

void CreateDepthSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    DestroyDepthSurfaceMTL(surface);
    if (!surface->device)
        return;
    // Depth and stencil share the rendering size and sample count of the colour texture, because
    // Metal needs the attachments of one pass to agree on samples.
    surface->depthRT = NewTexture(*surface->device, MTLPixelFormatDepth32Float, surface->targetW, surface->targetH,
                                  surface->msaaSamples);
    surface->stencilRT =
        NewTexture(*surface->device, MTLPixelFormatStencil8, surface->targetW, surface->targetH, surface->msaaSamples);
}

void DestroyDepthSurfaceMTL(NorvoDisplaySurfaceMTL* surface)
{
    surface->depthRT.reset();
    surface->stencilRT.reset();
}

void CreateRenderBuffersMTL(NorvoDisplaySurfaceMTL* surface)
{
    // MSAA comes first, with the target as its resolve texture. When that target is null,
    // StartFrameMTL supplies the drawable's texture instead. With neither texture, a dummy record
    // holds the place until a drawable arrives.
    if (surface->targetAAColorRT)
        surface->engineColorBuffer = NorvoUpdateColorSurfaceMTL(surface->engineColorBuffer, surface->targetAAColorRT,
                                                                surface->targetColorRT, TargetDesc(surface));
    else if (surface->targetColorRT)
        surface->engineColorBuffer = NorvoUpdateColorSurfaceMTL(surface->engineColorBuffer, surface->targetColorRT,
                                                                nullptr, TargetDesc(surface));
    else
        surface->engineColorBuffer = NorvoCreateDummySurfaceMTL(surface->engineColorBuffer, true, SystemDesc(surface));
    surface->engineDepthBuffer = NorvoUpdateDepthSurfaceMTL(surface->engineDepthBuffer, surface->depthRT,
                                                            surface->stencilRT, TargetDesc(surface));
    if (surface->targetColorRT)
    {
        // The drawable is not known yet, so the colour record starts as a dummy and StartFrameMTL
        // gives it the real texture. The depth record stays a dummy, as the blit to the system
        // size brings no depth texture.
        surface->systemColorBuffer = NorvoCreateDummySurfaceMTL(surface->systemColorBuffer, true, SystemDesc(surface));
        surface->systemDepthBuffer = NorvoCreateDummySurfaceMTL(surface->systemDepthBuffer, false, SystemDesc(surface));
    }
    else
    {
        // Without a target the system records are not used: free any left from a larger size.
        if (surface->systemColorBuffer)
            NorvoDestroySurfaceMTL(surface->systemColorBuffer);
        if (surface->systemDepthBuffer)
            NorvoDestroySurfaceMTL(surface->systemDepthBuffer);
        // Cleared because later calls pass these handles back for reuse and PrepareRenderingMTL
        // may fall back to them.
        surface->systemColorBuffer = surface->systemDepthBuffer = nullptr;
    }
}

void DestroyRenderBuffersMTL(NorvoDisplaySurfaceMTL* surface)
{
    // Addresses of the fields, so that clearing a handle in the loop clears it in the surface too.
    RenderSurfaceBase** handles[4] = {&surface->engineColorBuffer, &surface->engineDepthBuffer,
                                      &surface->systemColorBuffer, &surface->systemDepthBuffer};
    for (RenderSurfaceBase** handle : handles)
    {
        if (*handle)
            NorvoDestroySurfaceMTL(*handle);
        *handle = nullptr;
    }
}

void StartFrameMTL(NorvoDisplaySurfaceMTL* surface)
{
    // Let go of the old drawable before asking for the next, so this surface does not hold one
    // while the layer looks for a free one.
    surface->drawable.reset();
    surface->drawable = surface->layer ? surface->layer->nextDrawable() : nullptr;
    surface->systemColorRT = surface->drawable ? surface->drawable->texture() : nullptr;
    if (surface->targetColorRT)
        surface->systemColorBuffer = NorvoUpdateColorSurfaceMTL(surface->systemColorBuffer, surface->systemColorRT,
                                                                nullptr, SystemDesc(surface));
    else
    {
        const bool msaa = surface->targetAAColorRT != nullptr;
        // The drawable changes each frame, so the engine's record must be pointed at it again: as
        // the resolve texture with MSAA, otherwise as the colour texture itself.
        surface->engineColorBuffer = NorvoUpdateColorSurfaceMTL(
            surface->engineColorBuffer, msaa ? surface->targetAAColorRT : surface->systemColorRT,
            msaa ? surface->systemColorRT : nullptr, TargetDesc(surface));
    }
}

void PrepareRenderingMTL(NorvoDisplaySurfaceMTL* main)
{
    // fetch_add returns the old value, so the first frame is number 1. The counter advances even
    // when there is no main surface.
    const int frame = s_FrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
    if (!main)
        return;
    if (main->engineColorBuffer && main->engineDepthBuffer)
        NorvoStartFrameMTL(main->engineColorBuffer, main->engineDepthBuffer, frame);
    else
        NorvoStartFrameMTL(main->systemColorBuffer, main->systemDepthBuffer, frame);
}

void PreparePresentMTL(NorvoDisplaySurfaceMTL* surface)
{
    const bool engine = surface->engineColorBuffer && surface->engineDepthBuffer;
    // Captured before the blit and the switch of back buffer, so the image comes from the engine's
    // buffers at rendering size.
    if (surface->capturesScreenshots && NorvoIsScreenshotPending() == 1)
    {
        NorvoSetRenderTargetMTL(engine ? surface->engineColorBuffer : surface->systemColorBuffer,
                                engine ? surface->engineDepthBuffer : surface->systemDepthBuffer);
        NorvoCaptureScreenshot();
    }
    if (surface->targetColorRT)
    {
        if (!surface->systemColorBuffer || !surface->systemDepthBuffer)
        {
            std::fprintf(stderr,
                         "Assertion failed: surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0\n");
            std::abort();
        }
        // The blit call names no destination, so the system buffers have to be bound before it.
        NorvoSetBackBufferMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
        NorvoSetRenderTargetMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
        NorvoBlitToSystemMTL(surface->targetColorRT, surface->targetW, surface->targetH, surface->systemW,
                             surface->systemH);
    }
    // Told on every call, with or without a blit, once the system buffers have been dealt with.
    if (RenderPluginDelegate* delegate = GetAppRenderDelegate())
        if (delegate->Answers(kRenderPluginFrameResolved))
            delegate->OnFrameResolved();
}

void PresentMTL(NorvoDisplaySurfaceMTL* surface)
{
    // Null when the layer gave no drawable or the frame has already ended; there is nothing to
    // show then.
    if (!surface->drawable)
        return;
    if (MTLCommandBufferRef commands = NorvoCurrentCommandBufferMTL())
        commands->presentDrawable(surface->drawable->texture());
}

void EndFrameMTL(NorvoDisplaySurfaceMTL* surface)
{
    surface->systemColorRT.reset();
    surface->drawable.reset();
}

void TeardownRenderingMTL()
{
    MTLCommandBufferRef commands = NorvoTakeFrameCommandBufferMTL();
    if (!commands)
        return;
    // Copied into the handler by value, so the completion reports this frame's number whatever the
    // counter holds later.
    const int frame = s_FrameCounter.load(std::memory_order_seq_cst);
    // Metal accepts completion handlers only before the commit.
    commands->addCompletedHandler([frame](MTLCommandBuffer&) { NorvoFrameCompletedMTL(frame); });
    commands->commit();
    // The handler reads the device from the completion thread; the device goes away after this, so
    // the last frame (and every one before it, completed in order) must be done first.
    commands->waitUntilCompleted();
}

int GetFrameCounterMTL()
{
    return s_FrameCounter.load();
}
