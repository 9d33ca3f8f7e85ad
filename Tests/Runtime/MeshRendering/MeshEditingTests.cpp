/*
 * Checks the editing calls of Mesh: setting vertices, channels, triangles, submeshes and bone
 * weights, recalculating bounds and normals, clearing, copying, instancing, and dropping CPU
 * copies after upload. Refusals are tested in two halves: the error text is caught by a
 * LogCapture, and the mesh is then read to show it did not change. Upload effects are read from
 * the RecordingVBO counters. The index buffer is held as bytes with two per index, which is why
 * the expected offsets and sizes are twice the index counts.
 */
#include <cmath>
#include <limits>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Tests/Runtime/MeshRendering/MeshDeviceTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef MeshDeviceTest MeshEditing;

// Gives vertex v the position (v % 7, v % 5 - 2, v % 3), so vertex 4 lies at (4, 2, 1). The
// pattern repeats after 105 vertices; tests needing distinct positions must stay below that.
std::vector<Vector3f> Positions(uint32_t count)
{
    std::vector<Vector3f> positions;
    for (uint32_t v = 0; v < count; ++v)
        positions.push_back(Vector3f(float(v % 7), float(v % 5) - 2.0f, float(v % 3)));
    return positions;
}
} // namespace

TEST_F(MeshEditing, VertexCountLimitIsTheIndexRange)
{
    Mesh* mesh = MakeMesh();
    std::vector<Vector3f> positions = Positions(65536);
    // With 65535 vertices the highest index is 65534, which fits the two bytes of an index. One
    // vertex more is refused, and the mesh keeps the 65535 it had.
    EXPECT_TRUE(mesh->SetVertices(positions.data(), 65535));
    LogCapture log;
    EXPECT_FALSE(mesh->SetVertices(positions.data(), 65536));
    EXPECT_TRUE(log.Contains("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."));
    EXPECT_EQ(65535u, mesh->GetVertexCount());
}

// The quad's triangles use vertex 3. Three vertices would leave only 0 to 2, so the call is
// refused until the triangles stop naming vertex 3; callers that shrink a mesh must change its
// triangles first.
TEST_F(MeshEditing, ShrinkingBelowAnIndexInUseIsRefusedUntilTheTrianglesChange)
{
    Mesh* mesh = MakeQuad();
    std::vector<Vector3f> positions = Positions(3);
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetVertices(positions.data(), 3));
        EXPECT_TRUE(log.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                 "referenced by the triangles array."));
        EXPECT_EQ(4u, mesh->GetVertexCount());
    }
    SetIndices(*mesh, {0, 1, 2});
    EXPECT_TRUE(mesh->SetVertices(positions.data(), 3));
    EXPECT_EQ(3u, mesh->GetVertexCount());
}

TEST_F(MeshEditing, SameVertexCountKeepsTheBoundsUntilRecalculated)
{
    Mesh* mesh = MakeMesh();
    std::vector<Vector3f> positions = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    // Going from no vertices to three changes the count, so the box is computed here: x 0 to 2 and
    // y 0 to 4 give the centre (1, 2, 0).
    mesh->SetVertices(positions.data(), 3);
    EXPECT_EQ(Vector3f(1, 2, 0), mesh->GetLocalAABB().m_Center);
    positions[1] = Vector3f(10, 0, 0);
    // The count stays at three, so the box is left stale although vertex 1 moved to x = 10.
    // Callers have to ask for the recalculation themselves.
    mesh->SetVertices(positions.data(), 3);
    EXPECT_EQ(Vector3f(1, 2, 0), mesh->GetLocalAABB().m_Center);
    mesh->RecalculateBounds();
    EXPECT_EQ(Vector3f(5, 2, 0), mesh->GetLocalAABB().m_Center);
    // The extent is half the size. It equals the centre here because the box starts at the origin:
    // x 0 to 10 and y 0 to 4.
    EXPECT_EQ(Vector3f(5, 2, 0), mesh->GetLocalAABB().m_Extent);
}

TEST_F(MeshEditing, PositionsAreCopiedAloneInTheirStreamOrInterleaved)
{
    const std::vector<Vector3f> positions = Positions(5);
    Mesh* alone = MakeMesh();
    ASSERT_TRUE(alone->SetVertices(positions.data(), 5));
    // The stride equals the element size, so positions are packed with nothing between them. The
    // interleaved mesh below has a larger stride, and its copy must step over the normals.
    ASSERT_EQ(int(sizeof(Vector3f)),
              alone->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex).GetStride());
    Mesh* interleaved = MakeMesh();
    FillTestVertices(*interleaved, 5, kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    const StrideIterator<Vector3f> normals =
        interleaved->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    // The values are copied out because the iterator reads the mesh's live data, which the next
    // call edits.
    const std::vector<Vector3f> oldNormals = {normals[0], normals[1], normals[2], normals[3], normals[4]};
    ASSERT_TRUE(interleaved->SetVertices(positions.data(), 5));
    ASSERT_LT(int(sizeof(Vector3f)),
              interleaved->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex).GetStride());
    for (int v = 0; v < 5; ++v)
    {
        EXPECT_EQ(positions[v], alone->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v]);
        EXPECT_EQ(positions[v], interleaved->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v]);
        EXPECT_EQ(oldNormals[v], interleaved->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelNormal)[v]);
    }
}

// Growing from two to four vertices keeps the old values and fills the new ones: white for
// colours, zero for normals, tangents and both coordinate sets. Positions come from the caller.
TEST_F(MeshEditing, GrowingGivesNewVerticesDefaults)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 2,
                     kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskColor |
                         kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1 | kVertexChannelMaskTangent);
    const VertexData& data = mesh->GetVertexData();
    const Vector2f oldUv = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1)[1];
    std::vector<Vector3f> positions = Positions(4);
    ASSERT_TRUE(mesh->SetVertices(positions.data(), 4));
    EXPECT_EQ(oldUv, data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1)[1]); // old vertices kept
    for (int v = 2; v < 4; ++v)
    {
        EXPECT_EQ(Vector3f(0, 0, 0), data.MakeStrideIterator<Vector3f>(kVertexChannelNormal)[v]);
        EXPECT_EQ(0xFFFFFFFFu, data.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v]);
        EXPECT_EQ(Vector2f(0, 0), data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0)[v]);
        EXPECT_EQ(Vector2f(0, 0), data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1)[v]);
        EXPECT_EQ(Vector4f(0, 0, 0, 0), data.MakeStrideIterator<Vector4f>(kVertexChannelTangent)[v]);
        EXPECT_EQ(positions[v], data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v]);
    }
}

TEST_F(MeshEditing, ChannelSettersRefuseAWrongCountAndRemoveWithAnEmptyArray)
{
    Mesh* mesh = MakeQuad();
    // One array serves as source for several setters through casts. Three elements are passed for
    // a quad of four vertices, so the count is wrong for each setter.
    const std::vector<Vector4f> four(3, Vector4f(0, 0, 1, 1));
    const std::vector<ColorRGBA32> colors(3);
    struct Setter
    {
        const char* word;
        int channel;
        std::function<void(Mesh&, uint32_t)> set;
    };
    const Setter setters[] = {
        {"normals", kVertexChannelNormal, [&](Mesh& m, uint32_t n) { m.SetNormals((const Vector3f*)four.data(), n); }},
        {"tangents", kVertexChannelTangent, [&](Mesh& m, uint32_t n) { m.SetTangents(four.data(), n); }},
        {"uv", kVertexChannelTexCoord0, [&](Mesh& m, uint32_t n) { m.SetUv(0, (const Vector2f*)four.data(), n); }},
        {"uv2", kVertexChannelTexCoord1, [&](Mesh& m, uint32_t n) { m.SetUv(1, (const Vector2f*)four.data(), n); }},
        {"colors", kVertexChannelColor, [&](Mesh& m, uint32_t n) { m.SetColors32(colors.data(), n); }},
    };
    const std::vector<Vector3f> enough(4, Vector3f(0, 0, 1));
    for (const Setter& setter : setters)
    {
        LogCapture log;
        setter.set(*mesh, 3);
        EXPECT_TRUE(log.Contains(std::string("Mesh.") + setter.word +
                                 " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
                                 "array."))
            << setter.word;
        // The channel was absent before the call, so a refused setter must not have added it.
        EXPECT_FALSE(mesh->GetVertexData().HasChannel(setter.channel)) << setter.word;
    }
    mesh->SetNormals(enough.data(), 4);
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
    EXPECT_EQ(Vector3f(0, 0, 1), mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelNormal)[3]);
    // A null pointer with count 0 is a request to remove the channel, not a wrong count. Positions
    // stay.
    mesh->SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kVertexChannelVertex));
}

TEST_F(MeshEditing, CompressedStreamsIgnoreTheVertexSetters)
{
    Mesh* mesh = MakeQuad();
    mesh->SetStreamCompression(1);
    std::vector<Vector3f> positions = Positions(8);
    LogCapture log;
    EXPECT_FALSE(mesh->SetVertices(positions.data(), 8));
    // Three normals for four vertices would log a size error on an ordinary mesh. The empty log
    // shows that the setter returns before that check when the streams are compressed.
    mesh->SetNormals(positions.data(), 3);
    mesh->RecalculateNormals();
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(4u, mesh->GetVertexCount());
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
}

TEST_F(MeshEditing, FloatColoursClampAndRound)
{
    Mesh* mesh = MakeMesh();
    std::vector<Vector3f> positions = Positions(1);
    mesh->SetVertices(positions.data(), 1);
    const ColorRGBAf color(1.2f, 0.5f, -1.0f, std::numeric_limits<float>::quiet_NaN());
    mesh->SetColors(&color, 1);
    // 1.2 clamps to 1 and gives 255, 0.5 * 255 = 127.5 rounds up to 128, -1 clamps to 0, and NaN
    // becomes 0.
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 0).GetUInt32(),
              mesh->GetVertexData().MakeStrideIterator<uint32_t>(kVertexChannelColor)[0]);
}

TEST_F(MeshEditing, EveryChangeReuploadsOnlyWhatItTouched)
{
    Mesh* mesh = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    RecordingVBO& vbo = Buffer(*mesh);
    std::vector<Vector3f> positions = Positions(4);
    // The vertex count is unchanged and the indices are untouched, so only the vertex counter
    // moves at the next request.
    mesh->SetVertices(positions.data(), 4);
    Buffer(*mesh);
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);
    SetIndices(*mesh, {3, 2, 1});
    Buffer(*mesh);
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(2, vbo.indexUploads);
    mesh->RecalculateNormals();
    // Both recalculations run before the next request, so together they cost a single vertex
    // upload; neither makes the indices dirty.
    mesh->RecalculateBounds();
    Buffer(*mesh);
    EXPECT_EQ(3, vbo.vertexUploads);
    EXPECT_EQ(2, vbo.indexUploads);
}

TEST_F(MeshEditing, SetTrianglesRefusals)
{
    Mesh* mesh = MakeQuad();
    // Index 9 sits last, so only the case passing all six reaches it. The case with four indices
    // fails on the count alone, since 0 to 3 are valid vertices.
    const uint32_t indices[] = {0, 1, 2, 3, 0, 9};
    struct Case
    {
        const void* indices;
        uint32_t count;
        int submesh, topology;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 3, 0, kTopologyTriangles, "failed setting triangles. triangles is NULL"},
        {indices, 3, 1, kTopologyTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {indices, 3, -1, kTopologyTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {indices, 4, 0, kTopologyTriangles,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {indices, 6, 0, kTopologyTriangles,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetTriangles(c.indices, c.count, c.submesh, c.topology, 0)) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
        // The quad's six indices survive a refusal, so a failed call does not leave the submesh
        // half replaced.
        EXPECT_EQ(6u, mesh->GetSubMesh(0).indexCount);
    }
    // Quads are not held to a multiple of 3.
    EXPECT_TRUE(mesh->SetTriangles(indices, 4, 0, kTopologyQuads, 0));
    // Only sizing skips the checks and copies nothing.
    EXPECT_TRUE(mesh->SetTriangles(nullptr, 9, 0, kTopologyTriangles, Mesh::kOnlySizeIndices));
    // Nine indices of two bytes each: the buffer was sized although the pointer was null.
    EXPECT_EQ(18u, mesh->GetIndexBuffer().size());
}

TEST_F(MeshEditing, LaterSubmeshesMoveWhenOneGrows)
{
    Mesh* mesh = MakeQuad();
    mesh->SetSubMeshCount(4, false);
    const std::vector<uint32_t> indices(12, 1);
    // These counts take 12, 6, 18 and 0 bytes, so the submeshes start at bytes 0, 12, 18 and 36.
    const uint32_t counts[] = {6, 3, 9, 0};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(mesh->SetTriangles(indices.data(), counts[i], i, kTopologyTriangles, 0));
    const uint32_t marker[] = {3, 2, 3, 3, 2, 3, 3, 2, 3};
    // Same size as before, so nothing moves yet; the recognisable pattern lets the test see
    // whether submesh 2 travels intact.
    ASSERT_TRUE(mesh->SetTriangles(marker, 9, 2, kTopologyTriangles, 0));
    // Submesh 1 grows from 3 to 12 indices, 18 bytes more. The starts of submeshes 2 and 3 shift
    // from 18 to 36 and from 36 to 54, and submesh 1 keeps its start at 12.
    ASSERT_TRUE(mesh->SetTriangles(indices.data(), 12, 1, kTopologyTriangles, 0));
    EXPECT_EQ(12u, mesh->GetSubMesh(1).firstByte);
    EXPECT_EQ(36u, mesh->GetSubMesh(2).firstByte);
    EXPECT_EQ(54u, mesh->GetSubMesh(3).firstByte);
    EXPECT_EQ(54u, mesh->GetIndexBuffer().size());
    IndexArray moved;
    mesh->GetIndices(moved, 2);
    EXPECT_EQ((IndexArray{3, 2, 3, 3, 2, 3, 3, 2, 3}), moved);
    // The pattern names only vertices 2 and 3, giving first vertex 2 and count 2. The move must
    // leave this range alone.
    EXPECT_EQ(2u, mesh->GetSubMesh(2).firstVertex);
    EXPECT_EQ(2u, mesh->GetSubMesh(2).vertexCount);
}

TEST_F(MeshEditing, SubmeshCountCutsAndAppends)
{
    Mesh* mesh = MakeQuad();
    mesh->SetSubMeshCount(3, true);
    // Appended submeshes are empty and start where the index data ends: six indices of two bytes
    // put that at 12.
    EXPECT_EQ(12u, mesh->GetSubMesh(2).firstByte);
    EXPECT_EQ(0u, mesh->GetSubMesh(2).indexCount);
    // As the script's triangles setter does: one submesh, then its triangles.
    mesh->SetSubMeshCount(1, true);
    const uint32_t triangle[] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(triangle, 3, 0, kTopologyTriangles, Mesh::kMarkCollisionDirty));
    EXPECT_EQ(1, mesh->GetSubMeshCount());
    EXPECT_TRUE(mesh->IsCollisionDataDirty());
    // Zero submeshes is a legal count and empties the index buffer; only a negative count is
    // reported as an error.
    mesh->SetSubMeshCount(0, false);
    EXPECT_EQ(0, mesh->GetSubMeshCount());
    EXPECT_TRUE(mesh->GetIndexBuffer().empty());
    LogCapture log;
    mesh->SetSubMeshCount(-1, false);
    EXPECT_TRUE(log.Contains("subMeshCount can't be set to negative value"));
    IndexArray none;
    // With no submeshes left even index 0 is out of bounds, so this logs an error rather than
    // quietly returning an empty list.
    mesh->GetIndices(none, 0);
    EXPECT_TRUE(log.Contains("Failed getting indices. Submesh index is out of bounds."));
}

TEST_F(MeshEditing, SubmeshBoundsAndVertexRangeFollowTheIndices)
{
    Mesh* mesh = MakeMesh();
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {4, 4, 4}, {-2, 0, 0}};
    mesh->SetVertices(positions.data(), 5);
    std::vector<std::string> log;
    RecordingIntermediateUser user(log, "user");
    mesh->AddIntermediateUser(user.node);
    SetIndices(*mesh, {1, 3, 2});
    // The indices 1, 3, 2 run from 1 to 3, so the range starts at 1 and covers three vertices.
    // Their positions span (0, 0, 0) to (4, 4, 4), hence the centre (2, 2, 2).
    EXPECT_EQ(1u, mesh->GetSubMesh(0).firstVertex);
    EXPECT_EQ(3u, mesh->GetSubMesh(0).vertexCount);
    EXPECT_EQ(Vector3f(2, 2, 2), mesh->GetSubMesh(0).localAABB.m_Center);
    EXPECT_EQ((std::vector<std::string>{"user bounds"}), log);

    const uint32_t other[] = {0, 4, 2};
    // Without a scan the submesh takes all five vertices and the box of the whole mesh. The box is
    // what tells the two apart: a scan of 0, 4, 2 would also give the range 0 to 4, but a centre
    // at x = -1 instead of 1.
    mesh->SetTriangles(other, 3, 0, kTopologyTriangles, Mesh::kDontScanIndices);
    EXPECT_EQ(0u, mesh->GetSubMesh(0).firstVertex);
    EXPECT_EQ(5u, mesh->GetSubMesh(0).vertexCount);
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, mesh->GetSubMesh(0).localAABB.m_Center);
    // Skipping the bounds still leaves a valid vertex range.
    mesh->SetTriangles(other, 3, 0, kTopologyTriangles, Mesh::kDontRecalculateBounds);
    EXPECT_EQ(5u, mesh->GetSubMesh(0).vertexCount);
    // Only the first, unflagged call told the one-frame user about bounds; the two flagged calls
    // added nothing.
    EXPECT_EQ(1u, log.size());
}

TEST_F(MeshEditing, BoundsCoverBlendShapeOffsets)
{
    Mesh* mesh = MakeMesh();
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 1, 1}};
    mesh->SetVertices(positions.data(), 2);
    BlendShapeVertex offset;
    offset.vertex = Vector3f(0, 5, 0);
    offset.index = 1;
    mesh->GetBlendShapeData().vertices.push_back(offset);
    mesh->RecalculateBounds();
    // The offset lifts vertex 1 from (1, 1, 1) to (1, 6, 1), so the box reaches y = 6 and its
    // centre y = 3. The base positions alone would give 0.5.
    EXPECT_EQ(Vector3f(0.5f, 3, 0.5f), mesh->GetLocalAABB().m_Center);
}

TEST_F(MeshEditing, RecalculatedNormalsWeighTrianglesByArea)
{
    Mesh* mesh = MakeMesh();
    // Vertex 0 is shared by a large triangle facing +z and a small one facing +x.
    std::vector<Vector3f> positions = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh->SetVertices(positions.data(), 5);
    SetIndices(*mesh, {0, 1, 2, 0, 3, 4});
    mesh->RecalculateNormals();
    StrideIterator<Vector3f> normals = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    // Unnormalised cross products are summed, and their length is twice the triangle's area: (4,
    // 0, 0) x (0, 4, 0) = (0, 0, 16) and (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Normalising each
    // before the sum would give both triangles equal weight.
    const Vector3f expected = Normalize(Vector3f(1, 0, 16));
    EXPECT_NEAR(expected.x, normals[0].x, 1e-6f);
    EXPECT_NEAR(expected.z, normals[0].z, 1e-6f);
    // Vertices 1 and 4 belong to one triangle each, so they take its direction exactly, whatever
    // its size.
    EXPECT_EQ(Vector3f(0, 0, 1), normals[1]);
    EXPECT_EQ(Vector3f(1, 0, 0), normals[4]);
}

TEST_F(MeshEditing, ClearKeepsTheLayoutOnlyWhenAsked)
{
    const uint32_t mask = kVertexChannelMaskVertex | kVertexChannelMaskNormal;
    for (bool keep : {true, false})
    {
        Mesh* mesh = MakeQuad(mask);
        mesh->SetBounds(AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
        mesh->SetSubMeshCount(2, false);
        // Clearing goes back to one empty submesh, not to none, and does not reset the box. The
        // flag decides only whether the channel layout survives without vertices.
        mesh->Clear(keep);
        EXPECT_EQ(0u, mesh->GetVertexCount());
        EXPECT_EQ(1, mesh->GetSubMeshCount());
        EXPECT_TRUE(mesh->GetIndexBuffer().empty());
        EXPECT_EQ(keep ? mask : 0u, mesh->GetAvailableChannels());
        EXPECT_EQ(Vector3f(1, 1, 1), mesh->GetLocalAABB().m_Center);
        // With no vertices or indices there is nothing to draw, so no buffer is handed out.
        EXPECT_EQ(nullptr, mesh->GetSharedVBO(mask));
    }
}

TEST_F(MeshEditing, BoneWeightsNeedOnePerVertexAndChooseTheStreams)
{
    Mesh* mesh = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0);
    std::vector<BoneInfluence> influences(3);
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetBoneWeights(influences.data(), 3));
        EXPECT_TRUE(log.Contains("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as "
                                 "the Mesh.vertices array."));
    }
    influences.resize(4);
    EXPECT_TRUE(mesh->SetBoneWeights(influences.data(), 4));
    // Bone weights lay the vertex streams out anew: the texture coordinates move to stream 1, and
    // removing the weights brings them back to stream 0. A stream number read before such a call
    // is stale after it.
    EXPECT_EQ(1, mesh->GetVertexData().GetChannel(kVertexChannelTexCoord0).stream);
    EXPECT_TRUE(mesh->SetBoneWeights(nullptr, 0));
    EXPECT_TRUE(mesh->GetSkinInfluences().empty());
    EXPECT_EQ(0, mesh->GetVertexData().GetChannel(kVertexChannelTexCoord0).stream);
}

TEST_F(MeshEditing, TransformedCopyRenormalisesNormalsAndKeepsBounds)
{
    Mesh* source = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTangent);
    std::vector<Vector3f> normals(4, Normalize(Vector3f(1, 1, 0)));
    source->SetNormals(normals.data(), 4);
    Matrix4x4f scale;
    scale.SetIdentity();
    scale.Get(0, 0) = 2.0f;
    // Row 0, column 3 is the translation, so x becomes 2x + 10 while y and z stay as they are.
    scale.Get(0, 3) = 10.0f;
    Mesh* copy = MakeMesh();
    copy->CopyTransformed(*source, scale);
    const VertexData& from = source->GetVertexData();
    const VertexData& to = copy->GetVertexData();
    const Vector3f p = from.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[2];
    EXPECT_EQ(Vector3f(2 * p.x + 10, p.y, p.z), to.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[2]);
    // The inverse transpose halves x, then the normal is renormalised.
    const Vector3f n = to.MakeStrideIterator<Vector3f>(kVertexChannelNormal)[0];
    const Vector3f expected = Normalize(Vector3f(0.5f, 1, 0));
    EXPECT_NEAR(expected.x, n.x, 1e-6f);
    EXPECT_NEAR(expected.y, n.y, 1e-6f);
    // The fourth tangent component is carried over as it is; the matrix applies to the direction
    // only.
    EXPECT_EQ(from.MakeStrideIterator<Vector4f>(kVertexChannelTangent)[1].w,
              to.MakeStrideIterator<Vector4f>(kVertexChannelTangent)[1].w);
    EXPECT_EQ(source->GetIndexBuffer(), copy->GetIndexBuffer());
    // The copy takes over the source's box even though its positions were scaled and shifted, so a
    // caller needing an exact box must recalculate it.
    EXPECT_EQ(source->GetLocalAABB().m_Center, copy->GetLocalAABB().m_Center);
}

TEST_F(MeshEditing, UploadDropsTheCopiesTheBufferDoesNotRead)
{
    for (bool keepIndices : {false, true})
    {
        Mesh* mesh = MakeQuad();
        mesh->SetKeepIndices(keepIndices);
        mesh->UploadMeshData(true);
        EXPECT_FALSE(mesh->IsReadable());
        EXPECT_EQ(nullptr, mesh->GetVertexData().GetDataPtr());
        // The vertex count is still known after the vertex memory is dropped, so a non-zero count
        // does not mean that there is data to read.
        EXPECT_EQ(4u, mesh->GetVertexCount());
        EXPECT_EQ(keepIndices, !mesh->GetIndexBuffer().empty());
        // The newest buffer belongs to this round's mesh; the first round's buffer is still in the
        // list.
        RecordingVBO& vbo = *m_Device.Created().back();
        EXPECT_EQ(1, vbo.sourceReleases);
        // Colours were added while the CPU copy existed.
        EXPECT_EQ(1, vbo.vertexLayout.channels[kVertexChannelColor].dimension);
        // Asking for more channels than the mesh can now supply returns the same buffer instead of
        // null or a new one.
        EXPECT_EQ(&vbo, mesh->GetSharedVBO(kVertexChannelMaskAll));
    }
}

TEST_F(MeshEditing, DroppedVerticesCannotBeEdited)
{
    Mesh* mesh = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    mesh->SetName("Rock");
    mesh->UploadMeshData(true);
    ASSERT_EQ(nullptr, mesh->GetVertexData().GetDataPtr());
    std::vector<Vector3f> values = Positions(4);
    LogCapture log;
    EXPECT_FALSE(mesh->SetVertices(values.data(), 4));
    mesh->SetNormals(values.data(), 4);
    mesh->RecalculateNormals();
    std::vector<BoneInfluence> influences(4);
    EXPECT_FALSE(mesh->SetBoneWeights(influences.data(), 4));
    // The source is the mesh without data, so the message carries its name and not that of the new
    // target.
    MakeMesh()->CopyTransformed(*mesh, Matrix4x4f());
    // Five calls are refused, one message each: vertices, normals, recalculated normals, bone
    // weights and the transformed copy.
    EXPECT_EQ(5u, log.CountContaining("Mesh 'Rock' keeps no vertex data in memory; its vertices cannot change"));
    EXPECT_EQ(nullptr, mesh->GetVertexData().GetDataPtr());
}

// An empty index array normally means that the buffer gets deleted. Here the indices were dropped
// on purpose after the upload, so the mesh must tell the two states apart or it would lose a
// buffer that is still drawable.
TEST_F(MeshEditing, KeptVerticesWithDroppedIndicesKeepTheirBuffer)
{
    Mesh* mesh = MakeQuad();
    mesh->SetKeepVertices(true);
    mesh->UploadMeshData(true);
    ASSERT_TRUE(mesh->GetIndexBuffer().empty());
    RecordingVBO& vbo = *m_Device.Created().back();
    // A newly wanted channel uploads the vertices again, and the buffer keeps its indices.
    EXPECT_EQ(&vbo, mesh->GetSharedVBO(kVertexChannelMaskVertex | kVertexChannelMaskNormal));
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);
    EXPECT_FALSE(vbo.deleted);
}

TEST_F(MeshEditing, BuffersThatReadTheMeshKeepItsMemoryAndSkinnedMeshesAreNotUploaded)
{
    Mesh* mesh = MakeQuad();
    RecordingVBO& vbo = Buffer(*mesh);
    // Such a buffer reads straight from the mesh's arrays, so freeing them after the upload would
    // leave it reading released memory.
    vbo.usesSourceVertices = vbo.usesSourceIndices = true;
    mesh->UploadMeshData(true);
    EXPECT_NE(nullptr, mesh->GetVertexData().GetDataPtr());
    EXPECT_FALSE(mesh->GetIndexBuffer().empty());

    Mesh* skinned = MakeQuad();
    std::vector<BoneInfluence> influences(4);
    skinned->SetBoneWeights(influences.data(), 4);
    // The count is taken before the call, because the first mesh has already created a buffer.
    const size_t buffers = m_Device.Created().size();
    skinned->UploadMeshData(true);
    EXPECT_EQ(buffers, m_Device.Created().size());
    EXPECT_NE(nullptr, skinned->GetVertexData().GetDataPtr());
}

TEST_F(MeshEditing, InstancedMeshIsMadeOnceForItsComponent)
{
    Object* component = Object::Produce(ClassID::kPipeline, 0, kMemBaseObject, kCreateObjectDefault);
    Mesh* shared = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    shared->SetName("Rock");
    Mesh* instance = Mesh::GetInstantiatedMesh(shared, *component);
    ASSERT_NE(shared, instance);
    EXPECT_STREQ("Rock Instance", instance->GetName());
    EXPECT_EQ(component->GetInstanceID(), instance->GetOwner());
    // The shared mesh has no owner. The instance records the component's ID, and that ID is how a
    // later call recognises it.
    EXPECT_EQ(0, shared->GetOwner());
    EXPECT_EQ(shared->GetIndexBuffer(), instance->GetIndexBuffer());
    EXPECT_EQ(shared->GetAvailableChannels(), instance->GetAvailableChannels());
    // Asking again with the instance returns it unchanged, since this component already owns it;
    // otherwise repeated access would make a copy each time.
    EXPECT_EQ(instance, Mesh::GetInstantiatedMesh(instance, *component));
}

TEST_F(MeshEditing, MeshWithoutCpuCopyGivesAFreshInstanceAndStaysShared)
{
    Object* component = Object::Produce(ClassID::kPipeline, 0, kMemBaseObject, kCreateObjectDefault);
    Mesh* shared = MakeQuad();
    shared->UploadMeshData(true);
    ASSERT_EQ(nullptr, shared->GetVertexData().GetDataPtr());
    Mesh* instance = Mesh::GetInstantiatedMesh(shared, *component);
    ASSERT_NE(shared, instance);
    // There is no vertex data to copy, so the instance starts empty and is named after the
    // component, not after the shared mesh.
    EXPECT_STREQ("Pipeline", instance->GetName());
    EXPECT_EQ(0u, instance->GetVertexCount());
    EXPECT_EQ(4u, shared->GetVertexCount());
    Mesh* fromNothing = Mesh::GetInstantiatedMesh(nullptr, *component);
    // A null mesh is accepted as well and gives an instance owned by the component.
    EXPECT_EQ(component->GetInstanceID(), fromNothing->GetOwner());
}

namespace
{
// The lambda below captures nothing, so the fences it is given are recorded here.
std::vector<uint32_t> s_Waits;
}

TEST_F(MeshEditing, ChangesWaitOnceForTheFenceOfTheLastDeviceRead)
{
    // Starts from the current services and replaces only the wait, so the recording device keeps
    // creating buffers.
    MeshDeviceServices services = GetMeshDeviceServices();
    services.waitOnCPUFence = [](uint32_t fence) { s_Waits.push_back(fence); };
    SetMeshDeviceServices(services);
    s_Waits.clear();
    Mesh* mesh = MakeQuad();
    mesh->SetCPUFence(7);
    SetIndices(*mesh, {0, 1, 2});
    mesh->RecalculateNormals();
    mesh->SetCPUFence(9);
    mesh->Clear(true);
    // Fence 7 is waited for by the index change and then forgotten, so recalculating the normals
    // does not wait again. Setting fence 9 makes the next change, Clear, wait once more.
    EXPECT_EQ((std::vector<uint32_t>{7, 9}), s_Waits);
}
