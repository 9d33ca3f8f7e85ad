#include <gtest/gtest.h>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Texture2D& GrassTexture()
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    return *texture;
}
} // namespace

// Seed 0 gives the words (0, 1, 0x6C078966, 0x714ACB3F): the first step makes w ^ (w >> 19) of the
// last. The placement float spans [0, 1] with 2^23 - 1 steps.
TEST(DetailPlacementRandom, SeedsAndStepsAsXorShift)
{
    XorShiftRandom random(0);
    EXPECT_EQ(random.Get(), 0x714AC516u);
    XorShiftRandom a(7), b(7);
    for (int i = 0; i < 1000; ++i)
    {
        const uint32_t value = a.Get();
        const float f = b.GetPlacementFloat();
        EXPECT_FLOAT_EQ(f, static_cast<float>(value & 0x7FFFFFu) / 8388607.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

class DetailDatabases : public TreeTest
{
  protected:
    DetailDatabase& MakeDetails(int resolution, int perPatch, int prototypes)
    {
        TerrainData& data = MakeData(33, Vector3f(64, 10, 64));
        owner = &data;
        DetailDatabase& details = data.GetDetailDatabase();
        details.SetDetailResolution(resolution, perPatch);
        details.GetPrototypes().resize(static_cast<size_t>(prototypes));
        return details;
    }
    TerrainData* owner = nullptr;
};

// 1024 at 16 a patch: 64 patches of 16; 100 at 3: 33 patches (the unclamped 3) of 8 cells; a
// per-patch resolution of 0 or less is refused and the grid kept.
TEST_F(DetailDatabases, TheGridFollowsTheResolution)
{
    DetailDatabase& details = MakeDetails(1024, 16, 0);
    EXPECT_EQ(details.GetPatchCount(), 64);
    EXPECT_EQ(details.GetPatchSamples(), 16);
    EXPECT_EQ(details.GetPatches().size(), 64u * 64u);
    details.SetDetailResolution(100, 3);
    EXPECT_EQ(details.GetPatchCount(), 33);
    EXPECT_EQ(details.GetPatchSamples(), 8);
    LogCapture log;
    details.SetDetailResolution(100, 0);
    details.SetDetailResolution(100, -4);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_EQ(details.GetPatchCount(), 33);
    EXPECT_FLOAT_EQ(details.GetWavingGrassTint().r, 0.7f);
    EXPECT_FLOAT_EQ(details.GetWavingGrassStrength(), 0.5f);
}

// Counts are clamped into 0..255; a layer written all zeros goes; the users hear DropDirtyDetails
// while the changed patch is dirty, and afterwards no patch is.
TEST_F(DetailDatabases, SetLayersClampsRemovesEmptyLayersAndClearsDirtyFlags)
{
    DetailDatabase& details = MakeDetails(32, 16, 2);
    Norvo::GameObject& listener = MakeListener("Terrain");
    owner->AddUser(&listener);
    const int counts[3] = {300, -5, -5};
    details.SetLayers(14, 0, 3, 1, 1, counts); // cells 14 and 15 in patch 0, cell 16 in patch 1
    int out[2] = {-1, -1};
    details.GetLayer(14, 0, 2, 1, 1, out);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(details.GetPatches()[0].layerIndices, (std::vector<uint8_t>{1}));
    EXPECT_TRUE(details.GetPatches()[1].layerIndices.empty()) << "a layer of zeros only is removed";
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{DropDirtyDetails}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_FALSE(details.IsPatchDirty(x, y));

    const int zero[1] = {0};
    details.SetLayers(14, 0, 1, 1, 1, zero);
    EXPECT_TRUE(details.IsPatchEmpty(0, 0));
}

// Layers 3 and 1 over the region: 2, written 1 then 3; a rectangle from left of the terrain reaches
// only into patch 0's cells; layers past a shorter prototype list are not read.
TEST_F(DetailDatabases, SupportedLayersAreTheDistinctPrototypesAscending)
{
    DetailDatabase& details = MakeDetails(32, 16, 4);
    const int one[1] = {1};
    details.SetLayers(3, 3, 1, 1, 3, one);
    details.SetLayers(20, 20, 1, 1, 1, one);
    int out[4] = {};
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 32, 32, out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(details.GetSupportedLayers(-10, -10, 14, 14, nullptr), 1);
    EXPECT_EQ(details.GetSupportedLayers(32, 0, 4, 4, nullptr), 0);
    details.GetPrototypes().resize(2);
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 32, 32, out), 1);

    LogCapture log;
    details.SetLayers(0, 0, 1, 1, 2, one);
    EXPECT_TRUE(log.Contains("Detail index out of bounds in DetailDatabase.SetLayers"));
    details.SetDetailResolution(0, 8);
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 1, 1, nullptr), 0);
    EXPECT_TRUE(log.Contains("Terrain has zero detail resolution"));
}

// A mesh prototype needs one material and texture coordinates; without normals it faces up and
// without colours it is white. A quad needs its texture. Failures get no geometry and the empty rect.
TEST_F(DetailDatabases, PrototypeGeometryComesFromTheMeshOrTheQuad)
{
    DetailDatabase& details = MakeDetails(32, 16, 0);
    Mesh& bare = MakeTreeMesh(AABB(Vector3f(0, 0.5f, 0), Vector3f(0.5f, 0.5f, 0.5f)));
    Mesh& textured = MakeTreeMesh(AABB(Vector3f(0, 0.5f, 0), Vector3f(0.5f, 0.5f, 0.5f)));
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1), Vector2f(1, 1)};
    textured.SetUv(0, uvs, 4);
    Norvo::Material& material = MakeTreeMaterial("Test/Tree");
    Norvo::GameObject& noUvs = MakePrefab("NoUvs", &bare, {&material});
    Norvo::GameObject& twoMaterials = MakePrefab("Two", &textured, {&material, &material});
    Norvo::GameObject& flower = MakePrefab("Flower", &textured, {&material});
    Texture2D& grass = GrassTexture();
    std::vector<DetailPrototype> prototypes(5);
    prototypes[0].usePrototypeMesh = 1;
    prototypes[0].prototype = &noUvs;
    prototypes[1].usePrototypeMesh = 1;
    prototypes[1].prototype = &twoMaterials;
    prototypes[2].usePrototypeMesh = 1;
    prototypes[2].prototype = &flower;
    prototypes[3].prototypeTexture = &grass;
    details.SetDetailPrototypes(prototypes); // prototype 4: a quad without a texture

    const std::vector<DetailPrototype>& p = details.GetPrototypes();
    EXPECT_TRUE(p[0].vertices.empty());
    EXPECT_TRUE(p[1].vertices.empty());
    EXPECT_TRUE(p[4].vertices.empty());
    ASSERT_EQ(p[2].vertices.size(), 4u);
    EXPECT_EQ(p[2].normals[1].y, 1.0f);
    EXPECT_EQ(p[2].colors[2].r, 255);
    EXPECT_EQ(p[2].colors[2].a, 255);
    EXPECT_EQ(p[2].triangles.size(), 6u);
    ASSERT_EQ(p[3].vertices.size(), 4u);
    EXPECT_EQ(p[3].colors[0].r, 160);
    EXPECT_EQ(p[3].colors[0].a, 0);
    EXPECT_EQ(p[3].triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_FALSE(details.ArePrototypesDirty());
}

// Both quads of one texture share its rect; refreshing keeps the one atlas; an empty list still has it.
TEST_F(DetailDatabases, OneAtlasAcrossRefreshesWithSharedRects)
{
    DetailDatabase& details = MakeDetails(32, 16, 0);
    Texture2D& grass = GrassTexture();
    std::vector<DetailPrototype> prototypes(2);
    prototypes[0].prototypeTexture = &grass;
    prototypes[1].prototypeTexture = &grass;
    details.SetDetailPrototypes(prototypes);
    Texture2D* atlas = details.GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetHideFlags(), 13);
    const std::vector<DetailPrototype>& p = details.GetPrototypes();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(p[0].uvs[k].x, p[1].uvs[k].x);
        EXPECT_EQ(p[0].uvs[k].y, p[1].uvs[k].y);
    }
    EXPECT_GT(p[0].uvs[2].x, p[0].uvs[0].x);
    details.RefreshPrototypes();
    EXPECT_EQ(details.GetAtlasTexture(), atlas);
    details.SetDetailPrototypes({});
    EXPECT_EQ(details.GetAtlasTexture(), atlas);

    LogCapture log;
    details.RemoveDetailPrototype(0);
    EXPECT_TRUE(log.Contains("only implemented in editor"));
}
