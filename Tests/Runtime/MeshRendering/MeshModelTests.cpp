/*
 * Checks the mesh as an object in memory: its default state, the skin in its 4, 2 and 1 bone
 * forms, triangle extraction, bone bounds, internal ids and the stream layout of skinned meshes.
 * The tests edit the mesh through the references its getters return and then ask for derived data.
 * Where that data is cached, as the bone bounds are, the cache has to be cleared after such an
 * edit. Meshes come from MakeMesh and have no internal id until AwakeFromLoad runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/MeshRendering/MeshIdPool.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"

namespace
{
class MeshRenderingMesh : public MeshTest
{
  protected:
    // Replaces the whole index buffer and points submesh 0 at it. The buffer holds raw bytes, two
    // for each 16-bit index, so {0, 1, 2} makes 6 bytes while indexCount is 3. The submesh's other
    // fields keep their values.
    void SetIndices(Mesh& mesh, std::initializer_list<uint16_t> indices, int topology)
    {
        mesh.GetIndexBuffer().resize(indices.size() * 2);
        std::memcpy(mesh.GetIndexBuffer().data(), indices.begin(), indices.size() * 2);
        SubMesh& submesh = mesh.GetSubMeshes()[0];
        submesh.firstByte = 0;
        submesh.indexCount = static_cast<uint32_t>(indices.size());
        submesh.topology = topology;
    }
};

TEST_F(MeshRenderingMesh, ANewMeshIsEmptyWithOneSubmesh)
{
    Mesh* mesh = MakeMesh();
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_EQ(mesh->GetSubMeshIndexData(0), nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(0, 0, 0));
    EXPECT_TRUE(mesh->IsReadable());
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 0); // an empty skin gives 0, not -1
    EXPECT_EQ(mesh->GetSkin(4), nullptr);
    EXPECT_EQ(Object::GetClassNameForID(43), "Mesh");
    EXPECT_EQ(Object::GetSuperClassID(43), 130);
}

TEST_F(MeshRenderingMesh, SkinViews)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 2, kVertexChannelMaskVertex);
    mesh->GetSkinInfluences() = {{{0.5f, 0.25f, 0.25f, 0}, {3, 1, 7, 0}}, {{0, 0, 0.5f, 0.5f}, {2, 0, 0, 9}}};
    EXPECT_EQ(mesh->GetSkin(3), nullptr);
    // The four-bone form is the stored array itself, not a converted copy.
    EXPECT_EQ(mesh->GetSkin(4), mesh->GetSkinInfluences().data());
    const BoneInfluence2* two = static_cast<const BoneInfluence2*>(mesh->GetSkin(2));
    ASSERT_NE(two, nullptr);
    // Dropping to two bones rescales what is left: 0.5 and 0.25 add up to 0.75, which gives 2/3
    // and 1/3.
    EXPECT_FLOAT_EQ(two[0].weight[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 1.0f / 3.0f);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    EXPECT_EQ(two[1].weight[0], 1.0f); // no weight in the first two slots: the first bone, not infinities
    EXPECT_EQ(two[1].weight[1], 0.0f);
    // The one-bone form is a bare bone index per vertex, taken from the first slot and not from
    // the heaviest. The second vertex shows it: slot 0 has weight 0 but its bone 2 is the answer.
    const int32_t* one = static_cast<const int32_t*>(mesh->GetSkin(1));
    EXPECT_EQ(one[0], 3);
    EXPECT_EQ(one[1], 2);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 9);
}

TEST_F(MeshRenderingMesh, TrianglesAndPrimitiveCounts)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 6, kVertexChannelMaskVertex);
    SetIndices(*mesh, {0, 1, 2}, kTopologyTriangles);
    uint32_t tri[3];
    EXPECT_TRUE(mesh->GetTriangle(0, tri));
    EXPECT_EQ(tri[2], 2u);
    EXPECT_FALSE(mesh->GetTriangle(1, tri));

    // Each quad splits along its 0-2 diagonal. The output array is reused from here on, so
    // GetTriangles has to replace its contents rather than append.
    SetIndices(*mesh, {0, 1, 2, 3}, kTopologyQuads);
    IndexArray triangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles, IndexArray({0, 1, 2, 0, 2, 3}));

    SetIndices(*mesh, {0, 1, 2, 2, 3, 4}, kTopologyTriangleStrip);
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles, IndexArray({0, 1, 2, 3, 2, 4})); // two degenerate triangles dropped, k = 3 swapped

    // A submesh claiming more indices than the buffer holds reads only what is there.
    mesh->GetSubMeshes()[0].indexCount = 600;
    // The buffer still holds the six strip indices, now read as a plain list, so two whole
    // triangles come out and not the 200 claimed.
    mesh->GetSubMeshes()[0].topology = kTopologyTriangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles.size(), 6u);

    // Leftover indices make no primitive: 7 with topology 0 give 2. Topology 1 gives the count
    // minus 2, but a single index gives 0 and not -1. The unknown topology 6 gives 0.
    struct Case
    {
        int topology, indices, primitives;
    } cases[] = {{0, 7, 2}, {1, 5, 3}, {2, 9, 4}, {3, 5, 2}, {4, 5, 4}, {5, 5, 5}, {6, 9, 0}, {1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPrimitiveCount(c.indices, c.topology), c.primitives) << c.topology;
}

TEST_F(MeshRenderingMesh, BoneBoundsCoverTheInfluencedVerticesAndTheirBlendShapes)
{
    Mesh* mesh = MakeMesh();
    mesh->GetBindposes().resize(3);
    mesh->GetBindposes()[1].SetTranslate(Vector3f(10, 0, 0));
    // Vertex 0 follows bone 0 alone; vertex 1 is shared by bones 0 and 1. Bounds are in bone
    // space, so for bone 1 the bind pose moves x = -1 to 9.
    mesh->GetSkinInfluences() = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
    mesh->ResizeVertices(2, kVertexChannelMaskVertex);
    StrideIterator<Vector3f> p = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    p[0] = Vector3f(1, 2, 3);
    p[1] = Vector3f(-1, 0, 0);
    const std::vector<MinMaxAABB>& bounds = mesh->GetBoneBounds();
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(bounds[0].m_Min, Vector3f(-1, 0, 0));
    EXPECT_EQ(bounds[0].m_Max, Vector3f(1, 2, 3));
    EXPECT_EQ(bounds[1].m_Min, Vector3f(9, 0, 0));
    EXPECT_FALSE(bounds[2].IsValid()); // no vertex uses bone 2

    BlendShapeVertex offset;
    offset.vertex = Vector3f(0, 5, 0);
    offset.index = 1;
    mesh->GetBlendShapeData().vertices.push_back(offset);
    // The bounds were cached by the first call, and pushing a blend-shape vertex through the
    // reference does not refresh them. Vertex 1 now also reaches y = 5, so the box of bone 1 grows
    // to (9, 5, 0).
    mesh->ClearSkinCache();
    EXPECT_EQ(mesh->GetBoneBounds()[1].m_Max, Vector3f(9, 5, 0));
}

TEST(MeshRenderingMeshIdPool, FirstIdIsOneAndReleasedIdsComeBackFirst)
{
    MeshIdPool pool;
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 3);
    pool.Release(2);
    pool.Release(2); // twice is ignored
    // 99 was never handed out. If it were accepted, a later Take could return it instead of 4.
    pool.Release(99);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 4);

    MeshIdPool fresh;
    EXPECT_EQ(fresh.Take(), 1);
    EXPECT_EQ(fresh.Take(), 2);
    fresh.Release(1);
    EXPECT_EQ(fresh.Take(), 1);
    EXPECT_EQ(fresh.Take(), 3);
}

TEST_F(MeshRenderingMesh, AwakeGivesAnIdThatDestructionReturns)
{
    Mesh* a = MakeMesh();
    EXPECT_EQ(a->GetInternalMeshID(), 0);
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    Mesh* b = MakeMesh();
    b->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The numbers are exact because the fixture starts each test with an empty id pool; 0 means no
    // id yet.
    EXPECT_EQ(a->GetInternalMeshID(), 1);
    EXPECT_EQ(b->GetInternalMeshID(), 2);
    DestroySingleObject(a);
    Mesh* c = MakeMesh();
    c->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(c->GetInternalMeshID(), 1);
}

TEST_F(MeshRenderingMesh, SkinnedMeshesTakeTheSkinningStreams)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 4, kVertexChannelMaskVertex | kVertexChannelMaskColor);
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, 0u);
    mesh->GetSkinInfluences().resize(4);
    // Copied by value before waking, because AwakeFromLoad moves the colours to another stream.
    uint32_t color = mesh->GetVertexData().MakeStrideIterator<uint32_t>(kVertexChannelColor)[3];
    mesh->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, uint32_t(kVertexChannelMaskColor));
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<uint32_t>(kVertexChannelColor)[3], color);
    // Resizing a skinned mesh resizes its skin too; the added influences have zero weights.
    mesh->ResizeVertices(6, mesh->GetAvailableChannels());
    EXPECT_EQ(mesh->GetSkinInfluences().size(), 6u);
    EXPECT_EQ(mesh->GetSkinInfluences()[5].weight[0], 0.0f);
}
} // namespace

// The fixture's unnamed namespace is closed above, but its names stay visible to the end of the
// file.
TEST_F(MeshRenderingMesh, PipelineIsAPlainComponent)
{
    EXPECT_EQ(Object::GetClassNameForID(17), "Pipeline");
    EXPECT_EQ(Object::GetSuperClassID(17), 2);
    EXPECT_NE(nullptr, Object::Produce(17, 0, kMemBaseObject, kCreateObjectDefault));
}
