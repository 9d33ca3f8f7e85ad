/*
 * Checks how the device merges several meshes or sprites into one draw, by comparing the indices,
 * vertices and frame statistics that come out. Each batch runs begin, add, end. A static batch
 * gathers indices into vertices that are already placed and hands them to the buffer passed at the
 * end, here a capturing one. A dynamic batch transforms vertices on the CPU into a chunk of the
 * recording device's dynamic buffer and rebases the indices to it. Refused input is logged and
 * adds nothing, so those tests count log messages as well as output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/SpriteVertex.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Keeps what a static batch asked it to draw.
class DrawCaptureVBO : public VBO
{
  public:
    void UploadVertices(const VertexBufferData&) override {}
    void UploadIndices(const IndexBufferData&) override {}
    // Records nothing, so a batch that drew without indices would show up as an empty
    // drawnIndices.
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t* indices, uint32_t indexCount, GfxPrimitiveType,
                         uint32_t rangeBegin, uint32_t rangeEnd, uint32_t vertexCount) override
    {
        // Copied, because the pointer belongs to the caller and the tests compare after the batch
        // has ended. A second draw would overwrite the first.
        drawnIndices.assign(indices, indices + indexCount);
        range[0] = rangeBegin;
        range[1] = rangeEnd;
        drawnVertices = vertexCount;
    }
    bool LockStream(StreamLock&, int) override { return false; }
    void UnlockStream(int) override {}
    bool IsBufferLost() const override { return false; }
    int GetMemoryFootprint() const override { return 0; }

    std::vector<uint16_t> drawnIndices;
    // First vertex used and one past the last: meshes at 0 to 2 and 3 to 6 give 0 and 7.
    uint32_t range[2] = {0, 0};
    uint32_t drawnVertices = 0;
};

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Translation sits in elements 12 to 14, so this moves a point by 10 along x.
const float kShiftX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};

// The result only points into the vector, so pass a named one that outlives the batch call; a
// temporary would leave the pointer dangling.
IndexBufferData Indices(const std::vector<uint16_t>& indices)
{
    return IndexBufferData{indices.data(), (int32_t)indices.size(), 0};
}

// Positions only (stride 12), one stream.
struct PositionMesh
{
    std::vector<float> positions;
    VertexBufferData data{};

    // Vertex v lies at (v, 2v, 0), so a position read back from a batch tells which mesh vertex it
    // came from.
    explicit PositionMesh(int vertexCount)
    {
        for (int v = 0; v < vertexCount; ++v)
            positions.insert(positions.end(), {(float)v, 2.0f * v, 0.0f});
        data.channels[0] = {0, 0, 0, 3};
        // 12 bytes are three floats. The mask 0x1 offers channel 0 alone, which is why a batch
        // asking for 0x3 has to refuse this mesh.
        data.streams[0] = {0x1, 0, 0, 0, 12, 0};
        // Points into this object's own vector: growing positions afterwards, or using a copy
        // after the source is gone, would leave it dangling.
        data.data = reinterpret_cast<const uint8_t*>(positions.data());
        data.dataSize = (int32_t)(positions.size() * sizeof(float));
        data.vertexCount = (uint32_t)vertexCount;
    }
};

class GfxDeviceBatching : public GfxDevicesTest
{
  protected:
    RecordingGfxDevice device;
    VertexChannelBindings channels;
    DrawCaptureVBO vbo;

    // The recorded index buffer has the size reserved at the beginning of the batch, not the size
    // used, so only the first count entries are compared. The count must not exceed the
    // reservation.
    std::vector<uint16_t> ChunkIndices(uint32_t count)
    {
        const std::vector<uint16_t>& all = device.GetRecordingDynamicVBO().GetIndices();
        return std::vector<uint16_t>(all.begin(), all.begin() + count);
    }
};
} // namespace

TEST_F(GfxDeviceBatching, StaticStripBatchJoinsMeshesWithTheSameWinding)
{
    std::vector<uint16_t> first = {0, 1, 2}, second = {3, 4, 5, 6};
    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangleStrip));
    device.StaticBatchMesh(0, 3, Indices(first), 0, 3);
    device.StaticBatchMesh(3, 4, Indices(second), 0, 4);
    device.EndStaticBatching(vbo, kIdentity, 0);
    // The first strip has three indices, an odd count, so its last one is repeated as padding (2).
    // The join pair 2, 3 follows, and the second strip then starts at position 6. An even start
    // keeps its triangles facing the same way; without the padding they would flip.
    EXPECT_EQ(vbo.drawnIndices, (std::vector<uint16_t>{0, 1, 2, 2, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(vbo.range[0], 0u);
    EXPECT_EQ(vbo.range[1], 7u);
    EXPECT_EQ(vbo.drawnVertices, 7u);
    // Counts the meshes that were merged, not the single draw that was issued.
    EXPECT_EQ(device.GetFrameStats().batchedDrawCalls, 2u);
}

TEST_F(GfxDeviceBatching, StaticTriangleBatchCountsPrimitivesAndReadsAtTheByteOffset)
{
    std::vector<uint16_t> indices(310);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = (uint16_t)i;
    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangles));
    // The fourth argument is an offset in bytes: 20 bytes are ten 16-bit indices, so this mesh
    // starts at index 10. The values are used as they stand, without adding the first vertex.
    device.StaticBatchMesh(20, 100, Indices(indices), 20, 150);
    device.StaticBatchMesh(5, 50, Indices(indices), 0, 150);
    device.EndStaticBatching(vbo, kShiftX, 0);
    EXPECT_EQ(vbo.drawnIndices.size(), 300u);
    EXPECT_EQ(vbo.drawnIndices[0], 10);
    EXPECT_EQ(vbo.drawnIndices[150], 0);
    EXPECT_EQ(vbo.range[0], 5u);
    // The range spans both meshes although they come in descending order: the lowest start is 5,
    // the highest end 20 + 100 = 120.
    EXPECT_EQ(vbo.range[1], 120u);
    // 300 indices make 100 triangles; the vertices are the sum 100 + 50, not the width of the
    // range.
    EXPECT_EQ(device.GetFrameStats().batchedPrimitives, 100u);
    EXPECT_EQ(device.GetFrameStats().batchedDrawCalls, 2u);
    EXPECT_EQ(device.GetFrameStats().batchedVertices, 150u);
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix(), kShiftX, sizeof(kShiftX)), 0);
}

TEST_F(GfxDeviceBatching, StaticBatchRefusesWhatOverflowsTheScratchOrTheIndexData)
{
    LogCapture capture;
    const uint32_t limit = (uint32_t)GfxDevice::GetStaticBatchIndexLimit();
    // Every index is 1, which is valid for the two vertices declared with it.
    std::vector<uint16_t> big(limit - 2, 1), strip = {0, 1, 2};
    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangleStrip));
    device.StaticBatchMesh(0, 2, Indices(big), 0, (uint32_t)big.size());
    // Three indices fit, but the join pair and the odd padding would not.
    device.StaticBatchMesh(0, 3, Indices(strip), 0, 3);
    // Byte offset 2 skips one index and leaves two of the three asked for. It is reported as bad
    // index data, not as a full batch.
    device.StaticBatchMesh(0, 3, Indices(strip), 2, 3); // one index short
    device.EndStaticBatching(vbo, kIdentity, 0);
    EXPECT_EQ(vbo.drawnIndices.size(), big.size());
    EXPECT_EQ(capture.CountContaining("the batch is full"), 1u);
    EXPECT_EQ(capture.CountContaining("outside the index data"), 1u);
}

TEST_F(GfxDeviceBatching, DynamicQuadBatchConvertsQuadsAndShiftsThemToTheBatch)
{
    PositionMesh mesh(16);
    std::vector<uint16_t> quads = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x1, 16, 16, kPrimitiveQuads));
    // Room is reserved for triangles: 16 quad indices are 4 quads, and 4 × 6 = 24.
    EXPECT_EQ(device.GetRecordingDynamicVBO().GetIndices().size(), 24u);
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 8, Indices(quads), 0, 8);
    device.DynamicBatchMesh(kShiftX, mesh.data, 0, 8, Indices(quads), 0, 8);
    device.EndDynamicBatching(0);
    // Each quad a, b, c, d becomes a, b, c and a, c, d. The second mesh is shifted by the 8
    // vertices already in the batch, so its 0 turns into 8.
    EXPECT_EQ(ChunkIndices(24),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11, 12, 13, 14, 12, 14, 15}));
    const float* written = reinterpret_cast<const float*>(device.GetRecordingDynamicVBO().GetVertexBytes().data());
    EXPECT_FLOAT_EQ(written[3 * 8 + 0], 10.0f); // first vertex of the second mesh, moved by 10
    EXPECT_FLOAT_EQ(written[3 * 9 + 1], 2.0f);
    EXPECT_EQ(device.Calls().back(), "DrawLastChunk(mode 6, 16 vertices, 24 indices)");
    // The mesh matrices are already applied to the vertices; a world matrix other than identity
    // would transform them twice.
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix(), kIdentity, sizeof(kIdentity)), 0);
    EXPECT_EQ(device.GetFrameStats().batchedPrimitives, 8u);
}

TEST_F(GfxDeviceBatching, DynamicTriangleMeshesAddressTheBatchVertices)
{
    PositionMesh mesh(16);
    std::vector<uint16_t> first = {0, 1, 2, 1, 3, 2}, second = {10, 11, 12};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x1, 16, 16, kPrimitiveTriangles));
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 4, Indices(first), 0, 6);
    device.DynamicBatchMesh(kIdentity, mesh.data, 10, 3, Indices(second), 0, 3);
    device.EndDynamicBatching(0);
    // An index loses its mesh's first vertex and gains the vertices batched before it: 10 - 10 + 4
    // = 4.
    EXPECT_EQ(ChunkIndices(9), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6}));
    const float* written = reinterpret_cast<const float*>(device.GetRecordingDynamicVBO().GetVertexBytes().data());
    EXPECT_FLOAT_EQ(written[3 * 4], 10.0f); // vertex 10 of the mesh is batch vertex 4
}

TEST_F(GfxDeviceBatching, DynamicStripMeshesJoinAfterTheFirst)
{
    PositionMesh mesh(8);
    std::vector<uint16_t> strip = {0, 1, 2};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x1, 8, 16, kPrimitiveTriangleStrip));
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(strip), 0, 3);
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(strip), 0, 3);
    device.EndDynamicBatching(0);
    // The first mesh goes in unchanged. The second adds six indices: the join pair 2, 3, its own
    // 3, 4, 5 and a closing repeat of 5.
    EXPECT_EQ(ChunkIndices(9), (std::vector<uint16_t>{0, 1, 2, 2, 3, 3, 4, 5, 5}));
    EXPECT_EQ(device.Calls().back(), "DrawLastChunk(mode 3, 6 vertices, 9 indices)");
}

TEST_F(GfxDeviceBatching, DynamicBatchRefusesGeometryBeyondItsLimitsAndBadMeshes)
{
    LogCapture capture;
    PositionMesh mesh(8);
    std::vector<uint16_t> triangle = {0, 1, 2};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x1, 5, 6, kPrimitiveTriangles));
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(triangle), 0, 3);
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(triangle), 0, 3); // 6 vertices > 5
    // Vertices 6 to 8 are asked of a mesh that ends at 7.
    device.DynamicBatchMesh(kIdentity, mesh.data, 6, 3, Indices(triangle), 0, 3); // past the mesh
    // Begins again without ending the previous batch, whose accepted triangle is therefore not
    // drawn.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x3, 5, 6, kPrimitiveTriangles));
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(triangle), 0, 3); // no normals
    device.EndDynamicBatching(0);
    EXPECT_EQ(capture.CountContaining("Dynamic batch is full"), 1u);
    EXPECT_EQ(capture.CountContaining("lacks the vertices, channels or indices"), 2u);
    // The empty chunk draws nothing.
    EXPECT_TRUE(device.Calls().empty() || device.Calls().back().find("DrawLastChunk") == std::string::npos);

    device.GetRecordingDynamicVBO().refuseChunks = true;
    EXPECT_FALSE(device.BeginDynamicBatching(channels, 0x1, 5, 6, kPrimitiveTriangles));
    // After a failed begin there is no chunk to write to, so adding a mesh is only logged.
    device.DynamicBatchMesh(kIdentity, mesh.data, 0, 3, Indices(triangle), 0, 3);
    EXPECT_EQ(capture.CountContaining("outside an acquired dynamic batch"), 1u);
    EXPECT_FALSE(device.BeginDynamicBatching(channels, 0x1, 5, 6, kPrimitiveLineStrip));
    // Chunks are granted again, so the next refusal comes from the vertex count: 0x10001 is 65537,
    // one more than 16-bit indices can address.
    device.GetRecordingDynamicVBO().refuseChunks = false;
    EXPECT_FALSE(device.BeginDynamicBatching(channels, 0x1, 0x10001, 6, kPrimitiveTriangles));
    EXPECT_TRUE(capture.Contains("more than 65536 vertices"));
}

TEST_F(GfxDeviceBatching, SpritesAreTransformedAndTheirIndicesShifted)
{
    const SpriteVertex quad[4] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x0D, 8, 12, kPrimitiveTriangles));
    // Returns the number of sprites in the batch so far, 1 and then 2; a refused sprite returns 0.
    EXPECT_EQ(device.DynamicBatchSprite(kIdentity, quad, 4, indices, 6, ColorRGBA32(1, 2, 3, 4)), 1);
    EXPECT_EQ(device.DynamicBatchSprite(kShiftX, quad, 4, indices, 6, ColorRGBA32(1, 2, 3, 4)), 2);
    device.EndDynamicBatching(0);
    EXPECT_EQ(ChunkIndices(12), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // 24-byte vertices: position, colour, uv.
    const uint8_t* bytes = device.GetRecordingDynamicVBO().GetVertexBytes().data();
    float x = 0;
    // Vertex 5 is the second sprite's corner 1, so its x is 1 + 10 = 11.
    std::memcpy(&x, bytes + 24 * 5, 4);
    EXPECT_FLOAT_EQ(x, 11.0f);
    // The colour follows the 12 position bytes, its four components in argument order at bytes 12
    // to 15.
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[15], 4);
    EXPECT_EQ(device.GetFrameStats().batchedDrawCalls, 2u);
}

TEST_F(GfxDeviceBatching, SpritesRefuseABatchLayoutTheyDoNotFill)
{
    LogCapture capture;
    const SpriteVertex quad[4] = {};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, 0x09, 8, 12, kPrimitiveTriangles)); // no colour
    EXPECT_EQ(device.DynamicBatchSprite(kIdentity, quad, 4, indices, 6, ColorRGBA32()), 0);
    device.EndDynamicBatching(0);
    EXPECT_TRUE(capture.Contains("do not match sprite vertices"));
}
