// The navigation mesh asset: building its run time from the tile set, and the scene-level queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Each test writes its own blob with TileSet and turns it into an awake asset with MakeAsset.
// Cells have sides of 1, so coordinates in the tests can be read as cell positions. The filter is
// a member, and gtest builds a new fixture for each test, so a change to it stays within one test.
class NavMeshAssetTest : public NavigationSceneTest
{
  protected:
    // One tile of 4 x 4 unit cells; holes make walls.
    static GridTileSpec Tile(std::vector<int> holes = {}, bool detail = true)
    {
        GridTileSpec spec;
        // A cell's index is row * cells + column. With 4 cells a side, holes {1, 5, 9} are column
        // 1 in rows 0 to 2, and cell 5 is the square from (1, 1) to (2, 2).
        spec.cells = 4;
        spec.tileSize = 4.0f;
        spec.holes = holes;
        spec.detail = detail;
        return spec;
    }
    dtQueryFilter filter;
};

TEST_F(NavMeshAssetTest, AnEmptyBlobGivesNoRunTimeSilently)
{
    LogCapture log;
    NavMesh& asset = MakeAsset({});
    EXPECT_EQ(asset.GetInternalNavMesh(), nullptr);
    EXPECT_EQ(asset.GetInternalQuery(), nullptr);
    EXPECT_EQ(log.Count(), 0u);
    NavMeshPath path;
    EXPECT_EQ(asset.CalculatePolygonPath(path, Vector3f(0, 0, 0), Vector3f(1, 0, 1), filter), 0);
    NavMeshHit hit;
    EXPECT_FALSE(asset.SamplePosition(hit, Vector3f(0, 0, 0), filter, 1.0f));
    // A missed sample still writes the hit: its distance becomes infinite, so no leftover number
    // can be taken for a near point.
    EXPECT_TRUE(std::isinf(hit.distance));
}

TEST_F(NavMeshAssetTest, ABadBlobIsReported)
{
    std::vector<uint8_t> blob = TileSet({Tile()});
    // Only the first four bytes change; the tile behind them stays whole, so the failure must come
    // from the start of the set.
    std::memcpy(blob.data(), "XXXX", 4);
    // The capture has to stand before MakeAsset, because the blob is parsed and the error logged
    // inside that call.
    LogCapture log;
    NavMesh& asset = MakeAsset(blob);
    EXPECT_EQ(log.CountContaining("Creating NavMesh failed"), 1u);
    EXPECT_EQ(asset.GetInternalNavMesh(), nullptr);
}

TEST_F(NavMeshAssetTest, ExtentsAndHeightQueryFollowTheFirstSlot)
{
    NavMesh& asset = MakeAsset(TileSet({Tile()}));
    // The tile writer's agent: radius 0.5, height 2.
    EXPECT_EQ(asset.GetQueryExtents(), Vector3f(0.5f, 2.0f, 0.5f));
    EXPECT_EQ(asset.GetHeightQuery(), nullptr) << "detail meshes and no terrains: no height query";
    NavMesh& noDetail = MakeAsset(TileSet({Tile({}, false)}));
    EXPECT_NE(noDetail.GetHeightQuery(), nullptr);
    // The {1} puts one empty record before the tile, so slot 0 is empty and the tile sits in slot
    // 1. The mesh is still built, but with no header in slot 0 the extents fall back to 1 on each
    // axis.
    NavMesh& emptyFirst = MakeAsset(TileSet({Tile()}, {1}));
    ASSERT_NE(emptyFirst.GetInternalNavMesh(), nullptr);
    EXPECT_EQ(emptyFirst.GetQueryExtents(), Vector3f(1, 1, 1));
}

TEST_F(NavMeshAssetTest, TheBlobSurvivesWritingAndReading)
{
    NavMesh& asset = MakeAsset(TileSet({Tile()}));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(asset, bytes);
    // The copy starts from an empty blob, so equal data afterwards can only have come from the
    // read.
    NavMesh& copy = MakeAsset({});
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetMeshData(), asset.GetMeshData());
    copy.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(copy.GetInternalNavMesh(), nullptr);
}

TEST_F(NavMeshAssetTest, APathEndThatIsNoNumberLeavesThePathUntouched)
{
    NavMesh& asset = MakeAsset(TileSet({Tile()}));
    const float bad[] = {INFINITY, -INFINITY, NAN};
    for (float b : bad)
    {
        NavMeshPath path;
        // 7 and 5 are marker values. The return of 0 alone would not show whether the call had
        // already written into the path before it gave up.
        path.polygonCount = 7;
        path.status = 5;
        EXPECT_EQ(asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, b), Vector3f(3.5f, 0, 3.5f), filter), 0);
        // The bad number goes into z of the source in the first call and x of the target here, so
        // both ends are checked.
        EXPECT_EQ(asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 0.5f), Vector3f(b, 0, 3.5f), filter), 0);
        EXPECT_EQ(path.polygonCount, 7);
        EXPECT_EQ(path.status, 5);
    }
}

TEST_F(NavMeshAssetTest, PathsAndTheirCorners)
{
    // Column 1 walled off below row 3: the way from (0.5, 0.5) to (2.5, 0.5) goes round through row 3.
    NavMesh& asset = MakeAsset(TileSet({Tile({1, 5, 9})}));
    NavMeshPath path;
    const int count = asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 0.5f), Vector3f(2.5f, 0, 0.5f), filter);
    EXPECT_EQ(path.status, 0);
    // A polygon is one cell here: four up column 0, one across column 1 in row 3 and four down
    // column 2 make 4 + 1 + 4 = 9.
    EXPECT_EQ(count, 9);
    // The path carries the stamp of the mesh it was planned on, so a later change of the mesh can
    // be noticed by comparing the two.
    EXPECT_EQ(path.changeStamp, static_cast<int32_t>(asset.GetInternalNavMesh()->changeStamp()));
    Vector3f corners[16];
    const int n = asset.CalculatePathCorners(corners, 16, path);
    // The least possible is the start, the two upper corners of the wall at (1, 3) and (2, 3), and
    // the end.
    ASSERT_GE(n, 4);
    EXPECT_EQ(corners[0], Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(corners[n - 1], Vector3f(2.5f, 0, 0.5f));
    EXPECT_EQ(asset.CalculatePathCorners(corners, 2, path), 0) << "a full corner buffer is no success";
}

TEST_F(NavMeshAssetTest, AnUnreachableTargetEndsPartialOnTheLastPolygon)
{
    // Column 1 is a wall from top to bottom.
    NavMesh& asset = MakeAsset(TileSet({Tile({1, 5, 9, 13})}));
    NavMeshPath path;
    const int count = asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), filter);
    // A count above 0 does not mean the target was reached; status 1 is what tells a partial path
    // from a whole one.
    EXPECT_GT(count, 0);
    EXPECT_EQ(path.status, 1);
    // The target moves onto column 0, the part the search reached.
    EXPECT_FLOAT_EQ(path.targetPosition.x, 1.0f);
}

TEST_F(NavMeshAssetTest, RaysReportWhereTheyStop)
{
    NavMesh& asset = MakeAsset(TileSet({Tile({1, 5, 9, 13})}));
    NavMeshHit hit;
    // Reaching the target: hit 0 at the target, the distance from the caller's source (above the floor).
    EXPECT_FALSE(asset.Raycast(hit, Vector3f(0.2f, 0.5f, 0.5f), Vector3f(0.8f, 0, 3.5f), filter));
    EXPECT_EQ(hit.hit, 0);
    EXPECT_EQ(hit.position, Vector3f(0.8f, 0, 3.5f));
    // The differences are 0.6, 0.5 and 3, which gives the root of 9.61, or 3.1. Measured along the
    // floor alone it would be about 3.06, so the tolerance does tell the two apart.
    EXPECT_NEAR(hit.distance, std::sqrt(0.36f + 0.25f + 9.0f), 1e-5f);
    EXPECT_EQ(hit.mask, 1);
    // Into the wall at x = 1.
    EXPECT_TRUE(asset.Raycast(hit, Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), filter));
    EXPECT_NEAR(hit.position.x, 1.0f, 1e-5f);
    // The normal points from the wall back towards the source, against a ray that runs along +x.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // Off the mesh.
    EXPECT_FALSE(asset.Raycast(hit, Vector3f(20, 0, 20), Vector3f(0.5f, 0, 0.5f), filter));
    // Raycast returns false here just as it does for a ray that reaches its target. A caller has
    // to look at the position, infinite when the source finds no polygon, to tell the two apart.
    EXPECT_TRUE(std::isinf(hit.position.x));
}

TEST_F(NavMeshAssetTest, SamplingReachesExactlyTheMaximumDistance)
{
    NavMesh& asset = MakeAsset(TileSet({Tile()}));
    NavMeshHit hit;
    // The point hangs 1.5 above the floor, so distance and limit are equal and the limit counts as
    // inside; with 1.4 the same point fails.
    EXPECT_TRUE(asset.SamplePosition(hit, Vector3f(2.5f, 1.5f, 2.5f), filter, 1.5f));
    EXPECT_EQ(hit.position, Vector3f(2.5f, 0, 2.5f));
    EXPECT_EQ(hit.distance, 1.5f);
    EXPECT_EQ(hit.mask, 1);
    EXPECT_FALSE(asset.SamplePosition(hit, Vector3f(2.5f, 1.5f, 2.5f), filter, 1.4f));
    // The point lies on the floor at distance 0, so nothing but the NAN limit can make this sample
    // fail.
    EXPECT_FALSE(asset.SamplePosition(hit, Vector3f(2.5f, 0, 2.5f), filter, NAN)) << "no number is no distance";
}

TEST_F(NavMeshAssetTest, TheNearestEdgeIsTheNearerWall)
{
    NavMesh& asset = MakeAsset(TileSet({Tile()}));
    NavMeshHit hit;
    // The point is 0.3 from the border at x = 4, 1.5 from z = 0 and 2.5 from z = 4.
    ASSERT_TRUE(asset.DistanceToEdge(hit, Vector3f(3.7f, 0, 1.5f), filter));
    EXPECT_NEAR(hit.position.x, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 0.3f, 1e-5f);
    EXPECT_EQ(hit.hit, 1);
}

TEST_F(NavMeshAssetTest, TriangulationFansEveryPolygonOfEverySlot)
{
    // The second tile sits in slot 2 of a set of two tiles: the walk must not stop at slot 1.
    GridTileSpec second = Tile();
    second.tx = 1;
    NavMesh& asset = MakeAsset(TileSet({Tile({0}), second}, {0, 1}));
    ASSERT_EQ(asset.GetInternalNavMesh()->tileCount(), 2);
    NavMeshTriangulation t;
    asset.Triangulate(t);
    // One hole leaves 15 of 16 cells in the first tile. The 31 quads give 124 vertices, as
    // neighbours share none, and 62 triangles with 186 indices and one area each.
    const size_t quads = 15 + 16;
    EXPECT_EQ(t.vertices.size(), quads * 4);
    EXPECT_EQ(t.indices.size(), quads * 2 * 3);
    EXPECT_EQ(t.areas.size(), quads * 2);
    // The first quad's second triangle is 0, 2, 3: each triangle of the fan starts again at the
    // polygon's first vertex.
    EXPECT_EQ(t.indices[3], 0);
    EXPECT_EQ(t.indices[4], 2);
    EXPECT_EQ(t.indices[5], 3);
}

TEST_F(NavMeshAssetTest, HeightsComeFromTheHeightMeshUnderThePoint)
{
    GridTileSpec spec = Tile();
    spec.heightMesh = true;
    spec.height = 0.25f;
    NavMesh& asset = MakeAsset(TileSet({spec}));
    const HeightMeshQuery* heights = asset.GetHeightQuery();
    ASSERT_NE(heights, nullptr);
    const dtMeshTile* tile = asset.GetInternalNavMesh()->tileSlot(0);
    float h = 0;
    // Polygon 5 is the cell in row 1, column 1, so (1.5, 1.5) is its middle. The y of 5 is far off
    // the height mesh and must not leak into the result.
    const float inside[] = {1.5f, 5.0f, 1.5f};
    EXPECT_TRUE(NavSucceeded(heights->GetHeight(tile, &tile->polys[5], inside, &h)));
    EXPECT_EQ(h, 0.25f);
    // Outside the polygon: failure, the point's own height.
    const float outside[] = {3.5f, 5.0f, 3.5f};
    EXPECT_TRUE(NavFailed(heights->GetHeight(tile, &tile->polys[5], outside, &h)));
    EXPECT_EQ(h, 5.0f);
}
} // namespace
