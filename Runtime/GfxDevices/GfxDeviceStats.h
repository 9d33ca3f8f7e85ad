#pragma once
// Per-frame draw counters and frame timing of one device. Ticks come from the engine's monotonic
// tick clock (Timebase.h); frame times are in seconds. The device that owns a record is the only
// writer; with a threaded device the worker hands its copy over under its own lock.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

// Primitives drawn from n vertices or indices of a topology.
uint32_t GetPrimitiveCount(GfxPrimitiveType type, uint32_t n);

class GfxDeviceStats
{
  public:
    // Sets the screen estimate and render-texture total only; the device's reset zeroes the rest.
    GfxDeviceStats();

    void ResetCounters();
    // Counters and timing to zero; the memory figures keep their values.
    void ZeroFrameValues();
    void ResetTimingStats();
    void BeginFrame();
    void EndFrame();

    // One draw call; ticks measured around the API call.
    void AddDraw(uint32_t primitives, uint32_t vertices, int64_t ticks);
    void AddVertexUpload(uint64_t bytes)
    {
        vertexUploads += 1;
        vertexUploadBytes += bytes;
    }
    void AddIndexUpload(uint64_t bytes)
    {
        indexUploads += 1;
        indexUploadBytes += bytes;
    }
    void AddBatch(uint32_t drawCalls, uint32_t primitives, uint32_t vertices, int64_t ticks);

    // Every per-frame counter but clearTime, and renderThreadTime.
    static void CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source);
    // clearTime and frameTime.
    static void CopyTimingStats(GfxDeviceStats& destination, const GfxDeviceStats& source);

    uint32_t drawCalls, primitives, vertices;
    uint32_t batchedDrawCalls, batchedPrimitives, batchedVertices;
    uint32_t renderTargetChanges;
    // Buffer uploads and their sizes in bytes.
    uint32_t vertexUploads, indexUploads;
    uint64_t vertexUploadBytes, indexUploadBytes;
    int64_t drawTime, batchingTime, clearTime;

    int32_t screenBytes;        // estimate of the screen buffers
    int64_t renderTextureBytes; // created render textures; the texture code adds and subtracts

    double frameStart;      // seconds since start-up
    float frameTime;        // seconds
    float renderThreadTime; // seconds
    uint8_t timing;         // inside BeginFrame/EndFrame
};
