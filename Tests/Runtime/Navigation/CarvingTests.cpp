// Carving obstacles in a scene: when an obstacle asks to be carved again, the tile it overlaps is cut
// and restored, and paths and rays see the hole.
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationSceneFixture.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Navigation/CarvingManager.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
// Puts obstacles over small grid floors and checks both halves of carving: when an obstacle
// reports that it needs a new carve, and what the navigation manager's Update then does to the
// tiles. The threshold tests need no floor; they call GetCarveShape, which records the carved
// pose, then change the transform and ask NeedsCarveUpdate. The scene tests load a floor before
// the obstacle is made, switch carving on, and call Update, since the cut and the restore both
// happen there. Results are read back through rays, polygon counts and copies of the tile's shape.
class CarvingTest : public NavigationSceneTest
{
  protected:
    // One tile of 4 x 4 unit cells from (0, 0) to (4, 4).
    NavMesh& Floor()
    {
        GridTileSpec spec;
        spec.cells = 4;
        spec.tileSize = 4.0f;
        return MakeAsset(TileSet({spec}));
    }
    // Height is set to the radius so that an obstacle without bounds gets equal half extents:
    // radius 1 gives (1, 1, 1), which the threshold sums below rely on.
    NavMeshObstacle& MakeObstacle(const Vector3f& position, float radius = 0.25f)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Obstacle", "Transform", "NavMeshObstacle", nullptr);
        static_cast<Transform*>(go->GetTransform())->SetPosition(position);
        NavMeshObstacle& o = *go->QueryComponent<NavMeshObstacle>();
        o.SetRadius(radius);
        o.SetHeight(radius);
        return o;
    }
    Transform& TransformOf(NavMeshObstacle& o) { return *static_cast<Transform*>(o.GetGameObject()->GetTransform()); }
    // Raycast returns true when it hits a border, hence the negation. The ray runs along x and
    // stops 0.2 short of the floor's edges, so on an uncut tile it meets nothing.
    bool RayReaches(NavMesh& asset, float z)
    {
        NavMeshHit hit;
        return !asset.Raycast(hit, Vector3f(0.2f, 0, z), Vector3f(3.8f, 0, z), dtQueryFilter());
    }
    // Looks the tile up again on each call, because an Update may have put other data in the slot.
    int PolyCount(NavMesh& asset) { return asset.GetInternalNavMesh()->tileSlot(0)->header->polyCount; }
};

TEST_F(CarvingTest, AMoveCarvesOnceItPassesTheThreshold)
{
    NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1));
    EXPECT_TRUE(o.NeedsCarveUpdate()) << "a new obstacle is carved in any case";
    Matrix4x4f shape;
    Vector3f extents;
    // Taking the shape also marks the obstacle as carved at its present pose, which clears the
    // request and sets the position later moves are measured from.
    o.GetCarveShape(shape, extents);
    EXPECT_EQ(extents, Vector3f(0.25f, 0.25f, 0.25f)) << "no bounds: radius, height, radius";
    EXPECT_FALSE(o.NeedsCarveUpdate());
    o.SetMoveThreshold(0.5f);
    // Both distances count from the carved position x = 1, not from the previous step: 1.3 to 1.6
    // is a move of just 0.3, yet it passes because the total is 0.6.
    for (float x : {1.3f, 1.6f})
    {
        TransformOf(o).SetPosition(Vector3f(x, 0, 1));
        TransformOf(o).SendTransformChanged(kPositionChanged);
        EXPECT_EQ(o.NeedsCarveUpdate(), x > 1.5f) << "0.3 stays under 0.5, 0.6 passes it; x " << x;
    }
}

TEST_F(CarvingTest, ATurnCarvesWhenItsSweepPassesTheThreshold)
{
    NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1), 1.0f); // half extents (1, 1, 1), scale 1
    Matrix4x4f shape;
    Vector3f extents;
    o.GetCarveShape(shape, extents);
    Quaternionf turned;
    EulerToQuaternion(Vector3f(0, 0.1f, 0), turned);
    TransformOf(o).SetRotation(turned);
    TransformOf(o).SendTransformChanged(kRotationChanged);
    // 0.1² × 3 × 3 = 0.09 = 0.3².
    o.SetMoveThreshold(0.29f);
    // The threshold is applied when the question is asked, so one turn serves both checks: 0.29
    // squared is 0.0841, under 0.09, and 0.31 squared is 0.0961, over it. Asking does not use the
    // request up.
    EXPECT_TRUE(o.NeedsCarveUpdate());
    o.SetMoveThreshold(0.31f);
    EXPECT_FALSE(o.NeedsCarveUpdate());
}

TEST_F(CarvingTest, AScaleChangeCarvesWhenTheExtentsItMovesPassTheThreshold)
{
    // Half extents (1, 1, 1) carved at scale 1: the test is 3 x |scale change|^2 against the threshold^2.
    const struct
    {
        Vector3f scale;
        float threshold;
        bool carves;
    } cases[] = {
        {Vector3f(1.2f, 1, 1), 0.34f, true},  // 3 x 0.04 = 0.12 > 0.1156
        {Vector3f(1.2f, 1, 1), 0.35f, false}, // 0.12 < 0.1225
        {Vector3f(1, 1, 0.5f), 0.86f, true},  // 3 x 0.25 = 0.75 > 0.7396
        {Vector3f(1, 1, 0.5f), 0.87f, false},
    };
    // A new obstacle per case, so that each is measured against its own carve at scale 1. In the
    // last case 0.87 squared is 0.7569, just above 0.75.
    for (const auto& c : cases)
    {
        NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1), 1.0f);
        Matrix4x4f shape;
        Vector3f extents;
        o.GetCarveShape(shape, extents);
        o.SetMoveThreshold(c.threshold);
        TransformOf(o).SetLocalScale(c.scale);
        TransformOf(o).SendTransformChanged(kScaleChanged);
        EXPECT_EQ(o.NeedsCarveUpdate(), c.carves) << c.scale.x << " " << c.scale.z << " at " << c.threshold;
    }
}

TEST_F(CarvingTest, CarvingOnAndOffLeavesAndRejoinsTheCrowd)
{
    // The scene has to be loaded first, as the obstacle needs a crowd to join. After that it is in
    // the crowd or in the carving list, not in both, and -1 is the handle of the one it is not in.
    LoadScene(&Floor());
    NavMeshObstacle& o = MakeObstacle(Vector3f(2, 0, 2));
    ASSERT_NE(o.GetCrowdHandle(), -1);
    o.SetCarving(true);
    EXPECT_EQ(o.GetCrowdHandle(), -1);
    EXPECT_EQ(o.GetCarveHandle(), 0);
    o.SetCarving(false);
    EXPECT_NE(o.GetCrowdHandle(), -1);
    EXPECT_EQ(o.GetCarveHandle(), -1);
    EXPECT_EQ(GetNavMeshManager()->GetCarvingManager()->obstacleCount(), 0);
}

TEST_F(CarvingTest, TheHoleComesAndGoesWithTheObstacle)
{
    NavMesh& asset = Floor();
    LoadScene(&asset);
    const int baked = PolyCount(asset);
    ASSERT_TRUE(RayReaches(asset, 2.0f));
    NavMeshObstacle& o = MakeObstacle(Vector3f(2, 0, 2));
    o.SetCarving(true);
    StepFrame(0.1f);
    GetNavMeshManager()->Update();
    EXPECT_FALSE(RayReaches(asset, 2.0f)) << "the ray runs into the hole";
    // The hole reaches 0.75 from the centre, the obstacle's radius 0.25 plus the agent's 0.5, so
    // it spans z 1.25 to 2.75 and leaves the ray at 0.5 clear.
    EXPECT_TRUE(RayReaches(asset, 0.5f));
    EXPECT_NE(PolyCount(asset), baked);
    NavMeshPath path;
    EXPECT_GT(asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 2), Vector3f(3.5f, 0, 2), dtQueryFilter()), 0);
    EXPECT_EQ(path.status, 0) << "the way round the hole";

    // The last obstacle gone, the baked tile is back.
    o.SetEnabled(false);
    // Disabling alone does not bring the tile back; the restore is done in this Update.
    GetNavMeshManager()->Update();
    EXPECT_EQ(PolyCount(asset), baked);
    EXPECT_TRUE(RayReaches(asset, 2.0f));
}

// The tile's vertices and polygon vertex lists, as written.
std::vector<float> TileShape(NavMesh& asset, int slot = 0)
{
    const dtMeshTile* tile = asset.GetInternalNavMesh()->tileSlot(slot);
    // Vertex indices are 16 bits wide and so exact as floats, which lets one vector hold the whole
    // shape and be compared with ==. It is a copy and outlives the tile data.
    std::vector<float> out(tile->verts, tile->verts + tile->header->vertCount * 3);
    for (int i = 0; i < tile->header->polyCount; ++i)
        for (int k = 0; k < tile->polys[i].vertCount; ++k)
            out.push_back(tile->polys[i].verts[k]);
    return out;
}

TEST_F(CarvingTest, EitherOrderOfTwoObstaclesGivesTheSameTile)
{
    NavMesh& asset = Floor();
    LoadScene(&asset);
    NavMeshObstacle& a = MakeObstacle(Vector3f(1, 0, 1));
    NavMeshObstacle& b = MakeObstacle(Vector3f(3, 0, 2.5f));
    a.SetCarving(true);
    b.SetCarving(true);
    GetNavMeshManager()->Update();
    const std::vector<float> first = TileShape(asset);
    a.SetEnabled(false);
    b.SetEnabled(false);
    // This Update restores the baked tile with both obstacles gone, so the next one carves from
    // scratch with b registered before a. The shapes must match exactly, vertex order included.
    GetNavMeshManager()->Update();
    b.SetEnabled(true);
    a.SetEnabled(true);
    GetNavMeshManager()->Update();
    EXPECT_EQ(TileShape(asset), first);
}

TEST_F(CarvingTest, ATileTheMeshRefusesKeepsItsBakedForm)
{
    // 16 polygons fill the 4 polygon bits: the carved tile's pieces cannot be addressed.
    GridTileSpec spec;
    spec.cells = 4;
    spec.tileSize = 4.0f;
    const std::vector<unsigned char> set = BuildTileSet(GridParams(4.0f, 64, 16), {{1u << 10, MakeGridTile(spec)}});
    NavMesh& asset = MakeAsset(std::vector<uint8_t>(set.begin(), set.end()));
    LoadScene(&asset);
    const int baked = PolyCount(asset);
    // The hole lies on the corner shared by the four middle cells and leaves each of them
    // L-shaped. An L takes at least two convex pieces, so with the 12 whole cells there are at
    // least 20 polygons for 16 places.
    MakeObstacle(Vector3f(2, 0, 2)).SetCarving(true);
    GetNavMeshManager()->Update();
    ASSERT_NE(asset.GetInternalNavMesh()->tileSlot(0)->header, nullptr) << "the slot is not left empty";
    EXPECT_EQ(PolyCount(asset), baked);
}

TEST_F(CarvingTest, AZeroScaleCutsNothing)
{
    NavMesh& asset = Floor();
    LoadScene(&asset);
    const int baked = PolyCount(asset);
    NavMeshObstacle& o = MakeObstacle(Vector3f(2, 0, 2));
    // One flat axis is enough to make the obstacle cut nothing, though its other two axes keep
    // their size.
    TransformOf(o).SetLocalScale(Vector3f(0, 1, 1));
    o.SetCarving(true);
    GetNavMeshManager()->Update();
    EXPECT_EQ(PolyCount(asset), baked);
    EXPECT_TRUE(RayReaches(asset, 2.0f));
}
TEST_F(CarvingTest, AnObstacleMovingToAnotherTileRebuildsBoth)
{
    // Tile A from (0, 0) to (4, 4), tile B from (4, 0) to (8, 4).
    GridTileSpec a, b;
    a.cells = b.cells = 4;
    a.tileSize = b.tileSize = 4.0f;
    b.tx = 1;
    NavMesh& asset = MakeAsset(TileSet({a, b}));
    LoadScene(&asset);
    const std::vector<float> bakedA = TileShape(asset, 0), bakedB = TileShape(asset, 1);
    NavMeshObstacle& o = MakeObstacle(Vector3f(2, 0, 2));
    o.SetCarving(true);
    GetNavMeshManager()->Update();
    // Checked before the move, so that the later comparisons show a real change: the hole ends at
    // x = 2.75, well short of tile B at 4.
    ASSERT_NE(TileShape(asset, 0), bakedA);
    ASSERT_EQ(TileShape(asset, 1), bakedB);

    TransformOf(o).SetPosition(Vector3f(6, 0, 2));
    TransformOf(o).SendTransformChanged(kPositionChanged);
    GetNavMeshManager()->Update();
    EXPECT_EQ(TileShape(asset, 0), bakedA) << "the tile left is restored";
    EXPECT_NE(TileShape(asset, 1), bakedB) << "the tile entered is cut";
    NavMeshHit hit;
    // The old place is open again from side to side, so the first hole did not stay behind.
    EXPECT_FALSE(asset.Raycast(hit, Vector3f(0.2f, 0, 2), Vector3f(3.8f, 0, 2), dtQueryFilter()));
    EXPECT_TRUE(asset.Raycast(hit, Vector3f(4.2f, 0, 2), Vector3f(7.8f, 0, 2), dtQueryFilter()));
    EXPECT_NEAR(hit.position.x, 6.0f - 0.25f - 0.5f, 0.05f) << "the hole's edge: the obstacle's radius and the agent's";
}
} // namespace
