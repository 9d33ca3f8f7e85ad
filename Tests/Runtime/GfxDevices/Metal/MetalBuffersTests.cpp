/*
 * Uploads small meshes through the device, draws them, and checks the result in the call log, the
 * frame statistics and the scratch index buffer. The fixture keeps the arrays a mesh was uploaded
 * from, so that a test can upload the same data again. Draws are matched as text in the log, which
 * the base fixture empties last in its set-up, so line counts cover the current test alone. A test
 * deletes the mesh it made, while the dynamic buffer is fetched from the device and not deleted
 * here.
 */
#include <cstring>
#include <vector>

#include "MetalDeviceTest.h"
#include "Runtime/GfxDevices/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevices/Metal/MetalVBO.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MetalBuffersTest : public MetalDeviceTest
{
  protected:
    // A mesh of `vertices` positions (stream 0, stride 12) and `indices` 16-bit indices.
    MetalVBO& MakeMesh(uint32_t vertices, uint32_t indices)
    {
        // Three floats a vertex give the 12-byte stride below: 4 vertices make 12 floats, or 48
        // bytes.
        positions.assign(vertices * 3, 0.0f);
        VertexBufferData data = {};
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.data = (const uint8_t*)positions.data();
        data.dataSize = (int32_t)(positions.size() * 4);
        data.vertexCount = vertices;
        MetalVBO& vbo = *static_cast<MetalVBO*>(device->CreateVBO());
        vbo.UploadVertices(data);
        indexData.resize(indices);
        // Wrapping at the vertex count keeps each index on an existing vertex: 4 vertices and 6
        // indices give 0, 1, 2, 3, 0, 1. The vertex count must not be 0 when indices are asked
        // for.
        for (uint32_t i = 0; i < indices; ++i)
            indexData[i] = (uint16_t)(i % vertices);
        IndexBufferData index = {indexData.data(), (int32_t)indices, 0};
        vbo.UploadIndices(index);
        return vbo;
    }
    VertexChannelBindings PositionOnly()
    {
        VertexChannelBindings bindings;
        bindings.Bind(0, 1);
        return bindings;
    }
    // Holds the data of the latest MakeMesh call; a second mesh overwrites it.
    std::vector<float> positions;
    std::vector<uint16_t> indexData;
};

TEST_F(MetalBuffersTest, UploadsReuseBuffersOfTheSameSizeAndLeaveEmptyStreamsAbsent)
{
    MetalVBO& vbo = MakeMesh(4, 6);
    const MTLBufferRef first = vbo.GetVertexBuffer(0);
    EXPECT_EQ(nullptr, vbo.GetVertexBuffer(1));
    EXPECT_EQ(12u, vbo.GetPackedStrides());
    VertexBufferData again = {};
    again.channels[0] = {0, 0, 0, 3};
    again.streams[0].stride = 12;
    again.data = (const uint8_t*)positions.data();
    again.dataSize = 48;
    again.vertexCount = 4;
    vbo.UploadVertices(again);
    EXPECT_EQ(first, vbo.GetVertexBuffer(0));
    // 12 bytes of indices plus 48 of vertices: the repeated upload must not be counted twice.
    EXPECT_EQ(6 * 2 + 4 * 12, vbo.GetMemoryFootprint());
    // A stream that claims more data than the caller gave is not read.
    again.dataSize = 40;
    // Four vertices at 12 bytes need 48, so 40 falls 8 short. The stream's earlier buffer goes
    // too, rather than staying with old data.
    vbo.UploadVertices(again);
    EXPECT_EQ(nullptr, vbo.GetVertexBuffer(0));
    LogCapture log;
    StreamLock lock;
    EXPECT_FALSE(vbo.LockStream(lock, 0));
    EXPECT_TRUE(log.Contains("metal: attempt to map null vertex buffer"));
    device->DeleteVBO(&vbo);
}

TEST_F(MetalBuffersTest, QuadRangesDrawAsTrianglesFromTheScratchBuffer)
{
    MetalVBO& vbo = MakeMesh(8, 8);
    vbo.DrawRange(PositionOnly(), 0, 8, kPrimitiveQuads, 0, 8);
    const std::vector<std::string> draws = MetalCallLog::LinesContaining("drawIndexedPrimitives");
    ASSERT_EQ(1u, draws.size());
    // Two quads become four triangles: 8 / 4 * 6 = 12 indices. The statistics count the triangles,
    // not the quads.
    EXPECT_NE(std::string::npos, draws[0].find("type=3 count=12 indexType=0 " + GetScratchIndexBuffer()->logName()));
    EXPECT_EQ(4u, device->GetFrameStats().primitives);
    const uint16_t* triangles = (const uint16_t*)GetScratchIndexBuffer()->contents();
    const uint16_t expected[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(0, memcmp(expected, triangles, sizeof(expected)));
    // A range past the uploaded indices is cut to them.
    vbo.DrawRange(PositionOnly(), 4, 100, kPrimitiveTriangles, 0, 8);
    // The start is in bytes: 4 bytes skip two 16-bit indices, so 6 of the 8 remain and the
    // requested 100 becomes 6.
    EXPECT_NE(std::string::npos, MetalCallLog::LinesContaining("drawIndexedPrimitives").back().find("count=6 "));
    device->DeleteVBO(&vbo);
}

TEST_F(MetalBuffersTest, CallerIndicesPastTheScratchLimitDrawOnlyWhatWasCopied)
{
    MetalVBO& vbo = MakeMesh(3, 3);
    std::vector<uint16_t> many(64002, 0);
    vbo.DrawWithIndices(PositionOnly(), many.data(), (uint32_t)many.size(), kPrimitiveTriangles, 0, 2, 3);
    const std::vector<std::string> draws = MetalCallLog::LinesContaining("drawIndexedPrimitives");
    ASSERT_EQ(1u, draws.size());
    EXPECT_NE(std::string::npos, draws[0].find("count=64000 "));
    // Follows the copied count, not the requested 64,002: 64,000 / 3 is 21,333 whole triangles,
    // with one index over.
    EXPECT_EQ(64000u / 3, device->GetFrameStats().primitives);
    device->DeleteVBO(&vbo);
}

TEST_F(MetalBuffersTest, DynamicChunksFollowTheirRenderMode)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // Unsized chunks get room for 8 vertices; the non-indexed modes never take index memory.
    ASSERT_TRUE(dynamic.AcquireChunk(1, 0, 6, kDrawQuads, &vertices, &indices));
    EXPECT_EQ(nullptr, indices);
    dynamic.CommitChunk(0, 0);
    dynamic.DrawLastChunk(PositionOnly());
    // Nothing was committed, so the draw is dropped before it reaches the statistics.
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls);

    ASSERT_TRUE(dynamic.AcquireChunk(1, 4, 6, kDrawIndexedTriangles, &vertices, &indices));
    ASSERT_NE(nullptr, indices);
    dynamic.CommitChunk(4, 6);
    dynamic.DrawLastChunk(PositionOnly());
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("drawIndexedPrimitives type=3 count=6").size());
    EXPECT_EQ(2u, device->GetFrameStats().primitives);
    // The next chunk starts on a 64-byte boundary.
    ASSERT_TRUE(dynamic.AcquireChunk(1, 4, 0, kDrawTriangleStrip, &vertices, &indices));
    // The empty chunk took no space, so the indexed one filled bytes 0 to 47 (4 vertices of 12
    // bytes), and 48 rounds up to 64.
    EXPECT_EQ(64u, static_cast<DynamicMetalVBO&>(dynamic).GetChunkVertexOffset());
}

TEST_F(MetalBuffersTest, QuadChunksBeyondTheQuadIndicesAreDrawnInRuns)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // The first run takes 65,520 vertices, which are 16,380 quads and 98,280 indices. The 8 left
    // over are 2 quads and 12 indices, read from byte 65,520 * 12 = 786,240.
    const uint32_t count = 65520 + 8;
    ASSERT_TRUE(dynamic.AcquireChunk(1, count, 0, kDrawQuads, &vertices, &indices));
    dynamic.CommitChunk(count, 0);
    dynamic.DrawLastChunk(PositionOnly());
    const std::vector<std::string> draws = MetalCallLog::LinesContaining("drawIndexedPrimitives");
    ASSERT_EQ(2u, draws.size());
    EXPECT_NE(std::string::npos, draws[0].find("count=98280 "));
    EXPECT_NE(std::string::npos, draws[1].find("count=12 "));
    // The second run reads its vertices from where the first ended.
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("offset=786240 index=1").size());
    EXPECT_EQ(count / 2, device->GetFrameStats().primitives);
}
} // namespace
