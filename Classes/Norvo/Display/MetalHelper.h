#pragma once
// The display surface when the rendering API is Metal: the layer, the off-screen target at a
// lower rendering size, the MSAA colour texture, depth and stencil textures, the engine's surface
// records over them, and the per-frame drawable. Owned by the display connection, like the GLES
// surface; main thread only.
#include <cstdint>

#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"

struct NorvoDisplaySurfaceMTL : NorvoDisplaySurfaceBase
{
    CAMetalLayerRef layer;
    MTLDeviceRef device;
    MTLCommandQueueRef commandQueue;
    CAMetalDrawableRef drawable; // null between frames
    MTLTextureRef systemColorRT; // the drawable's texture, null between frames
    MTLTextureRef targetColorRT; // rendering size, when it differs from the system size
    MTLTextureRef targetAAColorRT;
    MTLTextureRef depthRT;
    MTLTextureRef stencilRT;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

void InitRenderingMTL();
void CreateSystemSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void DestroySystemSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void CreateTargetSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void DestroyTargetSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void CreateDepthSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void DestroyDepthSurfaceMTL(NorvoDisplaySurfaceMTL* surface);
void CreateRenderBuffersMTL(NorvoDisplaySurfaceMTL* surface);
void DestroyRenderBuffersMTL(NorvoDisplaySurfaceMTL* surface);

// A frame, in this order: StartFrameMTL for every display, PrepareRenderingMTL (the main one),
// the player loop with PreparePresentMTL and PresentMTL, EndFrameMTL for every display, then
// TeardownRenderingMTL.
void StartFrameMTL(NorvoDisplaySurfaceMTL* surface);
// main: the main display's surface (its engine buffers become the device's back buffer).
void PrepareRenderingMTL(NorvoDisplaySurfaceMTL* main);
void PreparePresentMTL(NorvoDisplaySurfaceMTL* surface);
void PresentMTL(NorvoDisplaySurfaceMTL* surface);
void EndFrameMTL(NorvoDisplaySurfaceMTL* surface);
void TeardownRenderingMTL();
// The frame counter's value (frames started so far).
int GetFrameCounterMTL();
