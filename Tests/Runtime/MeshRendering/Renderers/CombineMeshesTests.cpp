#include <cmath>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/CombineMeshes.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Geometry/IndexArray.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class CombineMeshesTest : public RendererTest
{
  protected:
    // One triangle facing +z with normals, over three vertices.
    static Mesh* Triangle(bool withColors = false)
    {
        Mesh* mesh = MakeMesh({1});
        const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->SetNormals(normals, 3);
        const Vector2f uv[] = {{0, 0}, {1, 0}, {0, 1}};
        mesh->SetUv(0, uv, 3);
        if (withColors)
        {
            const ColorRGBA32 red[] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
            mesh->SetColors32(red, 3);
        }
        return mesh;
    }
    static Mesh* Target() { return MakeMesh({1}); }
    static CombineInstance Instance(Mesh* mesh, const Matrix4x4f& m = Matrix4x4f())
    {
        CombineInstance instance;
        instance.mesh = mesh;
        instance.transform = m;
        return instance;
    }
    static Matrix4x4f Scale(float x, float y, float z)
    {
        Matrix4x4f m;
        m.Get(0, 0) = x;
        m.Get(1, 1) = y;
        m.Get(2, 2) = z;
        return m;
    }
    template <class T> static T Channel(const Mesh& mesh, int channel, int vertex)
    {
        return mesh.GetVertexData().MakeStrideIterator<T>(channel)[vertex];
    }
};
} // namespace

TEST_F(CombineMeshesTest, VerticesAreConcatenatedAndIndicesShifted)
{
    Matrix4x4f moved;
    moved.Get(0, 3) = 5;
    Mesh* target = Target();
    ASSERT_TRUE(CombineMeshes({Instance(Triangle()), Instance(Triangle(), moved)}, *target, false, true));
    ASSERT_EQ(target->GetVertexCount(), 6u);
    EXPECT_FLOAT_EQ(Channel<Vector3f>(*target, kVertexChannelVertex, 4).x, 6.0f);
    ASSERT_EQ(target->GetSubMeshCount(), 2);
    IndexArray second;
    target->GetTriangles(second, 1);
    EXPECT_EQ(second, (IndexArray{3, 4, 5}));
    EXPECT_FLOAT_EQ(target->GetLocalAABB().GetMax().x, 6.0f) << "bounds are recomputed";
}

TEST_F(CombineMeshesTest, MirroringMatricesReverseTheWinding)
{
    Mesh* target = Target();
    ASSERT_TRUE(CombineMeshes({Instance(Triangle(), Scale(-1, 1, 1))}, *target, true, true));
    IndexArray triangles;
    target->GetTriangles(triangles, 0);
    EXPECT_EQ(triangles, (IndexArray{2, 1, 0}));
}

TEST_F(CombineMeshesTest, NormalsFollowTheMatrix)
{
    Mesh* tilted = Triangle();
    const Vector3f diagonal[] = {{0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}};
    tilted->SetNormals(diagonal, 3);
    Mesh* target = Target();
    ASSERT_TRUE(
        CombineMeshes({Instance(tilted, Scale(2, 2, 2)), Instance(tilted, Scale(1, 2, 1))}, *target, true, true));
    const Vector3f uniform = Channel<Vector3f>(*target, kVertexChannelNormal, 0);
    EXPECT_NEAR(Magnitude(uniform), 1.0f, 1e-5f);
    EXPECT_NEAR(uniform.y, 0.6f, 1e-5f);
    const Vector3f stretched = Channel<Vector3f>(*target, kVertexChannelNormal, 3);
    EXPECT_NEAR(Magnitude(stretched), 1.0f, 1e-5f) << "renormalised after the inverse transpose";
    EXPECT_NEAR(stretched.y, 0.3f / std::sqrt(0.09f + 0.64f), 1e-5f);
}

TEST_F(CombineMeshesTest, MissingChannelsGetDefaults)
{
    CombineInstance tiled = Instance(Triangle());
    const float st[4] = {0.5f, 0.5f, 0.25f, 0};
    std::copy(st, st + 4, tiled.lightmapTilingOffset);
    Mesh* target = Target();
    ASSERT_TRUE(CombineMeshes({tiled, Instance(Triangle(true))}, *target, true, true));
    EXPECT_EQ(Channel<ColorRGBA32>(*target, kVertexChannelColor, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(Channel<ColorRGBA32>(*target, kVertexChannelColor, 3), ColorRGBA32(255, 0, 0, 255));
    const Vector2f uv2 = Channel<Vector2f>(*target, kVertexChannelTexCoord1, 1);
    EXPECT_FLOAT_EQ(uv2.x, 0.75f) << "u * 0.5 + 0.25 from the first coordinates";
    EXPECT_FLOAT_EQ(uv2.y, 0.0f);
}

TEST_F(CombineMeshesTest, BonesOfLaterMeshesAreOffset)
{
    Mesh* first = Triangle();
    Mesh* second = Triangle();
    std::vector<BoneInfluence> skin(3);
    for (BoneInfluence& influence : skin)
    {
        influence.weight[0] = 1;
        influence.boneIndex[0] = 1;
    }
    first->SetBoneWeights(skin.data(), 3);
    second->SetBoneWeights(skin.data(), 3);
    std::vector<Matrix4x4f> three(3), two(2);
    first->SetBindposes(three.data(), 3);
    second->SetBindposes(two.data(), 2);
    Mesh* target = Target();
    ASSERT_TRUE(CombineMeshes({Instance(first), Instance(second)}, *target, true, false));
    EXPECT_EQ(target->GetBindposes().size(), 5u);
    ASSERT_EQ(target->GetSkinInfluences().size(), 6u);
    EXPECT_EQ(target->GetSkinInfluences()[0].boneIndex[0], 1);
    EXPECT_EQ(target->GetSkinInfluences()[3].boneIndex[0], 4);
}

TEST_F(CombineMeshesTest, RefusalsAndWarnings)
{
    Mesh* target = Target();
    {
        LogCapture log;
        EXPECT_FALSE(CombineMeshes({Instance(target)}, *target, true, true));
        EXPECT_TRUE(log.Contains("Cannot combine into a mesh that is also in the CombineInstances input"));
        EXPECT_EQ(target->GetVertexCount(), 3u) << "the target is unchanged";
    }
    {
        LogCapture log;
        CombineInstance badSubmesh = Instance(Triangle());
        badSubmesh.subMeshIndex = -1;
        ASSERT_TRUE(CombineMeshes({Instance(Triangle()), Instance(nullptr), badSubmesh}, *target, false, true));
        EXPECT_TRUE(log.Contains("Combine mesh instance 1 is null."));
        EXPECT_TRUE(log.Contains("Submesh index -1 is invalid for mesh"));
        EXPECT_EQ(target->GetVertexCount(), 3u) << "the invalid instances bring no vertices";
        ASSERT_EQ(target->GetSubMeshCount(), 3);
        EXPECT_EQ(target->GetSubMesh(1).indexCount, 0u) << "the null instance leaves an empty submesh";
        EXPECT_EQ(target->GetSubMesh(2).indexCount, 0u);
    }
    {
        LogCapture log;
        Mesh* locked = Triangle();
        locked->SetIsReadable(false);
        EXPECT_FALSE(CombineMeshes({Instance(locked)}, *target, true, true));
        EXPECT_TRUE(log.Contains("Cannot combine mesh that does not allow access"));
    }
}

// An invalid instance brings no vertices, so the valid one after it starts at index 0.
TEST_F(CombineMeshesTest, AnInvalidInstanceShiftsNoLaterIndices)
{
    Mesh* target = Target();
    CombineInstance badSubmesh = Instance(Triangle());
    badSubmesh.subMeshIndex = 3;
    LogCapture log;
    ASSERT_TRUE(CombineMeshes({badSubmesh, Instance(Triangle())}, *target, true, true));
    ASSERT_EQ(target->GetVertexCount(), 3u);
    IndexArray triangles;
    target->GetTriangles(triangles, 0);
    EXPECT_EQ(triangles, (IndexArray{0, 1, 2}));
}

TEST_F(CombineMeshesTest, MoreVerticesThan16BitIndicesAddressAreRefused)
{
    Mesh* big = MakeMesh({11000}); // 33000 vertices
    Mesh* target = Target();
    LogCapture log;
    EXPECT_FALSE(CombineMeshes({Instance(big), Instance(big)}, *target, true, true));
    EXPECT_TRUE(log.Contains("at most 65536 vertices"));
    EXPECT_EQ(target->GetVertexCount(), 3u);
}

// Static batching lists one record per batched submesh, several per mesh, each at the first vertex the
// managed combiner stored for its mesh; the vertex half sees each mesh once.
TEST_F(CombineMeshesTest, StaticBatchingHalvesPlaceEachSubmeshAtItsMeshsStoredOffset)
{
    Mesh* twoParts = MakeMesh({1, 2}); // 9 vertices
    Mesh* triangle = Triangle();
    Matrix4x4f moved;
    moved.Get(1, 3) = 2;
    Mesh* combined = Target();
    ASSERT_TRUE(CombineMeshVerticesForStaticBatching({Instance(twoParts), Instance(triangle, moved)}, "Batch",
                                                     *combined, true));
    EXPECT_STREQ(combined->GetName(), "Batch");
    ASSERT_EQ(combined->GetVertexCount(), 12u);
    EXPECT_FLOAT_EQ(Channel<Vector3f>(*combined, kVertexChannelVertex, 11).y, 3.0f) << "(0, 1) moved up by 2";

    CombineInstances submeshes = {Instance(twoParts), Instance(twoParts), Instance(triangle, moved)};
    submeshes[1].subMeshIndex = 1;
    submeshes[2].vertexOffset = 9;
    CombineMeshIndicesForStaticBatching(submeshes, *combined, false, true);
    ASSERT_EQ(combined->GetSubMeshCount(), 3);
    const IndexArray expected[] = {{0, 1, 2}, {3, 4, 5, 6, 7, 8}, {9, 10, 11}};
    for (int s = 0; s < 3; ++s)
    {
        IndexArray triangles;
        combined->GetTriangles(triangles, s);
        EXPECT_EQ(triangles, expected[s]) << "submesh " << s;
    }
}
