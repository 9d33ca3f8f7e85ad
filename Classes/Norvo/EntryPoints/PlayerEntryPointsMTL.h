#pragma once
// The engine's entry points the Metal display surface calls: render-surface records over the
// shell's textures, the device's frame start, its command buffer and completion, targets and the
// blit of a lower rendering size to the drawable. Main thread, except NorvoFrameCompletedMTL (the
// command buffer's completion thread). Surfaces made here are destroyed with NorvoDestroySurfaceMTL.
#include <cstdint>

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"

struct RenderSurfaceBase;

// Width, height, sample count and a fourth value the shell always sets to 1.
struct NorvoSurfaceDescMTL
{
    uint32_t width, height;
    int32_t samples;
    int32_t unused;
};

RenderSurfaceBase* NorvoUpdateColorSurfaceMTL(RenderSurfaceBase* existing, const MTLTextureRef& texture,
                                              const MTLTextureRef& resolve, const NorvoSurfaceDescMTL& desc);
RenderSurfaceBase* NorvoUpdateDepthSurfaceMTL(RenderSurfaceBase* existing, const MTLTextureRef& depth,
                                              const MTLTextureRef& stencil, const NorvoSurfaceDescMTL& desc);
// A surface without textures (a drawable's texture is attached to it each frame).
RenderSurfaceBase* NorvoCreateDummySurfaceMTL(RenderSurfaceBase* existing, bool color, const NorvoSurfaceDescMTL& desc);
void NorvoDestroySurfaceMTL(RenderSurfaceBase* surface);
// The Metal device the engine renders with; null when the device is not Metal.
MTLDeviceRef NorvoMetalDeviceMTL();
// Begins the device's frame on these surfaces; nothing without a Metal device.
void NorvoStartFrameMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth, int frame);
MTLCommandBufferRef NorvoCurrentCommandBufferMTL();
MTLCommandBufferRef NorvoTakeFrameCommandBufferMTL();
void NorvoFrameCompletedMTL(int frame);
void NorvoSetBackBufferMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void NorvoSetRenderTargetMTL(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Ends the pass and draws `source` (rendering size) over the current colour target (system size).
void NorvoBlitToSystemMTL(const MTLTextureRef& source, uint32_t targetW, uint32_t targetH, uint32_t systemW,
                          uint32_t systemH);
