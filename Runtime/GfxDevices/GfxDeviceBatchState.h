#pragma once
// What a device keeps between the calls of one static batch, one dynamic batch and one round of
// CPU skinning. Private to the device code.
#include <cstdint>
#include <deque>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/SkinningKernels.h"

class VBO;

struct StaticBatchState
{
    uint16_t* scratch = nullptr; // label BatchedGeometry, GetStaticBatchIndexLimit indices
    VertexChannelBindings channels;
    uint32_t indexCount = 0, vertexTotal = 0, meshCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint32_t rangeBegin = 0xFFFFFFFF, rangeEnd = 0;
    uint64_t startTicks = 0;
    bool active = false;
};

struct DynamicBatchState
{
    VertexChannelBindings channels;
    uint32_t channelMask = 0, maxVertices = 0, maxIndices = 0, stride = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    uint32_t vertexTotal = 0, indexTotal = 0, meshCount = 0;
    uint64_t startTicks = 0;
    bool active = false;
};

struct SkinJobEntry
{
    SkinMeshInfo info;
    VBO* target;
};

struct SkinningState
{
    int group = -1;
    // A deque keeps the entries in place while jobs read them, however many are added.
    std::deque<SkinJobEntry> jobs;
};

struct GfxDeviceBatchState
{
    GfxDeviceBatchState() = default;
    ~GfxDeviceBatchState(); // frees the scratch
    GfxDeviceBatchState(const GfxDeviceBatchState&) = delete;
    GfxDeviceBatchState& operator=(const GfxDeviceBatchState&) = delete;

    StaticBatchState staticBatch;
    DynamicBatchState dynamicBatch;
    SkinningState skinning;
};
