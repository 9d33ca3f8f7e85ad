/*
 * Packs a mesh's vertex channels, indices and skin into bit vectors and rebuilds them.
 * CompressMesh brings the vertex data to float form and packs one channel after another;
 * DecompressMesh derives the vertex count and the channel set from the item counts, resizes the
 * mesh and unpacks into it. No flags record which channels exist, so an empty vector means an
 * absent channel. Both sides must agree on the order inside shared vectors: UV0 before UV1, the z
 * sign before the w sign, and weights that run on until a vertex reaches 31 steps.
 */
#include "Runtime/MeshRendering/CompressedMesh.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
struct LevelBits
{
    int positions, texCoords, normals;
};
// Indexed by level; entry 0 serves every level outside 1 to 3. The normals size is used for
// tangents too.
const LevelBits kLevelBits[4] = {{0, 0, 0}, {20, 16, 8}, {16, 10, 8}, {10, 8, 6}};
// The whole weight of a vertex in integer steps. Reaching this sum marks the end of a vertex's
// weights, so no count per vertex is stored.
const int kWeightSteps = 31;

// (x, y) of each element of a channel, for the normal and tangent forms.
std::vector<float> GatherXY(const StrideIterator<float>& channel, uint32_t count)
{
    std::vector<float> xy(2 * static_cast<size_t>(count));
    for (uint32_t v = 0; v < count; ++v)
    {
        const float* e = &channel[v];
        xy[2 * v] = e[0];
        xy[2 * v + 1] = e[1];
    }
    return xy;
}

// Stores at most three weights per vertex and leaves out what the decoder can infer. Weights 0.4,
// 0.3, 0.2 and 0.1 become 12, 9 and 6 steps, sum 27, with four bone indices; the fourth weight
// comes back as 31 - 27 = 4 steps. Weights 0.5 and 0.5 become 15 and 15, and the last is raised to
// 16 so that the sum reaches 31 and ends the vertex.
void CompressSkin(CompressedMesh& compressed, const std::vector<BoneInfluence>& skin)
{
    std::vector<uint32_t> weights, bones;
    for (const BoneInfluence& influence : skin)
    {
        // Finds the last slot with a weight. Zeros before it are still stored, because slots are
        // known only by their position. With no weight at all, slot 0 is stored and raised to 31
        // steps below.
        int last = 0;
        for (int slot = 3; slot >= 1; --slot)
            if (influence.weight[slot] != 0.0f)
            {
                last = slot;
                break;
            }
        int sum = 0, stored = 0;
        // Stops once the steps reach 31, exactly where DecompressSkin moves to the next vertex;
        // one more item would shift every later vertex.
        for (int slot = 0; slot <= last && sum <= kWeightSteps - 1 && stored < 3; ++slot, ++stored)
        {
            // Weights outside 0..1 (or NaN) would not convert to steps.
            const float unit = influence.weight[slot];
            int weight = unit > 0.0f ? (unit < 1.0f ? static_cast<int>(unit * kWeightSteps) : kWeightSteps) : 0;
            weights.push_back(static_cast<uint32_t>(weight));
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[slot]));
            sum += weight;
        }
        if (sum <= kWeightSteps - 1)
        {
            // Three weights are stored and still fall short of 31. The decoder reads a fourth bone
            // index in that case, so it must be present.
            if (last == 3)
                bones.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
            else if (!weights.empty())
                weights.back() += kWeightSteps - sum;
        }
    }
    compressed.m_Weights.PackInts(weights.data(), static_cast<int>(weights.size()));
    compressed.m_BoneIndices.PackInts(bones.data(), static_cast<int>(bones.size()));
}

void DecompressSkin(const CompressedMesh& compressed, std::vector<BoneInfluence>& skin, uint32_t vertexCount)
{
    std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems), bones(compressed.m_BoneIndices.m_NumItems);
    for (uint32_t i = 0; i < weights.size(); ++i)
        weights[i] = compressed.m_Weights.Get(i);
    for (uint32_t i = 0; i < bones.size(); ++i)
        bones[i] = compressed.m_BoneIndices.Get(i);
    // A weight is at most the whole 31 steps; more is damage, and summing it would overflow.
    uint32_t clamped = 0;
    for (uint32_t& weight : weights)
        if (weight > static_cast<uint32_t>(kWeightSteps))
        {
            weight = kWeightSteps;
            ++clamped;
        }
    if (clamped)
        ReportLogMessage("Compressed mesh has " + std::to_string(clamped) + " bone weights above " +
                             std::to_string(kWeightSteps) + " steps; they are cut back",
                         0, "", __LINE__, kLogModeError);
    skin.assign(vertexCount, BoneInfluence());
    uint32_t vertex = 0;
    int slot = 0, sum = 0;
    size_t bone = 0;
    // Bones have their own cursor because a vertex can use one more bone index than weights.
    // Running out yields bone 0.
    auto nextBone = [&]() { return bone < bones.size() ? static_cast<int32_t>(bones[bone++]) : 0; };
    for (size_t i = 0; i < weights.size() && vertex < vertexCount; ++i)
    {
        BoneInfluence& influence = skin[vertex];
        influence.weight[slot] = static_cast<float>(weights[i] / static_cast<double>(kWeightSteps));
        influence.boneIndex[slot] = nextBone();
        sum += static_cast<int>(weights[i]);
        ++slot;
        // Short of 31 steps, the vertex goes on to its next slot; after three slots the fourth
        // takes the remainder without reading a weight.
        if (sum < kWeightSteps)
        {
            if (slot < 3)
                continue;
            influence.weight[3] = static_cast<float>((kWeightSteps - sum) / static_cast<double>(kWeightSteps));
            influence.boneIndex[3] = nextBone();
        }
        // The remaining slots stay 0, as the record was made.
        ++vertex;
        slot = 0;
        sum = 0;
    }
}
} // namespace

void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level)
{
    // Clears earlier contents, since a vector left filled would read as a channel this mesh may
    // not have.
    compressed = CompressedMesh();
    const LevelBits bits = level >= 1 && level <= 3 ? kLevelBits[level] : kLevelBits[0];
    const VertexData* source = &mesh.GetVertexData();
    const uint32_t n = source->GetDataPtr() ? source->GetVertexCount() : 0;
    // The packing reads float channels; half or byte ones are converted into a float copy first.
    VertexData floatCopy;
    if (n && !source->ConformsToChannelsLayout(kVertexChannelsFloat))
    {
        floatCopy.Resize(n, source->GetChannelMask(), kVertexStreamsSingle, kVertexChannelsFloat);
        CopyVertexDataChannels(n, source->GetChannelMask(), *source, floatCopy);
        // The copy is declared outside this branch because source points to it until the function
        // ends.
        source = &floatCopy;
    }
    const VertexData& data = *source;

    StrideIterator<float> positions = data.MakeStrideIterator<float>(kVertexChannelVertex);
    if (!positions.IsNull() && n)
        compressed.m_Vertices.PackFloats(&*positions, 3, positions.GetStride(), n, bits.positions, false);

    const std::vector<uint8_t>& indexBytes = mesh.GetIndexBuffer();
    std::vector<uint16_t> indices(indexBytes.size() / 2);
    if (!indices.empty())
        std::memcpy(indices.data(), indexBytes.data(), indices.size() * 2);
    compressed.m_Triangles.PackInts(indices.data(), static_cast<int>(indices.size()));

    StrideIterator<float> uv0 = data.MakeStrideIterator<float>(kVertexChannelTexCoord0);
    StrideIterator<float> uv1 = data.MakeStrideIterator<float>(kVertexChannelTexCoord1);
    if (!uv0.IsNull() && !uv1.IsNull() && n)
    {
        // All UV0 pairs come first, then all UV1 pairs: with 3 vertices, UV1 of vertex 0 starts at
        // float 6. Four floats per vertex are what tells DecompressMesh that UV1 exists.
        std::vector<float> both(4 * static_cast<size_t>(n));
        for (uint32_t v = 0; v < n; ++v)
        {
            std::memcpy(&both[2 * v], &uv0[v], 8);
            std::memcpy(&both[2 * (n + v)], &uv1[v], 8);
        }
        compressed.m_UV.PackFloats(both.data(), 2, 8, 2 * n, bits.texCoords, true);
    }
    else if (!uv0.IsNull() && n)
        compressed.m_UV.PackFloats(&*uv0, 2, uv0.GetStride(), n, bits.texCoords, true);
    else if (!uv1.IsNull() && n)
        NORVO_ERROR_OBJECT("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                           "UVs will be dropped.",
                           mesh.GetInstanceID());

    StrideIterator<float> normals = data.MakeStrideIterator<float>(kVertexChannelNormal);
    if (!normals.IsNull() && n)
    {
        // Only x and y are packed; z follows from the unit length except for its sign, which is
        // stored separately. A z of exactly 0 counts as not positive.
        std::vector<float> xy = GatherXY(normals, n);
        compressed.m_Normals.PackFloats(xy.data(), 2, 8, n, bits.normals, false);
        std::vector<uint32_t> signs(n);
        for (uint32_t v = 0; v < n; ++v)
            signs[v] = (&normals[v])[2] > 0.0f ? 1 : 0;
        compressed.m_NormalSigns.PackInts(signs.data(), static_cast<int>(n));
    }

    StrideIterator<float> tangents = data.MakeStrideIterator<float>(kVertexChannelTangent);
    if (!tangents.IsNull() && n)
    {
        std::vector<float> xy = GatherXY(tangents, n);
        compressed.m_Tangents.PackFloats(xy.data(), 2, 8, n, bits.normals, false);
        std::vector<uint32_t> signs(2 * static_cast<size_t>(n));
        // Two signs per vertex, z at 2v and w at 2v + 1. The size of w is not kept: it comes back
        // as 1 or -1.
        for (uint32_t v = 0; v < n; ++v)
        {
            signs[2 * v] = (&tangents[v])[2] > 0.0f ? 1 : 0;
            signs[2 * v + 1] = (&tangents[v])[3] > 0.0f ? 1 : 0;
        }
        compressed.m_TangentSigns.PackInts(signs.data(), static_cast<int>(signs.size()));
    }

    StrideIterator<uint32_t> colors = data.MakeStrideIterator<uint32_t>(kVertexChannelColor);
    if (!colors.IsNull() && n)
    {
        std::vector<uint32_t> values(n);
        for (uint32_t v = 0; v < n; ++v)
            values[v] = colors[v];
        compressed.m_Colors.PackInts(values.data(), static_cast<int>(n));
    }

    if (!mesh.GetSkinInfluences().empty())
        CompressSkin(compressed, mesh.GetSkinInfluences());
}

namespace
{
// z from x and y of a unit vector; (x, y) renormalised when they leave no room for z.
void RebuildUnitZ(float* e, bool positiveZ)
{
    // (0.6, 0) gives s = 0.64 and z = 0.8. Quantised values such as (0.8, 0.7) give s = -0.13,
    // which has no real root, so the pair is divided by its length 1.063 to about (0.753, 0.659)
    // and z becomes 0.
    float x = e[0], y = e[1];
    float s = 1.0f - x * x - y * y;
    float z;
    if (s >= 0.0f)
        z = std::sqrt(s);
    else
    {
        float length = std::sqrt(x * x + y * y);
        e[0] = x / length;
        e[1] = y / length;
        z = 0.0f;
    }
    e[2] = positiveZ ? z : -z;
}
} // namespace

void DecompressMesh(const CompressedMesh& compressed, Mesh& mesh)
{
    const PackedIntVector& triangles = compressed.m_Triangles;
    mesh.m_IndexBuffer.assign(2 * static_cast<size_t>(triangles.m_NumItems), 0);
    // Item by item: an item count past the int range would make a counted unpack stop at once.
    for (uint32_t i = 0; i < triangles.m_NumItems; ++i)
    {
        const uint16_t index = static_cast<uint16_t>(triangles.Get(i));
        std::memcpy(&mesh.m_IndexBuffer[2 * static_cast<size_t>(i)], &index, sizeof(index));
    }

    // Three items make one position; one or two left over are dropped.
    const uint32_t n = compressed.m_Vertices.m_NumItems / 3;
    uint32_t channels = 0;
    if (compressed.m_Vertices.m_NumItems)
        channels |= kVertexChannelMaskVertex;
    if (compressed.m_Normals.m_NumItems)
        channels |= kVertexChannelMaskNormal;
    if (compressed.m_UV.m_NumItems)
        channels |= kVertexChannelMaskTexCoord0;
    // n is tested first because 0 == 4 * 0 would otherwise add UV1 to a mesh without vertices.
    if (n != 0 && compressed.m_UV.m_NumItems == 4 * n)
        channels |= kVertexChannelMaskTexCoord1;
    if (compressed.m_Colors.m_NumItems)
        channels |= kVertexChannelMaskColor;
    if (compressed.m_Tangents.m_NumItems)
        channels |= kVertexChannelMaskTangent;
    // The skin decides the streams layout, so it is sized before the vertices are laid out.
    mesh.m_Skin.clear();
    if (compressed.m_Weights.m_NumItems)
        DecompressSkin(compressed, mesh.m_Skin, n);
    mesh.ResizeVertices(n, channels);
    VertexData& data = mesh.m_VertexData;
    // A refused layout keeps the old vertices, too few for n.
    if (!data.GetDataPtr() || n == 0 || data.GetVertexCount() != n)
        return;

    // Every unpack is limited to n chunks so that extra items never land past the vertex data.
    StrideIterator<float> positions = data.MakeStrideIterator<float>(kVertexChannelVertex);
    // The iterator needs no null test: n above 0 means position items exist, so the vertex channel
    // was requested from ResizeVertices.
    compressed.m_Vertices.UnpackFloats(&*positions, 3, positions.GetStride(), 0, static_cast<int>(n));

    StrideIterator<float> uv0 = data.MakeStrideIterator<float>(kVertexChannelTexCoord0);
    if (!uv0.IsNull())
        compressed.m_UV.UnpackFloats(&*uv0, 2, uv0.GetStride(), 0, static_cast<int>(n));
    StrideIterator<float> uv1 = data.MakeStrideIterator<float>(kVertexChannelTexCoord1);
    // UV1 starts at item 2n: with 100 vertices, UV0 takes items 0 to 199 and UV1 items 200 to 399.
    if (!uv1.IsNull())
        compressed.m_UV.UnpackFloats(&*uv1, 2, uv1.GetStride(), static_cast<int>(2 * n), static_cast<int>(n));

    // CompressMesh leaves this vector empty, so for its output the block is skipped and the mesh
    // keeps the bind poses it has.
    if (compressed.m_BindPoses.m_NumItems)
    {
        mesh.m_BindPose.resize(compressed.m_BindPoses.m_NumItems / 16);
        if (!mesh.m_BindPose.empty())
            compressed.m_BindPoses.UnpackFloats(mesh.m_BindPose[0].m_Data, 16, sizeof(Matrix4x4f));
    }

    StrideIterator<float> normals = data.MakeStrideIterator<float>(kVertexChannelNormal);
    if (!normals.IsNull())
    {
        // With fewer stored normals than vertices, z is rebuilt only for those that were unpacked.
        const uint32_t items = std::min<uint32_t>(n, compressed.m_Normals.m_NumItems / 2);
        compressed.m_Normals.UnpackFloats(&*normals, 2, normals.GetStride(), 0, static_cast<int>(items));
        // A sign item that is missing counts as 0 and makes z negative.
        for (uint32_t v = 0; v < items; ++v)
            RebuildUnitZ(&normals[v], v < compressed.m_NormalSigns.m_NumItems && compressed.m_NormalSigns.Get(v));
    }

    StrideIterator<float> tangents = data.MakeStrideIterator<float>(kVertexChannelTangent);
    if (!tangents.IsNull())
    {
        const uint32_t items = std::min<uint32_t>(n, compressed.m_Tangents.m_NumItems / 2);
        compressed.m_Tangents.UnpackFloats(&*tangents, 2, tangents.GetStride(), 0, static_cast<int>(items));
        const PackedIntVector& signs = compressed.m_TangentSigns;
        for (uint32_t v = 0; v < items; ++v)
        {
            float* t = &tangents[v];
            RebuildUnitZ(t, 2 * v < signs.m_NumItems && signs.Get(2 * v));
            t[3] = 2 * v + 1 < signs.m_NumItems && signs.Get(2 * v + 1) ? 1.0f : -1.0f;
        }
    }

    StrideIterator<uint32_t> colors = data.MakeStrideIterator<uint32_t>(kVertexChannelColor);
    if (!colors.IsNull())
    {
        const uint32_t items = std::min<uint32_t>(n, compressed.m_Colors.m_NumItems);
        for (uint32_t v = 0; v < items; ++v)
            colors[v] = compressed.m_Colors.Get(v);
    }
}

template <class TransferFunction> void CompressedMesh::Transfer(TransferFunction& transfer)
{
    // A transfer that writes fields as they come takes its layout from this order, so reordering
    // the lines would change the stored data.
    TRANSFER(m_Vertices);
    TRANSFER(m_UV);
    TRANSFER(m_BindPoses);
    TRANSFER(m_Normals);
    TRANSFER(m_Tangents);
    TRANSFER(m_Weights);
    TRANSFER(m_NormalSigns);
    TRANSFER(m_TangentSigns);
    TRANSFER(m_BoneIndices);
    TRANSFER(m_Triangles);
    TRANSFER(m_Colors);
}

// The template body is in this source file, so the versions other files link against must be
// instantiated here.
NORVO_INSTANTIATE_SERIALIZE(CompressedMesh)
