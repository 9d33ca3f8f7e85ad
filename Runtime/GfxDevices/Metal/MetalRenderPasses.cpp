/*
 * Runs render passes over the shared render context: targets are set first, and the encoder opens
 * later, through a clear or through MetalEnsurePass. Opening late lets a clear become the load
 * action of the pass. The state goes from pending to open to ended, and MetalSetTargets ends an
 * open pass and returns to pending. Viewport and scissor are stored in the context, so they can be
 * set before an encoder exists and are applied when one opens.
 */
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"

#include <algorithm>

namespace
{
// The first color target alone decides the size: a width of 1,024 at mip level 2 gives 256, and no
// color target gives 0.
int TargetWidth(const MetalTargets& targets)
{
    const RenderSurfaceMetal* color = targets.color[0];
    return color ? (int)(color->width >> targets.mipLevel) : 0;
}

int TargetHeight(const MetalTargets& targets)
{
    const RenderSurfaceMetal* color = targets.color[0];
    return color ? (int)(color->height >> targets.mipLevel) : 0;
}

// A clear wins over the surface's load mode. Without one, contents are loaded unless the surface
// is marked as not needing them, in which case they are undefined when the pass starts.
MTLLoadAction LoadActionFor(const RenderSurfaceMetal& surface, bool clear)
{
    if (clear)
        return MTLLoadActionClear;
    return surface.loadMode == kMetalLoadNotNeeded ? MTLLoadActionDontCare : MTLLoadActionLoad;
}

void ApplyViewportAndScissor(MetalRenderContext& context)
{
    const int* v = context.viewport;
    const int* s = context.scissor;
    context.renderEncoder->setViewport(v[0], v[1], v[2], v[3], 0.0, 1.0);
    context.renderEncoder->setScissorRect(s[0], s[1], s[2], s[3]);
}
} // namespace

// Makes the queue and the command buffer when absent and keeps those already there. Without a
// device the command buffer can stay null, which MetalBeginPass checks for.
void MetalEnsureCommandBuffer()
{
    MetalRenderContext& context = GetMetalRenderContext();
    if (!context.commandQueue && context.device)
        context.commandQueue = context.device->newCommandQueue();
    if (!context.commandBuffer && context.commandQueue)
        context.commandBuffer = context.commandQueue->commandBuffer();
}

void MetalSetBackBufferSurfaces(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth)
{
    MetalRenderContext& context = GetMetalRenderContext();
    context.backBufferColor = color;
    context.backBufferDepth = depth;
}

MetalTargets MetalBuildTargets(int count, RenderSurfaceMetal* const* colors, RenderSurfaceMetal* depth, int mipLevel,
                               int face)
{
    MetalTargets targets;
    // A count of 0 still gives one color slot, which may be null; passes skip null slots.
    targets.colorCount = std::min(std::max(count, 1), (int)kMetalMaxColorTargets);
    for (int i = 0; i < targets.colorCount && colors; ++i)
        targets.color[i] = colors[i];
    targets.depth = depth;
    // The limit keeps the shifts in TargetWidth and TargetHeight below 32 bits; the face limit
    // below covers the six sides of a cube map.
    targets.mipLevel = std::min(std::max(mipLevel, 0), 31);
    targets.face = std::min(std::max(face, 0), 5);
    return targets;
}

void MetalSetTargets(const MetalTargets& targets)
{
    // The old pass must end before the targets change, because MetalEndPass reads the context's
    // first color target to make its mipmaps.
    MetalEndPass();
    MetalRenderContext& context = GetMetalRenderContext();
    context.targets = targets;
    const int rect[4] = {0, 0, TargetWidth(targets), TargetHeight(targets)};
    std::copy(rect, rect + 4, context.viewport);
    std::copy(rect, rect + 4, context.scissor);
    context.passState = kMetalPassPending;
}

// Stencil comes before depth in this parameter list, but after it in MetalClear.
void MetalBeginPass(int clearFlags, const float color[4], int stencil, float depth)
{
    MetalRenderContext& context = GetMetalRenderContext();
    MetalEnsureCommandBuffer();
    if (!context.commandBuffer)
        return;
    MetalTargets& targets = context.targets;
    MTLRenderPassDescriptor pass;
    for (int i = 0; i < targets.colorCount; ++i)
    {
        RenderSurfaceMetal* surface = targets.color[i];
        if (!surface || !surface->texture)
            continue;
        MTLRenderPassColorAttachmentDescriptor& attachment = pass.colorAttachments[i];
        attachment.texture = surface->texture;
        attachment.slice = targets.face;
        attachment.level = targets.mipLevel;
        for (int c = 0; c < 4; ++c)
            attachment.clearColor[c] = color[c];
        attachment.loadAction = LoadActionFor(*surface, (clearFlags & kMetalClearColor) != 0);
        if (surface->samples > 1)
        {
            // A multisampled target always resolves, even when marked discard.
            attachment.storeAction = MTLStoreActionMultisampleResolve;
            // On a multisampled color surface the second texture receives the resolve; on a depth
            // surface the same field holds the stencil texture.
            attachment.resolveTexture = surface->secondTexture;
        }
        else
            attachment.storeAction =
                surface->storeMode == kMetalStoreDiscard ? MTLStoreActionDontCare : MTLStoreActionStore;
        // Load and store modes hold for one pass. Going back to plain load and store lets a later
        // pass on this surface keep what this one drew.
        surface->loadMode = kMetalLoadContents;
        surface->storeMode = kMetalStoreContents;
    }
    if (RenderSurfaceMetal* surface = targets.depth)
    {
        // Multisampled depth and stencil are dropped when the pass ends, as no resolve is set up
        // for them.
        const MTLStoreAction store = surface->storeMode == kMetalStoreDiscard || surface->samples > 1
                                         ? MTLStoreActionDontCare
                                         : MTLStoreActionStore;
        if (surface->texture)
        {
            pass.depthAttachment.texture = surface->texture;
            pass.depthAttachment.slice = targets.face;
            pass.depthAttachment.clearDepth = depth;
            pass.depthAttachment.loadAction = LoadActionFor(*surface, (clearFlags & kMetalClearDepth) != 0);
            pass.depthAttachment.storeAction = store;
        }
        if (surface->secondTexture)
        {
            pass.stencilAttachment.texture = surface->secondTexture;
            pass.stencilAttachment.slice = targets.face;
            pass.stencilAttachment.clearStencil = (uint32_t)stencil;
            pass.stencilAttachment.loadAction = LoadActionFor(*surface, (clearFlags & kMetalClearStencil) != 0);
            pass.stencilAttachment.storeAction = store;
        }
        surface->loadMode = kMetalLoadContents;
        surface->storeMode = kMetalStoreContents;
    }
    // The descriptor has to be complete by now, since the encoder takes its attachments at
    // creation. If none is made, the state does not become open and the next MetalEnsurePass tries
    // again.
    context.renderEncoder = context.commandBuffer->renderCommandEncoderWithDescriptor(pass);
    if (!context.renderEncoder)
        return;
    context.passState = kMetalPassOpen;
    ApplyViewportAndScissor(context);
}

void MetalEnsurePass()
{
    if (GetMetalRenderContext().passState == kMetalPassOpen)
        return;
    // With no clear flags these values have no effect; each surface's load mode decides what the
    // pass starts with.
    const float black[4] = {0, 0, 0, 0};
    MetalBeginPass(0, black, 0, 1.0f);
}

void MetalEndPass()
{
    MetalRenderContext& context = GetMetalRenderContext();
    // Pending and ended passes are left alone, so a second call in a row does nothing.
    if (context.passState != kMetalPassOpen)
        return;
    // Metal allows one active encoder per command buffer, so this one must end before the blit
    // encoder below is made.
    if (context.renderEncoder)
        context.renderEncoder->endEncoding();
    context.renderEncoder.reset();
    RenderSurfaceMetal* color = context.targets.color[0];
    // Both flags are required: a surface with just one of them gets no mipmaps here.
    const uint32_t mips = kMetalSurfaceMipMaps | kMetalSurfaceGenerateMips;
    if (color && color->texture && (color->createFlags & mips) == mips && context.commandBuffer)
        if (auto blit = context.commandBuffer->blitCommandEncoder())
        {
            blit->generateMipmapsForTexture(color->texture);
            blit->endEncoding();
        }
    context.passState = kMetalPassEnded;
    // With the first color slot empty, TargetWidth and TargetHeight give 0 until MetalSetTargets
    // runs again.
    context.targets.color[0] = nullptr;
    context.targets.depth = nullptr;
}

// Clears through the load action, which works only while the pass is pending. False means that
// nothing was cleared and the caller still has to do it.
bool MetalClear(int clearFlags, const float color[4], float depth, int stencil)
{
    if (GetMetalRenderContext().passState != kMetalPassPending)
        return false;
    MetalBeginPass(clearFlags, color, stencil, depth);
    return true;
}

// Unlike the scissor, the viewport is passed on without clipping.
void MetalSetViewport(const int rect[4])
{
    MetalRenderContext& context = GetMetalRenderContext();
    std::copy(rect, rect + 4, context.viewport);
    if (context.passState == kMetalPassOpen && context.renderEncoder)
        context.renderEncoder->setViewport(rect[0], rect[1], rect[2], rect[3], 0.0, 1.0);
}

void MetalSetScissor(const int rect[4])
{
    MetalRenderContext& context = GetMetalRenderContext();
    // Metal refuses a scissor rectangle that leaves the target: clip it to the target.
    const int width = TargetWidth(context.targets), height = TargetHeight(context.targets);
    const int x0 = std::min(std::max(rect[0], 0), width), y0 = std::min(std::max(rect[1], 0), height);
    // The far edges come from the unclipped origin, so cutting the left side also shortens the
    // width. On a 100 x 100 target, {-10, 20, 50, 200} becomes {0, 20, 40, 80}; a rectangle wholly
    // outside ends up with no area.
    const int x1 = std::min(std::max(rect[0] + std::max(rect[2], 0), x0), width);
    const int y1 = std::min(std::max(rect[1] + std::max(rect[3], 0), y0), height);
    const int clipped[4] = {x0, y0, x1 - x0, y1 - y0};
    rect = clipped;
    std::copy(rect, rect + 4, context.scissor);
    if (context.passState == kMetalPassOpen && context.renderEncoder)
        context.renderEncoder->setScissorRect(rect[0], rect[1], rect[2], rect[3]);
}

void MetalResetScissor()
{
    const MetalTargets& targets = GetMetalRenderContext().targets;
    const int rect[4] = {0, 0, TargetWidth(targets), TargetHeight(targets)};
    MetalSetScissor(rect);
}

// Gives the caller the command buffer and leaves the context without one, so the next
// MetalEnsureCommandBuffer makes another. An open pass should be ended first, because its encoder
// belongs to the buffer being taken.
MTLCommandBufferRef MetalTakeCommandBuffer()
{
    MTLCommandBufferRef commands = std::move(GetMetalRenderContext().commandBuffer);
    GetMetalRenderContext().commandBuffer.reset();
    return commands;
}
