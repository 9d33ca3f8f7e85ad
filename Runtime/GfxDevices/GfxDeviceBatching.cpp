// The static and dynamic batches every device shares.
#include "Runtime/GfxDevices/GfxDevice.h"

#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/BatchGeometry.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDeviceBatchState.h"
#include "Runtime/GfxDevices/VertexChannelDefaults.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Geometry/VBOUtility.h"

namespace
{
// Channel-mask bits for normal and tangent. DynamicBatchSprite passes on just these two, since
// position, colour and uv are part of each sprite vertex.
const uint32_t kNormalBit = 1u << 1;
const uint32_t kTangentBit = 1u << 5;

// Line strips have no case here and would fall through to triangles, so BeginDynamicBatching must
// refuse them before it calls this.
int GetDynamicRenderMode(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return kDrawIndexedTriangleStrip;
    case kPrimitiveQuads:
        return kDrawIndexedQuads;
    case kPrimitiveLines:
        return kDrawIndexedLines;
    case kPrimitivePoints:
        return kDrawIndexedPoints;
    default:
        return kDrawIndexedTriangles;
    }
}

// Bytes of a sprite vertex in a batch: position, colour and uv, with a normal (and then a tangent)
// when the mask has them.
uint32_t GetSpriteVertexStride(uint32_t channelMask)
{
    const bool normal = (channelMask & kNormalBit) != 0;
    // A tangent counts only together with a normal: no normal gives 24 bytes, a normal alone 36,
    // both 52, and a tangent bit without the normal bit still 24.
    return 24 + (normal ? 12 : 0) + (normal && (channelMask & kTangentBit) ? 16 : 0);
}

// The index data holds count indices from firstIndexByte.
bool HasIndices(const IndexBufferData& indices, uint32_t firstIndexByte, uint32_t count)
{
    // An empty range passes even when there is no index data, so the pointer and offset checks
    // below apply only when something will be read.
    if (count == 0)
        return true;
    // The offset is in bytes and indices take two, so an odd offset is refused. Byte 12 with count
    // 6 needs at least 12 indices in the data. The 64-bit sum cannot wrap past the limit.
    return indices.indices && indices.count >= 0 && (firstIndexByte & 1) == 0 &&
           (uint64_t)firstIndexByte / 2 + count <= (uint64_t)indices.count;
}
} // namespace

GfxDeviceBatchState::~GfxDeviceBatchState()
{
    // The scratch outlives single batches: the first BeginStaticBatching allocates it and later
    // ones reuse it, so it is freed here and not in EndStaticBatching.
    if (staticBatch.scratch)
        NORVO_FREE(kMemBatchedGeometry, staticBatch.scratch);
}

GfxDeviceBatchState& GfxDevice::GetBatchState()
{
    // Made on first use and then kept, so references taken by the batching methods stay valid from
    // Begin to End.
    if (!m_Batching)
        m_Batching.reset(new GfxDeviceBatchState());
    return *m_Batching;
}

// Opens a static batch and clears its totals. If the scratch cannot be allocated it returns false
// with the batch still inactive, and StaticBatchMesh then refuses meshes.
bool GfxDevice::BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology)
{
    StaticBatchState& batch = GetBatchState().staticBatch;
    if (!batch.scratch)
    {
        batch.scratch = static_cast<uint16_t*>(
            NORVO_MALLOC_ALIGNED(kMemBatchedGeometry, GetStaticBatchIndexLimit() * sizeof(uint16_t), 32));
        if (!batch.scratch)
            return false;
    }
    batch.startTicks = GetAbsoluteTimeTicks();
    batch.channels = channels;
    batch.indexCount = batch.vertexTotal = batch.meshCount = 0;
    batch.topology = topology;
    // An inverted, empty range, so that the first mesh sets both ends through min and max. Meshes
    // of 50 vertices at 100 and 20 at 300 give the range 100 to 320, end exclusive.
    batch.rangeBegin = 0xFFFFFFFF;
    batch.rangeEnd = 0;
    batch.active = true;
    return true;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                uint32_t firstIndexByte, uint32_t indexCount)
{
    StaticBatchState& batch = GetBatchState().staticBatch;
    if (!batch.active)
    {
        NORVO_ERROR("StaticBatchMesh outside BeginStaticBatching/EndStaticBatching");
        return;
    }
    // Both this check and the room check come before any total changes, so a mesh that is left out
    // has no effect on the batch.
    if (!HasIndices(indices, firstIndexByte, indexCount))
    {
        NORVO_ERROR("StaticBatchMesh: the index range lies outside the index data");
        return;
    }
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // Joining two strips costs extra indices, which have to count against the limit before
    // anything is written to the scratch.
    const uint32_t added = indexCount + (strip ? GetStripJoinExtra(batch.indexCount, indexCount) : 0);
    if ((uint64_t)batch.indexCount + added > (uint64_t)GetStaticBatchIndexLimit())
    {
        NORVO_ERROR("StaticBatchMesh: the batch is full; mesh left out");
        return;
    }
    // This is the sum of the meshes' vertices, not the width of the range: the meshes at 100 and
    // 300 above add up to 70, while their range spans 220.
    batch.vertexTotal += vertexCount;
    batch.rangeBegin = std::min(batch.rangeBegin, firstVertex);
    batch.rangeEnd = std::max(batch.rangeEnd, firstVertex + vertexCount);
    // No vertex offset is passed, because the meshes share the vertex buffer given to
    // EndStaticBatching and their indices refer to it directly.
    AppendStaticBatchIndices(batch.scratch, batch.indexCount, indices.indices + firstIndexByte / 2, indexCount, strip);
    ++batch.meshCount;
}

// Draws the collected indices in one call, so a single world matrix applies to every mesh in the
// batch.
void GfxDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType)
{
    StaticBatchState& batch = GetBatchState().staticBatch;
    if (!batch.active)
    {
        NORVO_ERROR("EndStaticBatching without BeginStaticBatching");
        return;
    }
    SetWorldMatrixAndType(matrix, transformType);
    vbo.DrawWithIndices(batch.channels, batch.scratch, batch.indexCount, batch.topology, batch.rangeBegin,
                        batch.rangeEnd, batch.vertexTotal);
    m_FrameStats.AddBatch(batch.meshCount, GetPrimitiveCount(batch.topology, batch.indexCount), batch.vertexTotal,
                          (int64_t)(GetAbsoluteTimeTicks() - batch.startTicks));
    batch.active = false;
}

bool GfxDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                     uint32_t maxIndices, GfxPrimitiveType topology)
{
    DynamicBatchState& batch = GetBatchState().dynamicBatch;
    // Cleared before the checks, so a refused Begin leaves no open batch whose old write pointers
    // DynamicBatchMesh could still use.
    batch.active = false;
    if (topology == kPrimitiveLineStrip)
    {
        // The dynamic buffer has no line-strip mode, and drawing the strip as triangles is wrong.
        NORVO_ERROR("Dynamic batching of line strips is not supported");
        return false;
    }
    if (maxVertices > 0x10000)
    {
        // 16-bit indices address no more vertices than this.
        NORVO_ERROR("Dynamic batch of more than 65536 vertices refused");
        return false;
    }
    batch.startTicks = GetAbsoluteTimeTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.maxVertices = maxVertices;
    batch.topology = topology;
    // Each quad of 4 indices is stored as two triangles, 6 indices: a limit of 8 becomes 12.
    // Dividing first drops an incomplete quad, so 10 also gives 12.
    batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.vertexTotal = batch.indexTotal = batch.meshCount = 0;
    batch.stride = (uint32_t)GetDefaultVertexStride(channelMask);
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // The chunk is acquired at its maximum size, and the batch is open only if that succeeds.
    // EndDynamicBatching commits what was really written.
    batch.active = GetDynamicVBO().AcquireChunk(channelMask, maxVertices, batch.maxIndices,
                                                GetDynamicRenderMode(topology), &vertices, &indices);
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indexWrite = indices;
    return batch.active;
}

// Room for vertexCount more vertices and indexCount more indices in the acquired chunk.
static bool DynamicBatchHasRoom(const DynamicBatchState& batch, uint32_t vertexCount, uint32_t indexCount)
{
    if ((uint64_t)batch.vertexTotal + vertexCount <= batch.maxVertices &&
        (uint64_t)batch.indexTotal + indexCount <= batch.maxIndices)
        return true;
    NORVO_ERROR("Dynamic batch is full; geometry left out");
    return false;
}

// Transforms a mesh's vertices on the CPU and appends them to the chunk with rebased indices. A
// mesh that fails a check leaves the write pointers and totals as they were.
void GfxDevice::DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                                 uint32_t indexCount)
{
    DynamicBatchState& batch = GetBatchState().dynamicBatch;
    if (!batch.active)
    {
        NORVO_ERROR("DynamicBatchMesh outside an acquired dynamic batch");
        return;
    }
    // GetMissingChannels must return zero: each channel in the batch's mask has to be present, as
    // the vertex stride is fixed for the whole batch.
    if (!HasIndices(indices, firstIndexByte, indexCount) ||
        (uint64_t)firstVertex + vertexCount > vertices.vertexCount || (vertexCount && !vertices.data) ||
        GetMissingChannels(vertices, batch.channelMask))
    {
        NORVO_ERROR("DynamicBatchMesh: the mesh lacks the vertices, channels or indices asked for");
        return;
    }

    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const uint16_t* source = indices.indices;
    uint32_t sourceByte = firstIndexByte;
    uint32_t count = indexCount;
    std::vector<uint16_t> triangles;
    // Quads are converted into a temporary list first, so the copy below handles them like
    // triangles: 8 indices become 12, read from byte 0 of that list.
    if (batch.topology == kPrimitiveQuads)
    {
        triangles.resize(indexCount / 4 * 6);
        ConvertQuadIndices(triangles.data(), (int)(triangles.size() * sizeof(uint16_t)),
                           indices.indices + firstIndexByte / 2, (int)(indexCount / 4));
        source = triangles.data();
        sourceByte = 0;
        count = (uint32_t)triangles.size();
    }
    if (strip && batch.vertexTotal && !batch.indexTotal && count)
    {
        // A strip joins the previous mesh's last index; there is none to join.
        NORVO_ERROR("DynamicBatchMesh: a strip cannot follow a mesh without indices");
        return;
    }
    // The first mesh has nothing to join and needs no extra. For later strips the join indices
    // must be part of the room check, because the copy writes them as well.
    const uint32_t extra = strip && batch.vertexTotal ? GetStripJoinExtra(batch.indexTotal, count) : 0;
    if (!DynamicBatchHasRoom(batch, vertexCount, count + extra))
        return;

    // Vertices from firstVertex on land at vertexTotal, so with firstVertex 100 and 40 vertices
    // already in the batch, index 103 has to become 43. This needs the total from before this mesh
    // is added.
    const uint32_t written =
        CopyBatchIndicesWithOffset(batch.indexWrite, source, sourceByte, count, firstVertex, batch.vertexTotal, strip);
    BatchMeshVertices(batch.vertexWrite, Matrix4x4f(matrix), vertices, firstVertex, vertexCount, batch.channelMask);
    // Advance by the count the copy returned, not by indexCount, which leaves out strip joins and
    // the growth of quads.
    batch.indexWrite += written;
    batch.vertexWrite += (size_t)vertexCount * batch.stride;
    batch.indexTotal += written;
    batch.vertexTotal += vertexCount;
    ++batch.meshCount;
}

// Returns the batch's mesh count, which tells success from refusal: with two meshes in the batch,
// an added sprite returns 3 and a refused one 2.
int GfxDevice::DynamicBatchSprite(const float matrix[16], const SpriteVertex* vertices, uint32_t vertexCount,
                                  const uint16_t* indices, uint32_t indexCount, const ColorRGBA32& color)
{
    DynamicBatchState& batch = GetBatchState().dynamicBatch;
    if (!batch.active)
    {
        NORVO_ERROR("DynamicBatchSprite outside an acquired dynamic batch");
        return (int)batch.meshCount;
    }
    if ((vertexCount && !vertices) || (indexCount && !indices))
        return (int)batch.meshCount;
    if (GetSpriteVertexStride(batch.channelMask) != batch.stride)
    {
        // Sprites always bring position, colour and uv; other layouts would misplace every vertex.
        NORVO_ERROR("DynamicBatchSprite: the batch's channels do not match sprite vertices");
        return (int)batch.meshCount;
    }
    if (!DynamicBatchHasRoom(batch, vertexCount, indexCount))
        return (int)batch.meshCount;
    // The vertex total goes in as the base for the sprite's indices, so it must not be advanced
    // until after this call.
    BatchSpriteVertices(batch.vertexWrite, batch.indexWrite, batch.channelMask & (kNormalBit | kTangentBit),
                        Matrix4x4f(matrix), vertices, vertexCount, indices, indexCount, color.GetUInt32(),
                        batch.vertexTotal);
    batch.indexWrite += indexCount;
    batch.vertexWrite += (size_t)vertexCount * batch.stride;
    batch.indexTotal += indexCount;
    batch.vertexTotal += vertexCount;
    return (int)++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = GetBatchState().dynamicBatch;
    if (!batch.active)
    {
        NORVO_ERROR("EndDynamicBatching without an acquired dynamic batch");
        return;
    }
    DynamicVBO& vbo = GetDynamicVBO();
    // Commit comes before the draw and passes the totals actually written, which may be well below
    // the maximum acquired.
    vbo.CommitChunk(batch.vertexTotal, batch.indexTotal);
    // The meshes' own matrices were already applied when their vertices were written, so a world
    // matrix here would transform them twice.
    const Matrix4x4f identity;
    SetWorldMatrixAndType(identity.m_Data, transformType);
    vbo.DrawLastChunk(batch.channels);
    // Quads were written as triangle indices, so they are counted as triangles.
    const GfxPrimitiveType counted = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    m_FrameStats.AddBatch(batch.meshCount, GetPrimitiveCount(counted, batch.indexTotal), batch.vertexTotal,
                          (int64_t)(GetAbsoluteTimeTicks() - batch.startTicks));
    batch.active = false;
}

// Adds a batch counted by the caller to the frame's statistics, with zero ticks because no time
// was measured here.
void GfxDevice::AddBatchingStats(int batchedPrimitives, int batchedVertices, int batchedDrawCalls)
{
    m_FrameStats.AddBatch((uint32_t)batchedDrawCalls, (uint32_t)batchedPrimitives, (uint32_t)batchedVertices, 0);
}
