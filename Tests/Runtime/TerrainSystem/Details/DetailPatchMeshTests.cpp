#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"

// A flat terrain of 64 x 10 x 64 with 4 x 4 detail patches of 16 x 16 cells and one grass quad
// prototype of the given mode, 1 to 3 high.
class DetailPatchMeshes : public TreeTest
{
  protected:
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
        TreeTest::TearDown();
    }
    DetailDatabase& MakeGrass(int renderMode = 2)
    {
        TerrainData& data = MakeData(33, Vector3f(64, 10, 64));
        terrain = &data;
        DetailDatabase& details = data.GetDetailDatabase();
        details.SetDetailResolution(64, 16);
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
        std::vector<DetailPrototype> prototypes(1);
        prototypes[0].prototypeTexture = texture;
        prototypes[0].renderMode = renderMode;
        prototypes[0].minHeight = 1;
        prototypes[0].maxHeight = 3;
        details.SetDetailPrototypes(prototypes);
        return details;
    }
    // The whole patch (px, py) at one count.
    static void Fill(DetailDatabase& details, int px, int py, int count)
    {
        std::vector<int> counts(16 * 16, count);
        details.SetLayers(px * 16, py * 16, 16, 16, 0, counts.data());
    }
    Mesh* Build(DetailDatabase& details, int px, int py, int mode, float density)
    {
        Mesh* mesh = details.BuildPatchMesh(px, py, Vector3f(64, 10, 64), mode, density);
        if (mesh)
            meshes.push_back(mesh);
        return mesh;
    }
    static std::vector<Vector3f> Positions(const Mesh& mesh)
    {
        std::vector<Vector3f> out;
        StrideIterator<Vector3f> it = mesh.GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        for (uint32_t i = 0; i < mesh.GetVertexCount(); ++i, ++it)
            out.push_back(*it);
        return out;
    }

    TerrainData* terrain = nullptr;
    std::vector<Mesh*> meshes;
};

// Density 0 keeps nothing (null); density 1 keeps every count: 3 + 1 instances of 4 vertices.
TEST_F(DetailPatchMeshes, DensityZeroIsNullAndOneKeepsEveryCount)
{
    DetailDatabase& details = MakeGrass();
    const int three[1] = {3}, one[1] = {1};
    details.SetLayers(0, 0, 1, 1, 0, three);
    details.SetLayers(5, 7, 1, 1, 0, one);
    EXPECT_EQ(Build(details, 0, 0, 2, 0), nullptr);
    EXPECT_EQ(Build(details, 0, 0, 0, 1), nullptr) << "no prototype of that mode";
    Mesh* mesh = Build(details, 0, 0, 2, 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 16u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 24u);
}

// Count 1 at density 0.5 keeps the cells whose Bayer value is 32 or more: half of each 8 x 8 block.
TEST_F(DetailPatchMeshes, HalfDensityKeepsHalfOfEachDitherBlock)
{
    DetailDatabase& details = MakeGrass();
    Fill(details, 1, 2, 1);
    Mesh* mesh = Build(details, 1, 2, 2, 0.5f);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 128u * 4);
    int perBlock[2][2] = {};
    StrideIterator<Vector2f> uv = mesh->GetVertexData().MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1);
    for (uint32_t i = 0; i < mesh->GetVertexCount(); i += 4, ++uv, ++uv, ++uv, ++uv)
    {
        const int x = static_cast<int>(std::floor((*uv).x * 64)) - 16,
                  y = static_cast<int>(std::floor((*uv).y * 64)) - 32;
        ASSERT_TRUE(x >= 0 && x < 16 && y >= 0 && y < 16) << x << ", " << y;
        ++perBlock[y / 8][x / 8];
    }
    for (auto& row : perBlock)
        for (int count : row)
            EXPECT_EQ(count, 32);
}

// The same patch gives the same mesh, also with a neighbour built in between; the same counts in
// another patch are placed elsewhere.
TEST_F(DetailPatchMeshes, RebuildsAreIdentical)
{
    DetailDatabase& details = MakeGrass();
    Fill(details, 0, 0, 2);
    Fill(details, 1, 0, 2);
    const std::vector<Vector3f> first = Positions(*Build(details, 0, 0, 2, 1));
    const std::vector<Vector3f> neighbour = Positions(*Build(details, 1, 0, 2, 1));
    const std::vector<Vector3f> again = Positions(*Build(details, 0, 0, 2, 1));
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(Magnitude(first[i] - again[i]), 0.0f) << i;
    EXPECT_NE(first[0].x + 16, neighbour[0].x);
}

// Full counts would make 256 x 255 quads: the patch stops at 50,000 vertices, whole instances only,
// with indices to match.
TEST_F(DetailPatchMeshes, APatchHoldsAtMostFiftyThousandVertices)
{
    DetailDatabase& details = MakeGrass();
    Fill(details, 0, 0, 255);
    int vertices = 0, indices = 0;
    details.CountPatchGeometry(details.GetPatches()[0], 2, 1, vertices, indices);
    EXPECT_EQ(vertices, 50000);
    Mesh* mesh = Build(details, 0, 0, 2, 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 50000u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 50000u / 4 * 6);
}

// A layer left behind by a shorter prototype list names nothing: both passes skip it.
TEST_F(DetailPatchMeshes, LayersPastThePrototypeListAreSkipped)
{
    DetailDatabase& details = MakeGrass();
    Fill(details, 0, 0, 4);
    details.GetPrototypes().clear();
    int vertices = -1, indices = -1;
    details.CountPatchGeometry(details.GetPatches()[0], 2, 1, vertices, indices);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(Build(details, 0, 0, 2, 1), nullptr);
}

// Billboards stand at their base point; the bounds rise by the tallest (3 at most) and widen by the
// widest of height and half width.
TEST_F(DetailPatchMeshes, BillboardBoundsReachTheTallest)
{
    DetailDatabase& details = MakeGrass(0);
    details.GetPrototypes()[0].minHeight = details.GetPrototypes()[0].maxHeight = 3;
    Fill(details, 2, 2, 1);
    Mesh* mesh = Build(details, 2, 2, 0, 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->GetAvailableChannels() & kVertexChannelMaskTangent);
    const AABB& bounds = mesh->GetLocalAABB();
    EXPECT_NEAR(bounds.GetMin().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.GetMax().y, 3.0f, 1e-4f);
    float lowestX = 1e9f;
    for (const Vector3f& p : Positions(*mesh))
        lowestX = std::min(lowestX, p.x);
    EXPECT_NEAR(bounds.GetMin().x, lowestX - 3, 1e-3f);
}

// Each camera's renderer keeps its own caches; a patch grid made anew drops them; only edited
// patches lose their meshes.
TEST_F(DetailPatchMeshes, EachCameraHasItsOwnCaches)
{
    DetailDatabase& details = MakeGrass();
    Fill(details, 0, 0, 1);
    Fill(details, 1, 0, 1);
    Camera& first = MakeCurrentCamera(~0u);
    Camera& second = MakeCurrentCamera(~0u);
    static_cast<Transform*>(first.GetGameObject()->GetTransform())->SetPosition(Vector3f(16, 5, -5));
    static_cast<Transform*>(second.GetGameObject()->GetTransform())->SetPosition(Vector3f(16, 5, -5));
    DetailRenderer a(terrain->GetInstanceID(), Vector3f(0, 0, 0), -1);
    DetailRenderer b(terrain->GetInstanceID(), Vector3f(0, 0, 0), -1);
    a.Render(first, 80, 0, 1, true);
    EXPECT_EQ(a.GetCache(2).size(), 2u);
    EXPECT_TRUE(b.GetCache(2).empty());
    b.Render(second, 80, 0, 1, true);
    EXPECT_EQ(b.GetCache(2).size(), 2u);
    EXPECT_NE(a.GetCache(2).begin()->second.mesh, b.GetCache(2).begin()->second.mesh);
    EXPECT_GE(GetCameraIntermediateRenderers(first).GetCount(), 1);

    const int two[1] = {2};
    details.SetLayers(20, 3, 1, 1, 0, two);
    a.RemoveDirtyPatches(); // as the terrain does on DropDirtyDetails, but after the flags are cleared
    details.GetPatches()[1].dirty = true;
    a.RemoveDirtyPatches();
    EXPECT_EQ(a.GetCache(2).size(), 1u);
    EXPECT_EQ(a.GetCache(2).begin()->second.x, 0);

    details.SetDetailResolution(64, 32);
    a.RemoveDirtyPatches();
    EXPECT_TRUE(a.GetCache(2).empty()) << "entries of another grid";
    GetCameraIntermediateRenderers(first).Clear();
    GetCameraIntermediateRenderers(second).Clear();
}
