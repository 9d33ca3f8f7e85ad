/*
 * Accumulates draw, batch and timing figures, and copies them between records in two separate
 * groups. BeginFrame stores a start time from which EndFrame computes the elapsed seconds, so the
 * two calls must be paired. Single draws and batches feed separate totals, and the memory figures
 * are left alone by the resets and copies.
 */
#include "Runtime/GfxDevices/GfxDeviceStats.h"

#include "Runtime/Player/Time/TimeManager.h"

// Incomplete primitives are dropped: 7 vertices give 2 triangles as a list, 5 as a strip, and 2 as
// quads, since each whole quad counts as two.
uint32_t GetPrimitiveCount(GfxPrimitiveType type, uint32_t n)
{
    switch (type)
    {
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveTriangleStrip:
        // Without the guard, n of 0 or 1 would wrap around to a huge unsigned count.
        return n >= 2 ? n - 2 : 0;
    case kPrimitiveQuads:
        return n / 4 * 2;
    case kPrimitiveLines:
        return n / 2;
    case kPrimitiveLineStrip:
        return n >= 1 ? n - 1 : 0;
    case kPrimitivePoints:
        return n;
    }
    return 0;
}

// The counters and timing fields are indeterminate after construction; call ZeroFrameValues before
// adding to them or reading them.
GfxDeviceStats::GfxDeviceStats() : screenBytes(0xC000), renderTextureBytes(0) {}

void GfxDeviceStats::ResetCounters()
{
    drawCalls = primitives = vertices = 0;
    batchedDrawCalls = batchedPrimitives = batchedVertices = 0;
    renderTargetChanges = vertexUploads = indexUploads = 0;
    vertexUploadBytes = indexUploadBytes = 0;
    drawTime = batchingTime = clearTime = 0;
}

void GfxDeviceStats::ZeroFrameValues()
{
    ResetCounters();
    frameStart = 0.0;
    frameTime = 0.0f;
    renderThreadTime = 0.0f;
    timing = 0;
}

// Needed between measurements because EndFrame adds to frameTime instead of replacing it.
void GfxDeviceStats::ResetTimingStats()
{
    clearTime = 0;
    frameTime = 0.0f;
}

void GfxDeviceStats::BeginFrame()
{
    timing = 1;
    frameStart = GetTimeSinceStartup();
}

void GfxDeviceStats::EndFrame()
{
    timing = 0;
    // Several BeginFrame/EndFrame pairs add up: spans of 0.010 and 0.006 seconds leave 0.016. The
    // sum is formed in double and narrowed once.
    frameTime = (float)((double)frameTime + (GetTimeSinceStartup() - frameStart));
}

void GfxDeviceStats::AddDraw(uint32_t primitiveCount, uint32_t vertexCount, int64_t ticks)
{
    drawTime += ticks;
    drawCalls += 1;
    primitives += primitiveCount;
    vertices += vertexCount;
}

void GfxDeviceStats::AddBatch(uint32_t drawCallCount, uint32_t primitiveCount, uint32_t vertexCount, int64_t ticks)
{
    batchedDrawCalls += drawCallCount;
    batchedPrimitives += primitiveCount;
    batchedVertices += vertexCount;
    batchingTime += ticks;
}

// Copies field by field so that the destination keeps its own memory figures, frameStart and
// timing flag. A new counter must be added here and in ResetCounters.
void GfxDeviceStats::CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source)
{
    destination.drawCalls = source.drawCalls;
    destination.primitives = source.primitives;
    destination.vertices = source.vertices;
    destination.batchedDrawCalls = source.batchedDrawCalls;
    destination.batchedPrimitives = source.batchedPrimitives;
    destination.batchedVertices = source.batchedVertices;
    destination.renderTargetChanges = source.renderTargetChanges;
    destination.vertexUploads = source.vertexUploads;
    destination.indexUploads = source.indexUploads;
    destination.vertexUploadBytes = source.vertexUploadBytes;
    destination.indexUploadBytes = source.indexUploadBytes;
    destination.drawTime = source.drawTime;
    destination.batchingTime = source.batchingTime;
    destination.renderThreadTime = source.renderThreadTime;
}

void GfxDeviceStats::CopyTimingStats(GfxDeviceStats& destination, const GfxDeviceStats& source)
{
    destination.clearTime = source.clearTime;
    destination.frameTime = source.frameTime;
}
