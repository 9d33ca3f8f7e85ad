/*
 * Copies vertices into a tightly packed buffer while transforming positions, normals and tangents.
 * TransformVertices derives a normal matrix, then uses a table kernel when the source is one
 * interleaved stream with a supported channel set, and otherwise the per-channel loop in
 * TransformGeneric. TransformSpriteVertices serves the fixed sprite layout with its own kernels.
 * Both return the end of their output, so calls can be chained to append batches.
 */
#include "Runtime/MeshRendering/TransformVertices.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/VertexBytes.h"
#include "Runtime/MeshRendering/VertexTransformKernels.h"

namespace
{
// Bytes of colour and uvs per vertex, indexed by the result of GetTransformKernelIndex, so the
// order must match that function. The last entry is colour 4 plus two uvs of 8.
const int kCopiedSizes[6] = {0, 4, 8, 12, 16, 20};
const int kSpriteVertexSize = 20;

// The nine floats are stored column by column: n[0] to n[2] are the first column.
Vector3f MultiplyNormal(const float n[9], const Vector3f& v)
{
    return Vector3f(n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                    n[2] * v.x + n[5] * v.y + n[8] * v.z);
}

// Each channel is read through its own iterator, so the channels may lie in separate streams with
// different strides. Absent channels take no room in the output.
uint8_t* TransformGeneric(const StrideIterator<uint8_t> channels[kMaxVertexChannels], uint8_t* out, const Matrix4x4f& m,
                          const float normalMatrix[9], int count)
{
    // Indexed by channel; the zeros belong to channels that are transformed rather than copied.
    static const int kCopySizes[kMaxVertexChannels] = {0, 0, 4, 8, 8, 0};
    for (int v = 0; v < count; ++v)
    {
        if (!channels[kVertexChannelVertex].IsNull())
        {
            Vector3f p = m.MultiplyPoint3(Load3(&channels[kVertexChannelVertex][v]));
            std::memcpy(out, &p, 12);
            out += 12;
        }
        if (!channels[kVertexChannelNormal].IsNull())
        {
            Vector3f n = MultiplyNormal(normalMatrix, Load3(&channels[kVertexChannelNormal][v]));
            std::memcpy(out, &n, 12);
            out += 12;
        }
        for (int c = kVertexChannelColor; c <= kVertexChannelTexCoord1; ++c)
            if (!channels[c].IsNull())
            {
                std::memcpy(out, &channels[c][v], kCopySizes[c]);
                out += kCopySizes[c];
            }
        if (!channels[kVertexChannelTangent].IsNull())
        {
            const uint8_t* t = &channels[kVertexChannelTangent][v];
            Vector3f tangent = MultiplyNormal(normalMatrix, Load3(t));
            std::memcpy(out, &tangent, 12);
            std::memcpy(out + 12, t + 12, 4);
            out += 16;
        }
    }
    return out;
}
} // namespace

uint8_t* TransformVertices(const StrideIterator<uint8_t> channels[kMaxVertexChannels], uint8_t* destination,
                           const Matrix4x4f& m, int vertexCount, bool multiStream)
{
    if (vertexCount <= 0)
        return destination;
    // Only the first column is measured, which cancels a uniform scale. With column lengths 2, 4
    // and 2 the results are 1, 2 and 1, so other axes keep their ratio to the first.
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    // A collapsed first column keeps the matrix as it is instead of dividing by almost zero.
    const float scale = length > 1e-6f ? 1.0f / length : 1.0f;
    const float normalMatrix[9] = {m[0] * scale, m[1] * scale, m[2] * scale, m[4] * scale, m[5] * scale,
                                   m[6] * scale, m[8] * scale, m[9] * scale, m[10] * scale};

    const bool hasNormal = !channels[kVertexChannelNormal].IsNull();
    const bool hasTangent = !channels[kVertexChannelTangent].IsNull();
    const int index =
        GetTransformKernelIndex(!channels[kVertexChannelColor].IsNull(), !channels[kVertexChannelTexCoord0].IsNull(),
                                !channels[kVertexChannelTexCoord1].IsNull());
    // The kernels multiply normals by the plain 3x3 part, which equals N only for a unit first column.
    const bool unitNormalMatrix = scale == 1.0f || std::fabs(length - 1.0f) < 1e-6f;
    // The kernels need one shared stride, a supported set of copied channels, a position, and
    // normals wherever there are tangents. A matrix scaled by 2 also goes the generic way, since
    // its normals need the divided matrix.
    if (multiStream || index < 0 || (hasTangent && !hasNormal) || !unitNormalMatrix ||
        channels[kVertexChannelVertex].IsNull())
        return TransformGeneric(channels, destination, m, normalMatrix, vertexCount);

    const StrideIterator<uint8_t>& positions = channels[kVertexChannelVertex];
    const int stride = positions.GetStride();
    const uint8_t* begin = positions.GetPointer();
    const uint8_t* end = begin + static_cast<ptrdiff_t>(vertexCount) * stride;
    // The kernels receive one address for colour and uvs together: that of the first one present,
    // or null when there is none.
    const uint8_t* copied = nullptr;
    for (int c = kVertexChannelColor; c <= kVertexChannelTexCoord1 && !copied; ++c)
        copied = channels[c].GetPointer();
    if (hasTangent)
        kTransformPositionsNormalsTangents[index](begin, end, copied, m, destination, stride,
                                                  channels[kVertexChannelTangent].GetPointer());
    else if (hasNormal)
        kTransformPositionsNormals[index](begin, end, copied, m, destination, stride);
    else
        kTransformPositions[index](begin, end, copied, m, destination, stride);
    // The end is computed rather than taken from the kernel, so this sum must match what the
    // kernel writes. Normal, tangent and 12 copied bytes give 12 + 12 + 12 + 16 = 52.
    const int vertexBytes = 12 + (hasNormal ? 12 : 0) + kCopiedSizes[index] + (hasTangent ? 16 : 0);
    return destination + static_cast<ptrdiff_t>(vertexCount) * vertexBytes;
}

uint8_t* TransformSpriteVertices(const void* source, uint32_t sourceBytes, const Matrix4x4f& matrix,
                                 uint8_t* destination, uint32_t channelMask, uint32_t color)
{
    // Whole vertices only: 50 bytes give 2, and the 10 left over are ignored.
    const uint32_t count = sourceBytes / kSpriteVertexSize;
    if (count == 0)
        return destination;
    const uint8_t* end = static_cast<const uint8_t*>(source) + count * kSpriteVertexSize;
    const bool normal = (channelMask & kVertexChannelMaskNormal) != 0;
    const bool tangent = (channelMask & kVertexChannelMaskTangent) != 0;
    if (normal && tangent)
    {
        TransformSpriteVerticesNormalsTangents(source, end, matrix, destination, color);
        return destination + count * 52;
    }
    // A tangent bit without the normal bit has no effect and ends in the plain layout.
    if (normal)
    {
        TransformSpriteVerticesNormals(source, end, matrix, destination, color);
        return destination + count * 36;
    }
    // Position 12, colour 4 and uv 8 make 24 bytes; a normal raises that to 36, and a tangent to
    // 52.
    TransformSpriteVerticesPlain(source, end, matrix, destination, color);
    return destination + count * 24;
}
