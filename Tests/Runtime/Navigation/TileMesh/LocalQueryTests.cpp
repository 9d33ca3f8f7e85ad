/*
 * Checks the queries that look at the mesh around one place: nearest and closest points, heights,
 * rays, walls, walks along the surface and neighbourhoods. A test describes its tiles as grid
 * specifications, build() turns them into a mesh and opens a query over it, and poly() gives a
 * polygon's reference, so build() has to come first. Grid cells are one unit wide unless a test
 * sets another tile size, which lets the expected hits and costs be worked out by hand. The last
 * test does without the fixture and feeds both ray casts a tile that links to itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NavTestMeshes.h"
#include "Runtime/Navigation/TileMesh/HeightQuery.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
// The largest finite float. A ray that ends without meeting a wall returns it as t, and a cost ray
// stopped by a filtered polygon returns it as its cost.
const float kNoHit = 3.4028235e38f;

class LocalQueryTest : public ::testing::Test
{
  protected:
    // The first tile's size becomes the grid pitch for all of them, so the list must not be empty.
    void build(const std::vector<GridTileSpec>& tiles)
    {
        m_Mesh.reset(new TestMesh(GridParams(tiles[0].tileSize)));
        for (const GridTileSpec& t : tiles)
            ASSERT_NE(m_Mesh->add(t), 0u);
        m_Query = createNavMeshQuery(&m_Mesh->mesh(), 128);
    }
    void TearDown() override { destroyNavMeshQuery(m_Query); }
    // i counts the polygons that exist, not the cells: holes are skipped, so in Corridor() poly(0)
    // is cell 3. Stored connections follow the ground cells, which makes the first one poly(4) in
    // a full 2 x 2 tile.
    PolyRef poly(int i, int tx = 0) const { return m_Mesh->poly(tx, 0, i); }
    dtNavMeshQuery& query() { return *m_Query; }

    std::unique_ptr<TestMesh> m_Mesh;
    dtNavMeshQuery* m_Query = nullptr;
    dtQueryFilter filter;
};

// Makes each cell one unit wide. Cell i starts at x = i % cells and z = i / cells, so in a 2 x 2
// tile cell 1 is the neighbour of cell 0 in x and cell 2 the one in z.
GridTileSpec Grid(int cells, int tx = 0)
{
    GridTileSpec spec;
    spec.cells = cells;
    spec.tileSize = static_cast<float>(cells);
    spec.tx = tx;
    return spec;
}

// Only the middle row of a 3 x 3 tile: a corridor along x between the walls z = 1 and z = 2.
GridTileSpec Corridor()
{
    GridTileSpec spec = Grid(3);
    spec.holes = {0, 1, 2, 6, 7, 8};
    return spec;
}

TEST_F(LocalQueryTest, NearestPolygonIsFilteredAndNoneOutsideTheTiles)
{
    GridTileSpec spec = Grid(2);
    spec.cellFlags = {2, 1, 1, 1};
    build({spec});
    // The outputs start with junk because a miss is still a success: the caller learns of it from
    // the reference 0 and the zeroed point.
    PolyRef ref = 99;
    float pt[3] = {5, 5, 5};
    const float far[] = {50, 0, 50}, extents[] = {1, 1, 1};
    EXPECT_EQ(query().findNearestPoly(far, extents, &filter, &ref, pt), kNavSuccess);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(pt[0], 0.0f);
    EXPECT_EQ(pt[1], 0.0f);
    EXPECT_EQ(pt[2], 0.0f);

    const float inCell0[] = {0.5f, 0.3f, 0.4f};
    EXPECT_EQ(query().findNearestPoly(inCell0, extents, &filter, &ref, pt), kNavSuccess);
    EXPECT_EQ(ref, poly(0));
    EXPECT_FLOAT_EQ(pt[1], 0.0f); // on the surface below
    filter.includeMask = 1;
    EXPECT_EQ(query().findNearestPoly(inCell0, extents, &filter, &ref, pt), kNavSuccess);
    EXPECT_EQ(ref, poly(1)); // its edge x = 1 is nearer than cell 2's z = 1
    EXPECT_FLOAT_EQ(pt[0], 1.0f);
}

TEST_F(LocalQueryTest, ClosestPointsOnGroundAndConnectionPolygons)
{
    GridTileSpec spec = Grid(2);
    TileBuildConnection con;
    const float pos[] = {0.5f, 0, 0.5f, 1.5f, 2.0f, 1.5f};
    std::copy(pos, pos + 6, con.pos);
    con.rad = 0.1f; // the end stays where it is, off the floor
    spec.connections.push_back(con);
    build({spec});
    float c[3];
    const float inside[] = {0.3f, 5.0f, 0.6f};
    EXPECT_EQ(query().closestPointOnPolygon(poly(0), inside, c), kNavSuccess);
    EXPECT_FLOAT_EQ(c[0], 0.3f);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 0.6f);
    const float outside[] = {-1.0f, 0, 0.25f};
    EXPECT_EQ(query().closestPointOnPolygon(poly(0), outside, c), kNavSuccess);
    EXPECT_FLOAT_EQ(c[0], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 0.25f);
    EXPECT_EQ(query().closestPointOnPolygonBoundary(poly(0), inside, c), kNavSuccess);
    EXPECT_FLOAT_EQ(c[1], 5.0f); // inside: the point itself, no height

    const float between[] = {1.0f, 1.0f, 1.0f}; // equally far from both ends
    EXPECT_EQ(query().closestPointOnPolygon(poly(4), between, c), kNavSuccess);
    EXPECT_FLOAT_EQ(c[1], 2.0f); // the second vertex
    float h = 0;
    const float quarter[] = {0.5f, 0.0f, 0.5f};
    EXPECT_EQ(query().polygonHeight(poly(4), quarter, &h), kNavSuccess);
    EXPECT_NEAR(h, 0.0f, 1e-6f);
    EXPECT_EQ(query().closestPointOnPolygon(poly(9), inside, c), 0x80000008u);
    EXPECT_EQ(query().polygonHeight(0, inside, &h), 0x80000008u);
}

// Returns a height that the flat test mesh cannot give, so the result shows which source was
// asked.
class FixedHeight : public dtHeightQuery
{
  public:
    NavStatus GetHeight(const dtMeshTile*, const NavPoly*, const float*, float* height) const override
    {
        *height = 4.0f;
        return kNavSuccess;
    }
};

TEST_F(LocalQueryTest, AHeightProviderReplacesTheDetailMesh)
{
    build({Grid(2)});
    FixedHeight heights;
    // The query works through this pointer, so the provider has to live until it is replaced.
    // Passing null brings back the mesh's own heights.
    query().setHeightQuery(&heights);
    const float p[] = {0.5f, 0, 0.5f};
    float h = 0;
    EXPECT_EQ(query().polygonHeight(poly(0), p, &h), kNavSuccess);
    EXPECT_EQ(h, 4.0f);
    query().setHeightQuery(nullptr);
    EXPECT_EQ(query().polygonHeight(poly(0), p, &h), kNavSuccess);
    EXPECT_EQ(h, 0.0f);
}

TEST_F(LocalQueryTest, ARayEndingInsideCrossesItsPolygonsAndHitsNothing)
{
    build({Grid(3)});
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 0.6f};
    float t = 0, hit[3], normal[3];
    PolyRef path[8];
    int count = 0;
    EXPECT_EQ(query().castRay(poly(0), a, b, &filter, &t, hit, normal, path, &count, 8), kNavSuccess);
    EXPECT_EQ(t, kNoHit);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(path[2], poly(2));
    // Too little room cuts the list, not the cast: the success bit stays set beside the flag, and
    // count stops at the capacity.
    EXPECT_EQ(query().castRay(poly(0), a, b, &filter, &t, hit, normal, path, &count, 2),
              kNavBufferTooSmall | kNavSuccess);
    EXPECT_EQ(count, 2);
}

TEST_F(LocalQueryTest, ARayIntoAWallStopsThereWithTheWallsNormal)
{
    build({Corridor()});
    // The ray covers 2 in z and meets the wall after 0.5, so t = 0.5 / 2 = 0.25 and x = 0.5 + 0.25
    // * 1 = 0.75, which is still in the first cell.
    const float a[] = {0.5f, 0, 1.5f}, b[] = {1.5f, 0, 3.5f}; // leaves the corridor through z = 2
    float t = 0, hit[3], normal[3];
    PolyRef path[8];
    int count = 0;
    EXPECT_EQ(query().castRay(poly(0), a, b, &filter, &t, hit, normal, path, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FLOAT_EQ(hit[0], 0.75f);
    EXPECT_FLOAT_EQ(hit[2], 2.0f);
    EXPECT_EQ(count, 1);
    // The edge (0, 2) -> (1, 2): (dz, 0, -dx) normalized.
    EXPECT_FLOAT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(normal[2], -1.0f);
    EXPECT_EQ(query().castRay(0, a, b, &filter, &t, hit, normal, path, &count, 8), 0x80000008u);
}

TEST_F(LocalQueryTest, ACostRayAddsAreaCostsAndStopsAtAFilteredPolygon)
{
    GridTileSpec spec = Grid(3);
    spec.cellAreas = {1, 2, 0, 0, 0, 0, 0, 0, 0};
    spec.cellFlags = {1, 1, 4, 1, 1, 1, 1, 1, 1};
    build({spec});
    filter.areaCost[1] = 2.0f;
    filter.areaCost[2] = 10.0f;
    filter.includeMask = 1 | 4;
    const float a[] = {0.5f, 0, 0.5f}, b[] = {1.5f, 0, 0.5f};
    float t = 0, normal[3], cost = 0, height = 0;
    uint32_t mask = 0;
    EXPECT_EQ(query().castRayWithCost(poly(0), a, b, &filter, &t, normal, &mask, &cost, &height), kNavSuccess);
    // A cost ray that reaches its end returns t = 1, where castRay returns kNoHit.
    EXPECT_EQ(t, 1.0f);
    EXPECT_NEAR(cost, 0.5f * 2.0f + 0.5f * 10.0f, 1e-5f);
    EXPECT_EQ(mask, 1u);
    EXPECT_EQ(normal[0], 0.0f);

    // Without bit 4 cell 2 becomes an obstacle: x = 2 is 1.5 along a ray of length 2, so t = 0.75.
    // The mask then holds the flags of the blocking polygon, whereas the 0 expected further down
    // means a plain wall.
    filter.includeMask = 1;
    const float c[] = {2.5f, 0, 0.5f};
    EXPECT_EQ(query().castRayWithCost(poly(0), a, c, &filter, &t, normal, &mask, &cost, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(t, 0.75f); // enters cell 2 at x = 2
    EXPECT_EQ(cost, kNoHit);
    EXPECT_EQ(mask, 4u);
    EXPECT_NEAR(std::fabs(normal[0]), 1.0f, 1e-6f);

    const float out[] = {0.5f, 0, -1.5f}; // straight into the tile's edge: a wall
    EXPECT_EQ(query().castRayWithCost(poly(0), a, out, &filter, &t, normal, &mask, &cost, nullptr), kNavSuccess);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_EQ(mask, 0u);
    EXPECT_FLOAT_EQ(normal[2], 1.0f);
}

TEST_F(LocalQueryTest, TheClosestEdgeInACorridorIsTheNearerWall)
{
    build({Corridor()});
    const float center[] = {1.5f, 0, 1.3f};
    uint32_t mask = 99;
    float normal[3], hit[3];
    EXPECT_EQ(query().findClosestEdge(poly(1), center, &filter, &mask, normal, hit), kNavSuccess);
    EXPECT_EQ(mask, 0u);
    EXPECT_FLOAT_EQ(hit[0], 1.5f);
    EXPECT_FLOAT_EQ(hit[2], 1.0f);
    // The wall edge runs (2, 1) -> (1, 1): (dz, 0, -dx) = (0, 0, 1).
    EXPECT_FLOAT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(normal[2], 1.0f);

    const float other[] = {1.5f, 0, 1.8f};
    EXPECT_EQ(query().findClosestEdge(poly(1), other, &filter, &mask, normal, hit), kNavSuccess);
    EXPECT_FLOAT_EQ(hit[2], 2.0f);
}

TEST_F(LocalQueryTest, TheClosestEdgeCanBeAFilteredNeighbour)
{
    GridTileSpec spec = Corridor();
    // The corridor's cells 3, 4 and 5 get the flags 1, 1 and 8, so the filter turns the edge at x
    // = 2 into a wall only 0.1 from the centre, nearer than the side walls at 0.5.
    spec.cellFlags = {0, 0, 0, 1, 1, 8, 0, 0, 0};
    build({spec});
    filter.includeMask = 1;
    const float center[] = {1.9f, 0, 1.5f};
    uint32_t mask = 0;
    float normal[3], hit[3];
    EXPECT_EQ(query().findClosestEdge(poly(1), center, &filter, &mask, normal, hit), kNavSuccess);
    EXPECT_EQ(mask, 8u);
    EXPECT_FLOAT_EQ(hit[0], 2.0f);
    EXPECT_FLOAT_EQ(hit[2], 1.5f);
    // The polygon that the search starts from has to pass the filter itself.
    EXPECT_EQ(query().findClosestEdge(poly(2), center, &filter, &mask, normal, hit), kNavFailure);
}

TEST_F(LocalQueryTest, AHalfCoveredBorderEdgeGivesOnePortalOrItsWallPart)
{
    GridTileSpec left = Grid(2), right = Grid(1, 1);
    // With cell 3 gone, only the half from z = 0 to z = 1 of the big cell's edge at x = 2 has a
    // neighbour.
    left.holes = {3};
    right.tileSize = 2.0f;
    right.tx = 1;
    build({left, right});
    const PolyRef big = m_Mesh->poly(1, 0, 0);
    float segs[6 * 8];
    PolyRef refs[8];
    int count = 0;
    EXPECT_EQ(query().collectWallSegments(big, &filter, segs, refs, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 5); // portal and wall on x = 2, three outer walls
    EXPECT_EQ(refs[1], poly(1));
    EXPECT_FLOAT_EQ(segs[6 + 2], 0.0f);
    // The portal's extent is kept in steps of 1 / 255 of the edge, so the half becomes 127 / 255
    // and ends at about 0.996 instead of 1. The wall begins at the same value, which leaves no gap
    // between them.
    EXPECT_NEAR(segs[6 + 5], 127.0f / 255.0f * 2.0f, 1e-5f);
    EXPECT_EQ(refs[2], 0u);
    EXPECT_NEAR(segs[12 + 2], 127.0f / 255.0f * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(segs[12 + 5], 2.0f);

    // Without an array for references the portals are left out and only walls are returned.
    EXPECT_EQ(query().collectWallSegments(big, &filter, segs, nullptr, &count, 8), kNavSuccess);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(query().collectWallSegments(big, &filter, segs, nullptr, &count, 2), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST_F(LocalQueryTest, WallsOfAnInnerPolygonFollowTheFilter)
{
    GridTileSpec spec = Grid(2);
    spec.cellFlags = {1, 2, 1, 1};
    build({spec});
    filter.includeMask = 1;
    float segs[6 * 8];
    PolyRef refs[8];
    int count = 0;
    EXPECT_EQ(query().collectWallSegments(poly(0), &filter, segs, nullptr, &count, 8), kNavSuccess);
    EXPECT_EQ(count, 3); // the two outer edges and the edge to the filtered cell 1
    EXPECT_EQ(query().collectWallSegments(poly(0), &filter, segs, refs, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 4);
    // The filtered cell 1 is listed with its reference, so a non-zero entry does not prove that
    // the filter lets an agent through.
    EXPECT_EQ(std::count(refs, refs + 4, poly(1)), 1);
    EXPECT_EQ(std::count(refs, refs + 4, poly(2)), 1);
}

TEST_F(LocalQueryTest, WalkingBeyondTheSearchCircleEndsAtTheNearestEdgePoint)
{
    build({Corridor()});
    const float a[] = {0.5f, 0, 1.5f}, inside[] = {2.5f, 0, 1.6f};
    float result[3];
    PolyRef visited[8];
    int count = 0;
    EXPECT_EQ(query().walkAlongSurface(poly(0), a, inside, &filter, result, visited, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(result[0], 2.5f);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(visited[2], poly(2));

    // The target lies 2 beyond the wall at z = 2. The walk ends at the closest point on that wall,
    // with x kept, and never leaves the first cell.
    const float beyond[] = {0.8f, 0, 4.0f}; // outside the corridor, above cell 0
    EXPECT_EQ(query().walkAlongSurface(poly(0), a, beyond, &filter, result, visited, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(result[0], 0.8f);
    EXPECT_FLOAT_EQ(result[2], 2.0f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(query().walkAlongSurface(poly(0), a, inside, &filter, result, visited, &count, 2),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST_F(LocalQueryTest, TheNeighbourhoodStopsAtItsRadius)
{
    build({Grid(3)});
    // The centre is 0.5 from each side of its cell, within the radius of 0.6. The corner cells are
    // about 0.71 away and share no edge with it.
    const float center[] = {1.5f, 0, 1.5f};
    PolyRef refs[16], parents[16];
    int count = 0;
    EXPECT_EQ(query().collectLocalNeighbourhood(poly(4), center, 0.6f, &filter, refs, parents, &count, 16),
              kNavSuccess);
    ASSERT_EQ(count, 5); // the cell and the four that share an edge within 0.6
    EXPECT_EQ(refs[0], poly(4));
    EXPECT_EQ(parents[0], 0u);
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(parents[i], poly(4));
    EXPECT_EQ(query().collectLocalNeighbourhood(poly(4), center, 0.6f, &filter, refs, parents, &count, 3),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(query().collectLocalNeighbourhood(poly(4), center, 5.0f, &filter, refs, nullptr, &count, 16),
              kNavSuccess);
    EXPECT_EQ(count, 9);
}

TEST_F(LocalQueryTest, EdgesAndFlagsByReference)
{
    build({Grid(2)});
    float va[3], vb[3];
    EXPECT_TRUE(query().polygonEdge(poly(3), 2, va, vb));
    EXPECT_FLOAT_EQ(va[0], 2.0f);
    EXPECT_FLOAT_EQ(va[2], 2.0f);
    EXPECT_FLOAT_EQ(vb[2], 1.0f);
    EXPECT_FALSE(query().polygonEdge(poly(3), 4, va, vb));
    EXPECT_EQ(query().polygonFlags(poly(3)), 1u);
    // An unknown reference gives all sixteen bits, which would match any non-zero include mask of
    // that width, so the flags do not tell whether a polygon exists.
    EXPECT_EQ(query().polygonFlags(poly(7)), 0xFFFFu);
}

// A polygon whose +x edge names itself: only corrupt data links like this.
std::vector<unsigned char> SelfLinkedTile()
{
    const float verts[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    TileBuildPolygon p;
    p.vertCount = 4;
    for (uint16_t i = 0; i < 4; ++i)
        p.verts[i] = i;
    // Neighbours are numbered from 1, with 0 for none, so 1 means polygon 0 of this tile, the very
    // one being filled in. Edge 2 runs from vertex 2 to vertex 3, along x = 1.
    p.neighbours[2] = 1;
    TileBuildInput in;
    in.bmax[0] = in.bmax[1] = in.bmax[2] = 1.0f;
    in.verts = verts;
    in.vertCount = 4;
    in.polys = &p;
    in.polyCount = 1;
    return BuildTileData(in);
}

TEST(LocalQueryLoops, RayCastsOverCorruptLinksStop)
{
    TestMesh mesh(GridParams(1.0f));
    const PolyRef tile = mesh.add(SelfLinkedTile());
    ASSERT_NE(tile, 0u);
    dtNavMeshQuery* query = createNavMeshQuery(&mesh.mesh(), 16);
    dtQueryFilter filter;
    // The ray leaves through x = 1 and the link leads back into the same polygon, so following
    // links alone would cross that edge forever. Both casts have to notice this and fail.
    const float a[] = {0.5f, 0, 0.5f}, b[] = {3.0f, 0, 0.5f};
    float t, hit[3], normal[3];
    PolyRef path[4];
    int count;
    EXPECT_EQ(query->castRay(tile, a, b, &filter, &t, hit, normal, path, &count, 4), kNavFailure);
    uint32_t mask;
    EXPECT_EQ(query->castRayWithCost(tile, a, b, &filter, &t, normal, &mask, nullptr, nullptr), kNavFailure);
    destroyNavMeshQuery(query);
}
} // namespace
