#pragma once
// The frame and render-pass cycle over the shared render context: a command buffer per frame, a
// render encoder per pass, begun by the first draw or clear after a target change. A clear that
// comes before any drawing of a pass becomes the pass's load action.
//
//   MetalEnsureCommandBuffer();
//   MetalSetTargets(MetalBuildTargets(1, colors, depth, 0, 0));
//   if (!MetalClear(flags, color, depth, stencil)) ...draw a clearing quad...;
//   MetalEnsurePass(); ...draws on GetMetalRenderContext().renderEncoder...
//   MetalEndPass(); MetalTakeCommandBuffer()->commit();
//
// Main thread only.
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"

enum MetalClearFlags : int
{
    kMetalClearColor = 1,
    kMetalClearDepth = 2,
    kMetalClearStencil = 4,
};

void MetalEnsureCommandBuffer();
// Copies the shell's drawable records; their textures are kept by the copies.
void MetalSetBackBufferSurfaces(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth);
// A targets record with its bounds made safe: count 1 to 4 (colour slots past it empty), mip level
// 0 to 31, face 0 to 5.
MetalTargets MetalBuildTargets(int count, RenderSurfaceMetal* const* colors, RenderSurfaceMetal* depth, int mipLevel,
                               int face);
// Ends an open pass and makes the record current; viewport and scissor cover colour surface 0.
void MetalSetTargets(const MetalTargets& targets);
void MetalBeginPass(int clearFlags, const float color[4], int stencil, float depth);
void MetalEnsurePass();
void MetalEndPass();
// True when the clear became the load action of a pending pass; false when the caller must clear by
// drawing (a pass is already open).
bool MetalClear(int clearFlags, const float color[4], float depth, int stencil);
void MetalSetViewport(const int rect[4]);
void MetalSetScissor(const int rect[4]);
void MetalResetScissor();
// The frame's command buffer, handed to the shell and forgotten; null when there is none.
MTLCommandBufferRef MetalTakeCommandBuffer();
