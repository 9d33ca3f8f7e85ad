/*
 * Checks TerrainCore's settings, its handling of change flags, and what enabling and disabling do
 * to the terrain data and the terrain manager. Renderer sets are made per camera while the manager
 * prepares terrains for the current camera, so a core has none until it has data, is enabled and
 * such a pass has run. OnTerrainChanged acts on some flags at once and keeps others as pending
 * bits, which the next pass applies and clears. The tests follow those two paths by counting sets
 * and reading the pending bits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainCore.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "TerrainTestFixture.h"

// Keeps the drawn core as a member and not inside the test, so that TearDown can disable it even
// when an assertion ends the test early.
class TerrainCores : public TerrainTest
{
  protected:
    // A terrain with one renderer set for the current camera.
    TerrainCore& MakeDrawnTerrain(TerrainData& data, const Vector3f& position = Vector3f(0, 0, 0))
    {
        // The data is set before the core is enabled, and the camera is made current before the
        // pass, because the pass builds its renderer set for that camera.
        core.reset(new TerrainCore(&MakeObject("Terrain", position)));
        core->SetTerrainData(&data);
        core->OnEnable();
        MakeCurrentCamera(~0u);
        GetITerrainManager()->PrepareTerrainsForCamera(~0u);
        return *core;
    }
    // The core is disabled and destroyed before the base class tears down, while the manager and
    // the data it is registered with still exist. A null core is skipped, for tests that made none
    // or have already released it.
    void TearDown() override
    {
        if (core)
            core->OnDisable();
        core.reset();
        TerrainTest::TearDown();
    }
    std::unique_ptr<TerrainCore> core;
};

TEST_F(TerrainCores, ANewCoreHasTheDefaults)
{
    // The core is neither enabled nor given data, so these values come from construction alone.
    TerrainCore terrain(&MakeObject("Terrain", Vector3f(0, 0, 0)));
    EXPECT_EQ(terrain.GetHeightmapPixelError(), 5.0f);
    EXPECT_EQ(terrain.GetHeightmapMaximumLOD(), 0);
    EXPECT_EQ(terrain.GetBasemapDistance(), 1000.0f);
    EXPECT_EQ(terrain.GetLightmapIndex(), -1);
    EXPECT_EQ(terrain.GetLightmapSize(), 1024);
    EXPECT_EQ(terrain.GetTreeDistance(), 5000.0f);
    EXPECT_EQ(terrain.GetTreeBillboardDistance(), 50.0f);
    EXPECT_EQ(terrain.GetTreeCrossFadeLength(), 5.0f);
    EXPECT_EQ(terrain.GetTreeMaximumFullLODCount(), 50);
    EXPECT_EQ(terrain.GetDetailObjectDistance(), 80.0f);
    EXPECT_EQ(terrain.GetDetailObjectDensity(), 1.0f);
    EXPECT_TRUE(terrain.GetCastShadows());
    EXPECT_TRUE(terrain.GetDrawTreesAndFoliage());
    EXPECT_TRUE(terrain.GetCollectDetailPatches());
    EXPECT_EQ(terrain.GetEditorRenderFlags(), 7);
    terrain.SetLightmapSize(512);
    EXPECT_EQ(terrain.GetLightmapSize(), 512);
}

TEST_F(TerrainCores, DensityIsClampedToZeroToOne)
{
    TerrainCore terrain(&MakeObject("Terrain", Vector3f(0, 0, 0)));
    // NaN fails every comparison, so a clamp has to be written such that NaN falls to 0 and does
    // not pass through. All the stored values are exact in binary, which allows the plain equality
    // below.
    struct Case
    {
        float density, stored;
    } cases[] = {{1.5f, 1}, {-0.5f, 0}, {0.25f, 0.25f}, {std::nanf(""), 0}};
    for (const Case& c : cases)
    {
        terrain.SetDetailObjectDensity(c.density);
        EXPECT_EQ(terrain.GetDetailObjectDensity(), c.stored) << c.density;
    }
}

TEST_F(TerrainCores, FlushRenderersFlushesAtOnceOtherChangesWaitForThePass)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeDrawnTerrain(data);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);

    // A height change alone keeps the renderer set and only leaves its bit pending; the next pass
    // applies it to that same set.
    terrain.OnTerrainChanged(HeightmapChanged);
    EXPECT_EQ(terrain.GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain.GetPendingChanges(), HeightmapChanged);
    GetITerrainManager()->PrepareTerrainsForCamera(~0u);
    EXPECT_EQ(terrain.GetPendingChanges(), 0);
    EXPECT_EQ(terrain.GetRendererSets().size(), 1u);

    terrain.OnTerrainChanged(TreesChanged);
    // The flush destroys the sets at once, and its word adds nothing to the pending bits: only
    // TreesChanged from the call before remains.
    terrain.OnTerrainChanged(FlushRenderers | DropDirtyDetails);
    EXPECT_TRUE(terrain.GetRendererSets().empty());
    EXPECT_EQ(terrain.GetPendingChanges(), TreesChanged) << "a flush leaves the pending changes";
    // Flushing is not final, since the next pass builds a new set for the camera.
    GetITerrainManager()->PrepareTerrainsForCamera(~0u);
    EXPECT_EQ(terrain.GetRendererSets().size(), 1u);
}

// Dirty detail meshes go at once, on every camera's set, not at the next pass; a flush in the same word
// still destroys every set.
TEST_F(TerrainCores, DirtyDetailsAreDroppedAtOnceOnEverySet)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeDrawnTerrain(data);
    // A second camera and a second pass give a second renderer set next to the first.
    MakeCurrentCamera(~0u);
    GetITerrainManager()->PrepareTerrainsForCamera(~0u);
    // This refers to the core's own vector and is no copy, so it shows the flush below; its
    // elements must not be touched after that.
    const std::vector<CameraRendererSet>& sets = terrain.GetRendererSets();
    ASSERT_EQ(sets.size(), 2u);

    terrain.OnTerrainChanged(DropDirtyDetails);
    EXPECT_EQ(sets[0].detailRenderer->GetDirtyPatchDrops(), 1);
    EXPECT_EQ(sets[1].detailRenderer->GetDirtyPatchDrops(), 1);
    terrain.OnTerrainChanged(HeightmapChanged);
    EXPECT_EQ(sets[0].detailRenderer->GetDirtyPatchDrops(), 1) << "only the drop flag drops";

    terrain.OnTerrainChanged(FlushRenderers | DropDirtyDetails);
    EXPECT_TRUE(sets.empty());
    // Both bits were left by the two earlier calls, as no pass has run since to clear them.
    // DropDirtyDetails is thus acted on at once and kept pending as well.
    EXPECT_EQ(terrain.GetPendingChanges(), DropDirtyDetails | HeightmapChanged) << "a flush leaves the pending";
}

TEST_F(TerrainCores, SampledHeightsAreRelativeToTheBase)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeDrawnTerrain(data, Vector3f(0, 100, 0));
    // The terrain stands at y = 100, but flat ground still samples as 0, so a caller who wants a
    // world height adds the base.
    EXPECT_EQ(terrain.SampleHeight(Vector3f(16, 0, 16)), 0.0f);
    // This point lies outside the 32 m terrain on both axes and still gives a height instead of
    // failing. Its own y of 300 plays no part.
    EXPECT_EQ(terrain.SampleHeight(Vector3f(-50, 300, 90)), 0.0f);
    // A ramp along X with samples 1 m apart: at x = 8 the stored value is 8 / 32 = 0.25, and 0.25
    // x 10 m = 2.5 m.
    FillHeights(data, [](int x, int) { return x / 32.0f; });
    EXPECT_NEAR(terrain.SampleHeight(Vector3f(8, 0, 3)), 2.5f, 1e-3f);
}

TEST_F(TerrainCores, DelayedEditsAreAppliedOnRequest)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeDrawnTerrain(data);
    const float half = 0.5f;
    // The last argument delays the follow-up work: the height is stored, but the patch errors are
    // not worked out yet, and the infinite error below marks that.
    data.GetHeightmap().SetHeights(5, 5, 1, 1, &half, true);
    EXPECT_TRUE(std::isinf(data.GetHeightmap().GetMaximumError(0, 0, 1)));
    terrain.ApplyDelayedHeightmapModification();
    // The edit is a single spike of 0.5 x 10 m = 5 m on flat ground, so a coarser patch that
    // leaves it out is wrong by its full height.
    EXPECT_NEAR(data.GetHeightmap().GetMaximumError(0, 0, 1), 5.0f, 1e-3f);
}

TEST_F(TerrainCores, DisablingFlushesAndLeavesTheUsers)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeDrawnTerrain(data);
    terrain.SetLightmapIndex(3);
    EXPECT_EQ(terrain.GetLightmapIndex(), 3);
    // Disabling has to undo all three links: the renderer sets, the entry among the data's users
    // and the place in the manager's list.
    terrain.OnDisable();
    EXPECT_TRUE(terrain.GetRendererSets().empty());
    EXPECT_FALSE(data.HasUser(terrain.GetGameObject()));
    EXPECT_TRUE(GetITerrainManager()->TerrainList().empty());
    // Releasing the core here leaves TearDown a null pointer, so OnDisable is not called a second
    // time.
    core.reset();
}
