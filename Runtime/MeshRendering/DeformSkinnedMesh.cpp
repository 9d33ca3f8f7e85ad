/*
 * Computes a mesh's deformed vertices on the CPU, and DeformSkinnedMesh picks the cheapest route:
 * copy, skin, blend, or blend then skin. Blending copies the source stream and adds weighted
 * offsets in place, channel by channel and frame by frame. When bones follow, the blended copy
 * lives in a temporary buffer that takes the place of the source for the skinning kernels. The
 * source vertices are never written.
 */
#include "Runtime/MeshRendering/DeformSkinnedMesh.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/MeshRendering/MeshTypes.h"
#include "Runtime/MeshRendering/SkinningKernels.h"

namespace
{
// Reads and writes three consecutive floats at the address, so the channel must be stored as plain
// floats.
void AddScaled(uint8_t* at, const Vector3f& offset, float weight)
{
    float* v = reinterpret_cast<float*>(at);
    v[0] += weight * offset.x;
    v[1] += weight * offset.y;
    v[2] += weight * offset.z;
}

size_t StreamBytes(const SkinMeshInfo& info)
{
    // Negative values count as 0, and widening before the product keeps a large stream from
    // overflowing int.
    return size_t(std::max(info.sourceStride, 0)) * size_t(std::max(info.vertexCount, 0));
}

// Influences and matrices are both needed: a mesh with bind poses but no skin only blends.
bool HasBones(const SkinMeshInfo& info)
{
    return info.boneCount > 0 && info.influences && info.boneMatrices;
}

void Skin(const SkinMeshInfo& info)
{
    // The generic kernel runs only when the vectorized one answers false.
    if (!SkinVerticesVectorized(info))
        SkinVerticesGeneric(info);
}

void ApplyChannel(const MeshBlendShapeChannel& channel, float weight, const BlendShapeData& data,
                  const SkinMeshInfo& info, uint8_t* destination)
{
    const int first = channel.frameIndex, last = channel.frameIndex + channel.frameCount - 1;
    if (channel.frameCount <= 0 || first < 0 || size_t(last) >= data.shapes.size() ||
        size_t(last) >= data.fullWeights.size())
        return;
    const float* full = data.fullWeights.data();
    // With a first full weight of 50, weight 25 applies the frame at 0.5. A lone frame can get a
    // ratio above 1, which ApplyBlendShapeFrame clamps.
    if (weight < full[first] || first == last)
    {
        // A first frame at full weight 0 (or below) is applied completely by any weight above it.
        const float frameWeight = full[first] > 0 ? weight / full[first] : 1.0f;
        ApplyBlendShapeFrame(data.shapes[size_t(first)], data, frameWeight, info, destination);
        return;
    }
    // Past the last frame the last frame applies completely: nothing beyond this channel is read.
    if (weight >= full[last])
    {
        ApplyBlendShapeFrame(data.shapes[size_t(last)], data, 1.0f, info, destination);
        return;
    }
    // Finds the two frames around the weight. For full weights 30, 60, 100 and weight 75, k stops
    // at the 60 frame, t is 15 / 40 = 0.375, and the frames get 0.625 and 0.375.
    int k = first;
    while (k + 1 < last && full[k + 1] < weight)
        ++k;
    const float span = full[k + 1] - full[k];
    // Two frames with equal full weights would divide by zero; the later one is taken whole.
    const float t = span > 0 ? (weight - full[k]) / span : 1.0f;
    ApplyBlendShapeFrame(data.shapes[size_t(k)], data, 1.0f - t, info, destination);
    ApplyBlendShapeFrame(data.shapes[size_t(k + 1)], data, t, info, destination);
}
} // namespace

void ApplyBlendShapeFrame(const MeshBlendShape& shape, const BlendShapeData& data, float weight,
                          const SkinMeshInfo& info, uint8_t* destination)
{
    // Written as a negation so that a NaN weight is rejected too.
    if (!(weight > kBlendShapeWeightEpsilon))
        return;
    weight = std::min(weight, 1.0f);
    const bool normals = info.skinNormals && shape.hasNormals;
    const bool tangents = normals && info.skinTangents && shape.hasTangents;
    const size_t end = std::min<size_t>(size_t(shape.firstVertex) + shape.vertexCount, data.vertices.size());
    const size_t stride = size_t(info.sourceStride);
    for (size_t i = shape.firstVertex; i < end; ++i)
    {
        const BlendShapeVertex& offset = data.vertices[i];
        // Offsets are sparse: each record names the vertex it moves, and one outside the stream is
        // skipped rather than written past the buffer.
        if (offset.index >= uint32_t(info.vertexCount))
            continue;
        uint8_t* v = destination + size_t(offset.index) * stride;
        AddScaled(v, offset.vertex, weight);
        if (normals)
            AddScaled(v + info.normalOffset, offset.normal, weight);
        if (tangents)
            AddScaled(v + info.tangentOffset, offset.tangent, weight);
    }
}

void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination)
{
    // The whole stream is copied first, so vertices and channels without offsets keep their source
    // values.
    std::memcpy(destination, info.sourceVertices, StreamBytes(info));
    const BlendShapeData* data = info.blendShapes;
    if (!data || !info.blendShapeWeights)
        return;
    const int channels = std::min<int>(info.blendShapeWeightCount, int(data->channels.size()));
    for (int i = 0; i < channels; ++i)
    {
        const float weight = info.blendShapeWeights[i];
        if (weight > kBlendShapeWeightEpsilon)
            ApplyChannel(data->channels[size_t(i)], weight, *data, info, destination);
    }
}

void ReleaseSkinMeshInfoAllocation(SkinMeshInfo& info)
{
    if (info.allocation)
        NORVO_FREE(kMemSkinning, info.allocation);
    // Cleared along with its block, so a second call frees nothing.
    info.allocation = nullptr;
    info.boneMatrices = nullptr;
    info.blendShapeWeights = nullptr;
}

void DeformSkinnedMesh(const SkinMeshInfo& info)
{
    const size_t bytes = StreamBytes(info);
    if (bytes == 0 || !info.sourceVertices || !info.destinationVertices)
        return;
    const bool bones = HasBones(info);
    if (info.blendShapeWeightCount <= 0)
    {
        if (bones)
            Skin(info);
        else
            std::memcpy(info.destinationVertices, info.sourceVertices, bytes);
        return;
    }
    uint8_t* blended = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemSkinning, bytes, 16));
    ApplyBlendShapes(info, blended);
    if (bones)
    {
        // The caller's info is const, so a copy carries the changed source; its destination stays
        // the same.
        SkinMeshInfo fromBlended = info;
        fromBlended.sourceVertices = blended;
        Skin(fromBlended);
    }
    else
        std::memcpy(info.destinationVertices, blended, bytes);
    // Freed only here, since skinning reads from this buffer.
    NORVO_FREE(kMemSkinning, blended);
}
