// Sprite runs: consecutive sprites of one pass are transformed on the CPU into one dynamic batch of
// at most 2048 indices.
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"

#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"

namespace
{
// The cast is unchecked, so each entry's renderer must be a SpriteRenderer.
Sprite* EntrySprite(const BatchInstance& entry)
{
    return static_cast<SpriteRenderer*>(entry.renderer)->GetSprite().Get();
}

// Draws one group in a single dynamic batch. The totals must cover every drawable entry in the
// range, since they size the buffers before any sprite is written. The first entry's property
// block applies to the whole group.
void RenderBatch(const BatchInstance* entries, int count, uint32_t indexTotal, uint32_t vertexTotal,
                 const VertexChannelBindings& channels)
{
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    if (const MaterialPropertyBlock* properties = entries[0].renderer->GetPropertyBlock())
        device.SetMaterialProperties(*properties);
    const uint32_t spriteChannels = GetSpriteVertexChannels(channels.sourceMask);
    // Read before the batch so each sprite can be stamped with the fence that InsertCPUFence
    // places after it. A failed BeginDynamicBatching returns before any sprite is stamped.
    const uint32_t fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, spriteChannels, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    for (int i = 0; i < count; ++i)
    {
        Sprite* sprite = EntrySprite(entries[i]);
        // Such entries counted as zero in the totals, so skipping them keeps the sizes right.
        if (!sprite || sprite->GetRenderData().indices.empty())
            continue;
        const SpriteRenderData& data = sprite->GetRenderData();
        sprite->SetCPUFence(fence);
        const ColorRGBA32 color = static_cast<SpriteRenderer*>(entries[i].renderer)->GetVertexColor();
        device.DynamicBatchSprite(entries[i].worldMatrix.m_Data, data.vertices.data(),
                                  static_cast<uint32_t>(data.vertices.size()), data.indices.data(),
                                  static_cast<uint32_t>(data.indices.size()), color);
    }
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
} // namespace

void SpriteRenderer::RenderMultiple(const BatchInstance* entries, int count, const VertexChannelBindings& channels)
{
    int groupStart = 0, groupCount = 0;
    uint32_t groupIndices = 0, groupVertices = 0;
    for (int i = 0; i < count; ++i)
    {
        uint32_t indices = 0, vertices = 0;
        static_cast<SpriteRenderer*>(entries[i].renderer)->GetGeometrySize(indices, vertices);
        // While the group is empty its start moves past unresolved entries, so the first entry,
        // whose properties RenderBatch uses, has a sprite.
        if (!EntrySprite(entries[i]))
        {
            // A sprite that does not resolve ends no group; it is simply left out of it.
            if (groupCount == 0)
                groupStart = i + 1;
            continue;
        }
        // With 1500 indices gathered and 600 more arriving, 2100 exceeds 2048: the 1500 are drawn
        // and this sprite starts the next group.
        if (groupIndices + indices > kMaxBatchIndices)
        {
            // A single sprite above the limit can't be split, so it is drawn by itself.
            if (groupCount == 0)
            {
                RenderBatch(entries + i, 1, indices, vertices, channels);
                groupStart = i + 1;
                continue;
            }
            // Passes the span of entries, not groupCount, because unresolved entries may lie
            // inside the group.
            RenderBatch(entries + groupStart, i - groupStart, groupIndices, groupVertices, channels);
            groupStart = i;
            groupCount = 0;
            groupIndices = groupVertices = 0;
        }
        ++groupCount;
        groupIndices += indices;
        groupVertices += vertices;
    }
    // The loop draws a group when the next sprite overflows it, so the last one is still pending
    // here.
    if (groupCount > 0)
        RenderBatch(entries + groupStart, count - groupStart, groupIndices, groupVertices, channels);
}
