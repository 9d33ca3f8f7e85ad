#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/MeshRendering/CompressedMesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MeshRenderingCorruptData : public MeshTest
{
};

// Every four-byte word of a raw and a compressed mesh overwritten with values that make counts,
// sizes, formats and indices go wrong: each read reports or succeeds, never crashes, and leaves a
// mesh whose channels lie inside its buffer (checked by the sanitizer builds).
TEST_F(MeshRenderingCorruptData, OverwrittenWordsNeverBreakTheReader)
{
    for (int compression : {0, 2})
    {
        Mesh* mesh = MakeMesh();
        mesh->GetSkinInfluences().assign(5, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
        FillTestVertices(*mesh, 5, kVertexChannelMaskAll);
        mesh->GetBindposes().resize(2);
        mesh->GetIndexBuffer().assign(18, 1);
        mesh->GetSubMeshes()[0].indexCount = 9;
        mesh->SetMeshCompression(compression);
        std::vector<uint8_t> original;
        WriteObjectToVector(*mesh, original);

        for (uint32_t spoiler : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00010000u, 0x3Fu, 0x21u})
            for (size_t at = 0; at + 4 <= original.size(); at += 4)
            {
                std::vector<uint8_t> bytes = original;
                std::memcpy(&bytes[at], &spoiler, 4);
                Mesh* copy = MakeMesh();
                LogCapture log;
                ReadObjectFromVector(*copy, bytes);
                copy->AwakeFromLoad(kDefaultAwakeFromLoad);
                const VertexData& data = copy->GetVertexData();
                for (int c = 0; c < kMaxVertexChannels; ++c)
                    if (data.HasChannel(c) && data.GetVertexCount() > 0)
                    {
                        const ChannelInfo& channel = data.GetChannel(c);
                        const StreamInfo& stream = data.GetStream(channel.stream);
                        ASSERT_LE(stream.offset + channel.offset +
                                      uint64_t(stream.stride) * (data.GetVertexCount() - 1) + channel.GetElementSize(),
                                  data.GetDataSize())
                            << "word " << at / 4;
                    }
                IndexArray triangles;
                copy->GetTriangles(triangles);
                copy->GetBoneBounds();
                copy->GetSkin(2);
                DestroySingleObject(copy);
            }
    }
}
// A submesh read from a file whose start is odd (its indices would be read misaligned and astride two
// values) or whose vertex range runs past the vertices (batching copies that range) is cut back to what
// the buffers hold, with an error naming it.
TEST_F(MeshRenderingCorruptData, SubmeshFieldsPastTheirBuffersAreCutBack)
{
    struct Case
    {
        uint32_t firstByte, firstVertex, vertexCount;
        const char* message;
        size_t indicesLeft;
    };
    const Case cases[] = {
        {1, 0, 5, "starts at odd byte 1; it is emptied", 0},
        {0, 3, 0xFFFFFFF0u, "names vertices 3 to", 9},
        {0, 0xFFFFFFFFu, 2, "its range is taken from its indices", 9},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = MakeMesh();
        FillTestVertices(*mesh, 5, kVertexChannelMaskVertex);
        std::vector<uint8_t>& indices = mesh->GetIndexBuffer();
        for (uint16_t index : {0, 1, 2, 2, 3, 4, 4, 1, 0})
            indices.insert(indices.end(), {uint8_t(index & 0xFF), uint8_t(index >> 8)});
        SubMesh& submesh = mesh->GetSubMeshes()[0];
        submesh.firstByte = c.firstByte;
        submesh.indexCount = 9;
        submesh.firstVertex = c.firstVertex;
        submesh.vertexCount = c.vertexCount;
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*mesh, bytes);
        DestroySingleObject(mesh);

        Mesh* read = MakeMesh();
        LogCapture log;
        ReadObjectFromVector(*read, bytes);
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
        const SubMesh& loaded = read->GetSubMeshes()[0];
        EXPECT_EQ(loaded.firstByte % 2, 0u);
        EXPECT_LE(uint64_t(loaded.firstVertex) + loaded.vertexCount, 5u) << c.message;
        IndexArray got;
        read->GetIndices(got, 0);
        EXPECT_EQ(got.size(), c.indicesLeft) << c.message;
        if (c.indicesLeft)
        {
            EXPECT_EQ(loaded.firstVertex, 0u);
            EXPECT_EQ(loaded.vertexCount, 5u);
        }
        DestroySingleObject(read);
    }
}

// Packed bone weights are at most 31 steps; a compressed mesh holding 32-bit weights (whose sum
// overflowed) decompresses to weights in 0..1 and says what it cut back.
TEST_F(MeshRenderingCorruptData, CompressedWeightsAboveTheirStepsAreCutBack)
{
    Mesh* mesh = MakeMesh();
    mesh->GetSkinInfluences().assign(3, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
    FillTestVertices(*mesh, 3, kVertexChannelMaskVertex);
    CompressedMesh compressed;
    CompressMesh(compressed, *mesh, 2);
    const uint32_t weights[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 4, 0x80000000u, 30};
    compressed.m_Weights.PackInts(weights, 6);
    DestroySingleObject(mesh);

    Mesh* read = MakeMesh();
    LogCapture log;
    DecompressMesh(compressed, *read);
    EXPECT_TRUE(log.Contains("4 bone weights above 31 steps")) << log.All();
    ASSERT_EQ(read->GetSkinInfluences().size(), 3u);
    for (const BoneInfluence& influence : read->GetSkinInfluences())
        for (float weight : influence.weight)
        {
            EXPECT_GE(weight, 0.0f);
            EXPECT_LE(weight, 1.0f);
        }
    // The mesh writes compressed again from those weights without a conversion out of range.
    read->SetMeshCompression(2);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*read, bytes);
    DestroySingleObject(read);
}

// A compressed mesh whose texture coordinates, normals, tangents or colours hold fewer items than its
// positions count vertices: the vertices past them read as zero, never as what the allocator held
// before (a found input had a buffer's leftover infinities packed again when the mesh was written).
TEST_F(MeshRenderingCorruptData, ShortCompressedChannelsLeaveTheirRestZero)
{
    const uint32_t n = 14;
    // Leave a freed vertex buffer of the same layout full of infinities for the read to be handed.
    Mesh* dirty = MakeMesh();
    const uint32_t channels =
        kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0 | kVertexChannelMaskColor;
    dirty->ResizeVertices(n, channels);
    std::memset(dirty->GetVertexData().GetDataPtr(), 0x7F, dirty->GetVertexData().GetDataSize());
    const float infinity = INFINITY;
    for (uint32_t b = 0; b + 4 <= dirty->GetVertexData().GetDataSize(); b += 8)
        std::memcpy(dirty->GetVertexData().GetDataPtr() + b, &infinity, 4);
    DestroySingleObject(dirty);

    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, n, kVertexChannelMaskVertex);
    CompressedMesh compressed;
    CompressMesh(compressed, *mesh, 2);
    DestroySingleObject(mesh);
    const float oneVertex[3] = {0.25f, 0.5f, 0.75f};
    compressed.m_UV.PackFloats(oneVertex, 2, 8, 1, 8, true);
    compressed.m_Normals.PackFloats(oneVertex, 2, 8, 1, 8, false);
    const uint32_t colour = 0xFF00FF00u;
    compressed.m_Colors.PackInts(&colour, 1);

    Mesh* read = MakeMesh();
    DecompressMesh(compressed, *read);
    ASSERT_EQ(read->GetVertexCount(), n);
    const VertexData& data = read->GetVertexData();
    for (uint32_t v = 1; v < n; ++v)
    {
        const float* uv = &data.MakeStrideIterator<float>(kVertexChannelTexCoord0)[v];
        EXPECT_EQ(uv[0], 0.0f) << v;
        EXPECT_EQ(uv[1], 0.0f) << v;
        const float* normal = &data.MakeStrideIterator<float>(kVertexChannelNormal)[v];
        EXPECT_EQ(normal[0], 0.0f) << v;
        EXPECT_EQ(data.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v], 0u) << v;
    }
    // Written compressed again, every range stays a finite number.
    CompressedMesh again;
    CompressMesh(again, *read, 2);
    EXPECT_TRUE(std::isfinite(again.m_UV.m_Range) && std::isfinite(again.m_UV.m_Start));
    DestroySingleObject(read);
}
} // namespace
