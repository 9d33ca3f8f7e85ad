#pragma once
// What the client hands out in place of the real device's objects. Each carries a word the worker
// fills with the real object when it replays the creating command; only the worker reads it after
// that, in stream order. On this 64-bit host the real handles get words of their own instead of
// sharing the 32-bit fields of the common records.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceStates.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

struct ClientBlendState : DeviceBlendState
{
    const DeviceBlendState* real = nullptr;
};
struct ClientDepthState : DeviceDepthState
{
    const DeviceDepthState* real = nullptr;
};
struct ClientStencilState : DeviceStencilState
{
    const DeviceStencilState* real = nullptr;
};
struct ClientRasterState : DeviceRasterState
{
    const DeviceRasterState* real = nullptr;
};

// Load states of a client surface, tracked while the frame statistics run.
enum ClientSurfaceLoadState : int32_t
{
    kSurfaceLoadRestoreExpected = 0,
    kSurfaceLoadCleared = 1,
    kSurfaceLoadDrawn = 2,
    kSurfaceLoadDiscarded = 3,
};

struct ClientRenderSurface : RenderSurfaceBase
{
    int32_t loadState = 0;
    RenderSurfaceHandle real = nullptr; // null: the worker substitutes the back buffer
};

// Status byte 3 marks the client's back-buffer records.
inline bool IsBackBufferSurface(const RenderSurfaceBase* surface)
{
    return surface && surface->status[3] != 0;
}

struct ClientComputeProgram
{
    ComputeProgramHandle handle = nullptr;
};

struct ClientConstantBuffer
{
    ConstantBufferHandle handle = nullptr;
    uint32_t size = 0;
};
