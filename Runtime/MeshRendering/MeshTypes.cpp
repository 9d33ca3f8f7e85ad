/*
 * Counts the primitives of a topology and moves submeshes and blend shapes through a serialized
 * stream. Blend-shape records refer to each other by index: a channel covers a run of shapes, a
 * shape covers a run of blend-shape vertices, and each of those names a mesh vertex. Transfer
 * takes these numbers as they come; Validate is the step that checks them against the array sizes
 * and the mesh's vertex count.
 */
#include "Runtime/MeshRendering/MeshTypes.h"

#include <string>

#include "Runtime/Objects/Serialize/TransferImplement.h"

int GetPrimitiveCount(int indexCount, int topology)
{
    switch (topology)
    {
    case kTopologyTriangles:
        return indexCount / 3;
    case kTopologyTriangleStrip:
        // Every index after the first two adds a triangle, so 5 indices give 3. The test keeps 0
        // or 1 index from giving a negative count.
        return indexCount >= 2 ? indexCount - 2 : 0;
    case kTopologyQuads:
        // A quad counts as two triangles. Dividing first drops an incomplete quad: 10 indices give
        // 2 quads and so 4, where multiplying first would give 5.
        return indexCount / 4 * 2;
    case kTopologyLines:
        return indexCount / 2;
    case kTopologyLineStrip:
        return indexCount >= 1 ? indexCount - 1 : 0;
    case kTopologyPoints:
        return indexCount;
    default:
        return 0;
    }
}

template <class TransferFunction> void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(topology);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(localAABB);
}

template <class TransferFunction> void BlendShapeVertex::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertex);
    TRANSFER(normal);
    TRANSFER(tangent);
    TRANSFER(index);
}

template <class TransferFunction> void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(hasNormals);
    TRANSFER(hasTangents);
    // The two bools can leave the stream unaligned for the next element.
    transfer.Align();
}

template <class TransferFunction> void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    // The name travels as a std::string, with a null pointer written as an empty one, and is
    // assigned back only when reading.
    std::string text(name.c_str() ? name.c_str() : "");
    transfer.Transfer(text, "name");
    if (transfer.IsReading())
        name.Assign(text.c_str(), kMemGeometry);
    TRANSFER(nameHash);
    TRANSFER(frameIndex);
    TRANSFER(frameCount);
}

template <class TransferFunction> void BlendShapeData::Transfer(TransferFunction& transfer)
{
    TRANSFER(vertices);
    TRANSFER(shapes);
    TRANSFER(channels);
    TRANSFER(fullWeights);
}

// The template bodies live in this source file, so the serializers are instantiated here for use
// elsewhere.
NORVO_INSTANTIATE_SERIALIZE(SubMesh)
NORVO_INSTANTIATE_SERIALIZE(BlendShapeVertex)
NORVO_INSTANTIATE_SERIALIZE(MeshBlendShape)
NORVO_INSTANTIATE_SERIALIZE(MeshBlendShapeChannel)
NORVO_INSTANTIATE_SERIALIZE(BlendShapeData)

std::string BlendShapeData::Validate(uint32_t vertexCount) const
{
    for (size_t i = 0; i < vertices.size(); ++i)
        if (vertices[i].index >= vertexCount)
            return "blend-shape vertex " + std::to_string(i) + " names vertex " + std::to_string(vertices[i].index) +
                   " of " + std::to_string(vertexCount);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        // Summed in 64 bits: a firstVertex of 0xFFFFFFFF with 2 vertices would wrap to 1 in 32
        // bits and pass the test.
        uint64_t end = uint64_t(shapes[i].firstVertex) + shapes[i].vertexCount;
        if (end > vertices.size())
            return "blend shape " + std::to_string(i) + " covers vertices up to " + std::to_string(end) + " of " +
                   std::to_string(vertices.size());
    }
    for (size_t i = 0; i < channels.size(); ++i)
    {
        const MeshBlendShapeChannel& channel = channels[i];
        // The fields are signed, so negatives are refused first; the 64-bit sum then cannot
        // overflow. An empty run that starts just past the last shape is accepted.
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            int64_t(channel.frameIndex) + channel.frameCount > int64_t(shapes.size()))
            return "blend-shape channel " + std::to_string(i) + " has frames " + std::to_string(channel.frameIndex) +
                   " to " + std::to_string(int64_t(channel.frameIndex) + channel.frameCount) + " of " +
                   std::to_string(shapes.size());
    }
    if (fullWeights.size() != shapes.size())
        return std::to_string(fullWeights.size()) + " full weights for " + std::to_string(shapes.size()) + " shapes";
    return std::string();
}

void BlendShapeData::Clear()
{
    vertices.clear();
    shapes.clear();
    channels.clear();
    fullWeights.clear();
}

int BlendShapeData::GetChannelIndexByHash(uint32_t hash) const
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash)
            return int(i);
    return -1;
}

const char* BlendShapeData::GetChannelName(int index) const
{
    // The sign test comes before the cast, which would turn -1 into a huge index.
    const char* name = index >= 0 && size_t(index) < channels.size() ? channels[size_t(index)].name.c_str() : nullptr;
    return name ? name : "";
}
