// Heights under navigation polygons: the tile's height mesh against the terrains the asset lists,
// the surface nearest to the point raised by 1.05 walkable climbs winning, a tie going to the terrain.
#include <gtest/gtest.h>

#include <list>
#include <map>

#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

namespace
{
// The terrain module's stand-in: flat terrains of a given side at their position's y, for the objects
// it was told about; anything else is no terrain data.
class FlatTerrains : public ITerrainManager
{
  public:
    PhysicsKit::HeightField* AcquirePhysicsHeightField(Heightmap&) override { return nullptr; }
    int HeightmapMaterialIndex(Heightmap&) override { return 0; }
    Vector3f HeightmapWorldSize(Heightmap&) override { return Vector3f(0, 0, 0); }
    bool SampleTerrainHeight(Object* object, const Vector3f& position, const Vector3f& point, float& height) override
    {
        const auto it = sides.find(object);
        if (it == sides.end() || point.x < position.x || point.x > position.x + it->second || point.z < position.z ||
            point.z > position.z + it->second)
            return false;
        height = position.y;
        return true;
    }
    void PrepareTerrainsForCamera(uint32_t) override {}
    void ApplyLightmapIndexToAll(int) override {}
    void RegisterTerrain(TerrainCore*) override {}
    void UnregisterTerrain(TerrainCore*) override {}
    TerrainCore* ActiveTerrain() override { return nullptr; }
    const std::list<TerrainCore*>& TerrainList() override { return terrains; }
    void ReleaseAllPatchMeshes() override {}
    void RestoreAllPatchMeshes() override {}
    void AppendTreeMeshRenderers(std::vector<AABB>&, std::vector<RendererSceneNode>&) override {}

    std::map<Object*, float> sides;
    std::list<TerrainCore*> terrains;
};

// The walkable climb of the test tiles is 0.5: points are searched from 0.525 above.
const float kOffset = 0.5f * 1.05f;

class HeightMeshQueryTest : public NavigationSceneTest
{
  protected:
    void TearDown() override
    {
        SetITerrainManager(nullptr);
        NavigationSceneTest::TearDown();
    }
    // Any object stands in for terrain data: the stand-in manager answers for the ones it knows.
    Object* Terrain(float side)
    {
        Object* o = Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        terrains.sides[o] = side;
        return o;
    }
    // One tile of 4 x 4 unit cells at y 0 whose polygons keep their fans as the height mesh, and the
    // terrains given.
    NavMesh& Floor(const std::vector<HeightmapData>& heightmaps)
    {
        GridTileSpec spec;
        spec.cells = 4;
        spec.tileSize = 4.0f;
        spec.heightMesh = true;
        NavMesh* asset =
            static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetMeshData(TileSet({spec}));
        asset->GetHeightmaps() = heightmaps;
        asset->AwakeFromLoad(kDefaultAwakeFromLoad);
        return *asset;
    }
    static HeightmapData At(Object* terrain, float y)
    {
        HeightmapData entry;
        entry.position = Vector3f(-1, y, -1);
        entry.terrainData = PPtr<Object>(terrain);
        return entry;
    }
    // The height under (x, y, z) on polygon 5, the cell from (1, 1) to (2, 2).
    NavStatus HeightOnCell(NavMesh& asset, float x, float y, float z, float& h)
    {
        const dtMeshTile* tile = asset.GetInternalNavMesh()->tileSlot(0);
        const float pos[] = {x, y, z};
        return asset.GetHeightQuery()->GetHeight(tile, &tile->polys[5], pos, &h);
    }
    FlatTerrains terrains;
};

TEST_F(HeightMeshQueryTest, TheSurfaceNearestThePointRaisedByTheOffsetWins)
{
    SetITerrainManager(&terrains);
    struct Case
    {
        float terrainY, y, expected;
    } cases[] = {
        {1.5f, 0.6f, 1.5f},   // nearer the mesh from y, nearer the terrain from y + 0.525
        {1.5f, 0.1f, 0.0f},   // nearer the mesh from both
        {-1.5f, -0.9f, 0.0f}, // a terrain below: nearer it from y, nearer the mesh from y + 0.525
        {-1.5f, -1.4f, -1.5f},
    };
    for (const Case& c : cases)
    {
        NavMesh& asset = Floor({At(Terrain(6.0f), c.terrainY)});
        float h = 0;
        EXPECT_TRUE(NavSucceeded(HeightOnCell(asset, 1.5f, c.y, 1.5f, h)));
        EXPECT_EQ(h, c.expected) << "terrain at " << c.terrainY << ", point at " << c.y;
    }
}

TEST_F(HeightMeshQueryTest, ATieGoesToTheTerrain)
{
    SetITerrainManager(&terrains);
    // The probe halfway between the mesh at 0 and the terrain.
    const float y = 0.3f, probe = y + kOffset;
    NavMesh& asset = Floor({At(Terrain(6.0f), 2.0f * probe)});
    float h = 0;
    EXPECT_TRUE(NavSucceeded(HeightOnCell(asset, 1.5f, y, 1.5f, h)));
    EXPECT_EQ(h, 2.0f * probe);
}

TEST_F(HeightMeshQueryTest, TheNearestOfSeveralTerrainsCounts)
{
    SetITerrainManager(&terrains);
    // Outside the cell: the terrains alone answer. The first one listed lies farther from the probe.
    NavMesh& asset = Floor({At(Terrain(6.0f), 3.0f), At(Terrain(6.0f), 1.0f), At(Terrain(1.0f), 1.02f)});
    float h = 0;
    EXPECT_TRUE(NavSucceeded(HeightOnCell(asset, 3.5f, 0.5f, 3.5f, h)));
    EXPECT_EQ(h, 1.0f) << "the third, nearest of all, ends at x 0 and does not reach the point";
}

TEST_F(HeightMeshQueryTest, OutsideEverySurfaceTheHeightFailsAndKeepsY)
{
    SetITerrainManager(&terrains);
    // The terrain covers (-1, -1) to (1, 1); the point lies beyond it and outside the cell.
    NavMesh& asset = Floor({At(Terrain(2.0f), 1.0f)});
    float h = 0;
    EXPECT_TRUE(NavFailed(HeightOnCell(asset, 3.5f, 0.75f, 3.5f, h)));
    EXPECT_EQ(h, 0.75f);
}

TEST_F(HeightMeshQueryTest, EntriesThatNameNoTerrainContributeNothing)
{
    SetITerrainManager(&terrains);
    Object* gone = Terrain(6.0f);
    HeightmapData dangling = At(gone, 1.5f);
    DestroySingleObject(gone);
    terrains.sides.erase(gone);
    HeightmapData empty = At(nullptr, 1.5f);
    HeightmapData notTerrain = At(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault), 1.5f);
    NavMesh& asset = Floor({dangling, empty, notTerrain});
    float h = 0;
    EXPECT_TRUE(NavSucceeded(HeightOnCell(asset, 1.5f, 0.6f, 1.5f, h)));
    EXPECT_EQ(h, 0.0f) << "the height mesh alone";
    EXPECT_TRUE(NavFailed(HeightOnCell(asset, 3.5f, 0.6f, 3.5f, h)));
}

TEST_F(HeightMeshQueryTest, WithoutATerrainModuleOnlyTheHeightMeshCounts)
{
    NavMesh& asset = Floor({At(Terrain(6.0f), 1.5f)});
    float h = 0;
    EXPECT_TRUE(NavSucceeded(HeightOnCell(asset, 1.5f, 0.6f, 1.5f, h)));
    EXPECT_EQ(h, 0.0f);
    EXPECT_TRUE(NavFailed(HeightOnCell(asset, 3.5f, 0.6f, 3.5f, h)));
    EXPECT_EQ(h, 0.6f);
}

TEST_F(HeightMeshQueryTest, SceneQueriesStandOnTheTerrain)
{
    SetITerrainManager(&terrains);
    // The floor's tiles carry detail meshes; listing a terrain still brings the height query in.
    GridTileSpec spec;
    spec.cells = 4;
    spec.tileSize = 4.0f;
    NavMesh* asset = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetMeshData(TileSet({spec}));
    asset->GetHeightmaps() = {At(Terrain(6.0f), 0.25f)};
    asset->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(asset->GetHeightQuery(), nullptr);
    NavMeshHit hit;
    ASSERT_TRUE(asset->SamplePosition(hit, Vector3f(2.5f, 0.5f, 2.5f), dtQueryFilter(), 1.0f));
    EXPECT_EQ(hit.position.y, 0.25f) << "the terrain is nearer to 0.5 + 0.525 than the detail surface at 0";
}
} // namespace
