// The mesh renderers' run drawing: statically batched renderers as index ranges of their combined
// mesh under one matrix, small meshes transformed on the CPU into one dynamic batch, everything else
// one draw per entry.
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"

#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDrawing.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
// What one queue entry draws.
struct EntryDraw
{
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    const SubMesh* submesh = nullptr;
    uint32_t indexCount = 0; // a strip counts one more
    uint32_t availableChannels = 0;
    int transformType = 0;
    int staticBatchIndex = 0;
};

// The channels a mesh can feed a batch: its own, white colours made on demand, and its uv standing
// in for a missing uv2. The buffer's channel record also lists channels it was asked for and
// lacks; the device gives those their defaults.
uint32_t FeedableChannels(const Mesh& mesh)
{
    uint32_t channels = mesh.GetAvailableChannels() | kVertexChannelMaskColor;
    if (channels & kVertexChannelMaskTexCoord0)
        channels |= kVertexChannelMaskTexCoord1;
    return channels;
}

// The entry's mesh and submesh; false when there is nothing to draw.
bool PrepareMesh(const BatchInstance& entry, EntryDraw& draw)
{
    draw.renderer = static_cast<MeshRenderer*>(entry.renderer);
    draw.mesh = draw.renderer->GetMeshForRendering();
    if (!draw.mesh || draw.mesh->GetSubMeshCount() == 0)
        return false;
    const int last = draw.mesh->GetSubMeshCount() - 1;
    draw.submesh = &draw.mesh->GetSubMesh(entry.subsetIndex < last ? entry.subsetIndex : last);
    draw.indexCount = draw.submesh->indexCount + (draw.submesh->topology == kTopologyTriangleStrip ? 1 : 0);
    draw.transformType = entry.transformType;
    draw.staticBatchIndex = draw.renderer->GetStaticBatchIndex();
    return true;
}

// The entry with its mesh's device buffer brought up to date; false when the mesh has none.
bool Prepare(const BatchInstance& entry, const VertexChannelBindings& channels, EntryDraw& draw)
{
    if (!PrepareMesh(entry, draw))
        return false;
    draw.vbo = draw.mesh->GetSharedVBO(channels.sourceMask);
    if (!draw.vbo)
        return false;
    draw.availableChannels = draw.mesh->GetBufferChannels() & channels.sourceMask & FeedableChannels(*draw.mesh);
    return true;
}

// An entry of a dynamic batch, which reads the mesh's own arrays: its device buffer is left as it is, so
// a mesh changed every frame is not uploaded for nothing; the channels are those the buffer would hold.
bool PrepareForDynamicBatch(const BatchInstance& entry, const VertexChannelBindings& channels, EntryDraw& draw)
{
    if (!PrepareMesh(entry, draw) || draw.mesh->GetIndexBuffer().empty())
        return false;
    draw.availableChannels =
        draw.mesh->GetSharedVBOChannels(channels.sourceMask) & channels.sourceMask & FeedableChannels(*draw.mesh);
    return true;
}

uint32_t JoinedIndexCount(const SubMesh& submesh)
{
    return submesh.indexCount + (submesh.topology == kTopologyTriangleStrip ? 3 : 0);
}

bool DynamicBatchingEnabled()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return !settings || settings->enableDynamicBatching;
}

void DrawOneByOne(const BatchInstance* entries, int count, const VertexChannelBindings& channels,
                  const MaterialPropertyBlock* properties, float inverseScale)
{
    GfxDevice& device = GetGfxDevice();
    for (int i = 0; i < count; ++i)
    {
        EntryDraw draw;
        if (!Prepare(entries[i], channels, draw))
            continue;
        if (properties)
            device.SetMaterialProperties(*properties);
        device.SetInverseScale(inverseScale);
        device.SetWorldMatrixAndType(entries[i].worldMatrix.m_Data, entries[i].transformType);
        DrawVBOSubMesh(*draw.vbo, *draw.mesh, channels, entries[i].subsetIndex);
    }
}

// The static run starting at entries[0]; its length.
int DrawStaticRun(const BatchInstance* entries, int count, const VertexChannelBindings& channels,
                  const EntryDraw& first, const MaterialPropertyBlock* properties, float inverseScale)
{
    int run = 1;
    uint32_t total = JoinedIndexCount(*first.submesh);
    for (; run < count; ++run)
    {
        EntryDraw next;
        if (!Prepare(entries[run], channels, next) || next.transformType != first.transformType ||
            next.staticBatchIndex != first.staticBatchIndex || next.submesh->topology != first.submesh->topology ||
            next.vbo != first.vbo || next.availableChannels != first.availableChannels)
            break;
        const uint32_t added = JoinedIndexCount(*next.submesh);
        if (total + added > uint32_t(GfxDevice::GetStaticBatchIndexLimit()))
            break;
        total += added;
    }
    if (run == 1 || first.mesh->GetIndexBuffer().empty())
    {
        DrawOneByOne(entries, run, channels, properties, inverseScale);
        return run;
    }
    GfxDevice& device = GetGfxDevice();
    if (!device.BeginStaticBatching(channels, GfxPrimitiveType(first.submesh->topology)))
    {
        DrawOneByOne(entries, run, channels, properties, inverseScale);
        return run;
    }
    IndexBufferData indices;
    first.mesh->FillIndexBufferData(indices);
    for (int i = 0; i < run; ++i)
    {
        EntryDraw draw;
        Prepare(entries[i], channels, draw);
        device.StaticBatchMesh(draw.submesh->firstVertex, draw.submesh->vertexCount, indices, draw.submesh->firstByte,
                               draw.submesh->indexCount);
    }
    device.EndStaticBatching(*first.vbo, entries[0].worldMatrix.m_Data, first.transformType);
    first.mesh->SetCPUFence(device.InsertCPUFence());
    return run;
}

// The dynamic run starting at entries[0]; its length.
int DrawDynamicRun(const BatchInstance* entries, int count, const VertexChannelBindings& channels,
                   const EntryDraw& first, const MaterialPropertyBlock* properties, float inverseScale)
{
    const uint32_t requested = channels.sourceMask;
    int run = 1;
    uint32_t vertexTotal = first.submesh->vertexCount;
    uint32_t indexTotal = first.indexCount;
    for (; run < count; ++run)
    {
        EntryDraw next;
        if (!PrepareForDynamicBatch(entries[run], channels, next) || next.transformType != first.transformType ||
            next.staticBatchIndex != 0 || next.submesh->topology != first.submesh->topology ||
            !MeshRenderer::CanDynamicBatch(*next.mesh, requested, next.submesh->vertexCount) ||
            next.availableChannels != first.availableChannels)
            break;
        const uint32_t vertices = vertexTotal + next.submesh->vertexCount;
        const uint32_t indices = indexTotal + JoinedIndexCount(*next.submesh);
        if (vertices >= MeshRenderer::kMaxBatchVertices || indices > MeshRenderer::kMaxBatchIndices)
            break;
        vertexTotal = vertices;
        indexTotal = indices;
    }
    if (vertexTotal == 0 || indexTotal == 0)
        return run;
    if (run == 1)
    {
        DrawOneByOne(entries, run, channels, properties, inverseScale);
        return run;
    }
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, first.availableChannels, vertexTotal, indexTotal,
                                     GfxPrimitiveType(first.submesh->topology)))
    {
        DrawOneByOne(entries, run, channels, properties, inverseScale);
        return run;
    }
    int finalType = 0;
    for (int i = 0; i < run; ++i)
    {
        EntryDraw draw;
        PrepareForDynamicBatch(entries[i], channels, draw);
        VertexBufferData vertices;
        IndexBufferData indices;
        draw.mesh->FillVertexBufferData(vertices, first.availableChannels);
        draw.mesh->FillIndexBufferData(indices);
        draw.mesh->SetCPUFence(fence);
        device.DynamicBatchMesh(entries[i].worldMatrix.m_Data, vertices, draw.submesh->firstVertex,
                                draw.submesh->vertexCount, indices, draw.submesh->firstByte, draw.submesh->indexCount);
        finalType = entries[i].transformType;
    }
    // The vertices are already in world space; a uniform scale is left for normalisation only.
    if (finalType & kUniformScaleTransform)
        finalType = (finalType & ~3) | kNonUniformScaleTransform;
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(finalType);
    device.InsertCPUFence();
    return run;
}
} // namespace

void MeshRenderer::RenderMultiple(const BatchInstance* entries, int count, const VertexChannelBindings& channels)
{
    if (count <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    const float inverseScale = device.GetBuiltinParamValues().instanceScale[3];
    const MaterialPropertyBlock* properties = entries[0].renderer->GetPropertyBlock();
    if (properties)
        device.SetMaterialProperties(*properties);
    const bool dynamicBatching = DynamicBatchingEnabled();

    int i = 0;
    while (i < count)
    {
        EntryDraw first;
        if (!PrepareMesh(entries[i], first))
        {
            ++i;
            continue;
        }
        if (first.staticBatchIndex != 0)
        {
            if (Prepare(entries[i], channels, first))
                i += DrawStaticRun(entries + i, count - i, channels, first, properties, inverseScale);
            else
                ++i;
        }
        else if (dynamicBatching && CanDynamicBatch(*first.mesh, channels.sourceMask, first.submesh->vertexCount) &&
                 first.indexCount < kMaxBatchIndices && first.submesh->topology != kTopologyLineStrip &&
                 PrepareForDynamicBatch(entries[i], channels, first))
            i += DrawDynamicRun(entries + i, count - i, channels, first, properties, inverseScale);
        else
        {
            DrawOneByOne(entries + i, 1, channels, properties, inverseScale);
            ++i;
        }
    }
}
