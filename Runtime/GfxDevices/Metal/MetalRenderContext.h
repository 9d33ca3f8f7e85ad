#pragma once
// The Metal objects that the device and the shell share: the device, the command queue, the
// frame's command buffer and the open render encoder, the current targets and the pass state.
// One per process, used on the main thread only; ResetMetalRenderContext clears it (device
// teardown and the engine's reset).
#include <cstdint>

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevices/Metal/RenderSurfaceMetal.h"

enum : int
{
    kMetalMaxColorTargets = 4,
    kMetalClassCount = 14,
};

enum MetalPassState : int
{
    kMetalPassPending = 0, // targets set, no encoder yet
    kMetalPassOpen = 1,
    kMetalPassEnded = 2,
};

// Compared as a whole: the device skips a target change to the same record.
struct MetalTargets
{
    RenderSurfaceMetal* color[kMetalMaxColorTargets] = {};
    RenderSurfaceMetal* depth = nullptr;
    int colorCount = 0;
    int mipLevel = 0;
    int face = 0;
    bool operator==(const MetalTargets& other) const;
};

struct MetalRenderContext
{
    MTLDeviceRef device;
    MTLCommandQueueRef commandQueue;
    MTLCommandBufferRef commandBuffer;
    MTLRenderCommandEncoderRef renderEncoder;
    const MTLClass* classes[kMetalClassCount] = {};
    MetalTargets targets;
    int viewport[4] = {};
    int scissor[4] = {};
    MetalPassState passState = kMetalPassPending;
    RenderSurfaceMetal backBufferColor;
    RenderSurfaceMetal backBufferDepth;
};

MetalRenderContext& GetMetalRenderContext();
void ResetMetalRenderContext();

// Looks up the fourteen descriptor classes by name; false (with an error) when one is missing.
bool LookupMetalClasses();
