/*
 * Gathers the indices and vertices of several meshes or sprites into one batch. The index routines
 * link strips with repeated indices and shift each mesh's indices to where its vertices land in
 * the batch. The vertex routines work out where the source data starts and leave the transforming
 * to shared code. BatchMeshVertices takes every masked channel as present, which
 * GetMissingChannels can establish beforehand.
 */
#include "Runtime/GfxDevices/BatchGeometry.h"

#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/SpriteVertex.h"
#include "Runtime/MeshRendering/TransformVertices.h"

uint32_t GetStripJoinExtra(uint32_t batchIndexCount, uint32_t count)
{
    if (count == 0)
        return 0;
    // A strip of 5 joining a filled batch adds 2 + 1 = 3 indices; opening an empty batch it adds
    // only 1.
    return (batchIndexCount ? 2 : 0) + (count & 1);
}

void AppendStaticBatchIndices(uint16_t* scratch, uint32_t& indexCount, const uint16_t* source, uint32_t count,
                              bool strip)
{
    if (count == 0)
        return;
    uint16_t* out = scratch + indexCount;
    // The two repeated indices produce only zero-area triangles between the strips: 0 1 2 3
    // followed by 4 5 6 7 becomes 0 1 2 3 3 4 4 5 6 7.
    if (strip && indexCount)
    {
        *out++ = scratch[indexCount - 1];
        *out++ = source[0];
    }
    std::memcpy(out, source, count * sizeof(uint16_t));
    out += count;
    // Winding alternates with the position in a strip, so the length is kept even for the strip
    // that comes next.
    if (strip && (count & 1))
    {
        *out = out[-1];
        ++out;
    }
    indexCount = (uint32_t)(out - scratch);
}

uint32_t CopyBatchIndicesWithOffset(uint16_t* destination, const uint16_t* source, uint32_t byteOffset, uint32_t count,
                                    uint32_t firstVertex, uint32_t batchVertexTotal, bool strip)
{
    if (count == 0)
        return 0;
    // The offset counts bytes, not indices, so the pointer is moved as a byte pointer.
    const uint16_t* in = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(source) + byteOffset);
    // Wraparound in 16 bits makes a downward shift work too: with firstVertex 100 and
    // batchVertexTotal 40 the shift is 65476, and index 105 becomes 45.
    const uint16_t shift = (uint16_t)(batchVertexTotal - firstVertex);
    uint16_t* out = destination;
    const bool join = strip && batchVertexTotal != 0;
    if (join)
    {
        // The previous mesh's last index is already in place just before destination.
        *out = out[-1];
        ++out;
        *out++ = (uint16_t)(in[0] + shift);
    }
    for (uint32_t i = 0; i < count; ++i)
        *out++ = (uint16_t)(in[i] + shift);
    if (join && (count & 1))
    {
        *out = out[-1];
        ++out;
    }
    return (uint32_t)(out - destination);
}

uint32_t GetMissingChannels(const VertexBufferData& vertices, uint32_t channelMask)
{
    uint32_t missing = 0;
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        const VertexChannelRecord& channel = vertices.channels[c];
        const bool present = channel.dimension != 0 && channel.stream < kMaxVertexStreams;
        if ((channelMask & (1u << c)) && !present)
            missing |= 1u << c;
    }
    return missing;
}

uint32_t BatchMeshVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexBufferData& vertices,
                           uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    StrideIterator<uint8_t> channels[kMaxVertexChannels];
    int firstStream = -1;
    bool multiStream = false;
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        if (!(channelMask & (1u << c)))
            continue;
        const VertexChannelRecord& channel = vertices.channels[c];
        const VertexStreamRecord& stream = vertices.streams[channel.stream];
        // The address of this channel in the first wanted vertex: start of the stream, place
        // within the vertex, then firstVertex whole strides.
        uint8_t* data =
            const_cast<uint8_t*>(vertices.data) + stream.offset + channel.offset + (size_t)firstVertex * stream.stride;
        channels[c] = StrideIterator<uint8_t>(data, stream.stride);
        if (firstStream < 0)
            firstStream = channel.stream;
        // Becomes true once a masked channel lives in a different stream from the first masked
        // one.
        multiStream |= channel.stream != firstStream;
    }
    TransformVertices(channels, destination, matrix, (int)vertexCount, multiStream);
    return vertexCount;
}

void BatchSpriteVertices(uint8_t* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                         const Matrix4x4f& matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount, uint32_t color, uint32_t batchVertexTotal)
{
    TransformSpriteVertices(vertices, vertexCount * (uint32_t)sizeof(SpriteVertex), matrix, vertexDestination,
                            channelMask, color);
    // The first sprite's indices already fit and are copied as they are; after 8 batched vertices,
    // index 2 has to become 10.
    if (batchVertexTotal == 0)
    {
        std::memcpy(indexDestination, indices, indexCount * sizeof(uint16_t));
        return;
    }
    for (uint32_t i = 0; i < indexCount; ++i)
        indexDestination[i] = (uint16_t)(indices[i] + batchVertexTotal);
}
