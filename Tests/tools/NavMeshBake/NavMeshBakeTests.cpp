// Baking walkable boxes: a yard and a platform too high to step onto give a mesh that loads, whose
// polygons cover the yard and the platform's top shrunk by the agent's radius, and between which no
// path leads unless a baked link joins them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "tools/NavMeshBake/NavMeshBake.h"

namespace
{
// Bakes boxes into a tile set in memory, loads the bytes into a mesh and questions it with a
// query, so baker and loader are tested together. BakedMesh holds one loaded mesh from
// construction to destruction, with the query and filter that work on it. Its constructor keeps
// the load result in status instead of failing, so a test asserts status before looking anything
// up. Nearest turns a point into a polygon reference, and Path builds on it to search between two
// points. A search that cannot reach its goal still returns polygons, so tests compare the last
// one with the goal.
struct BakedMesh
{
    explicit BakedMesh(const std::vector<uint8_t>& set) : mesh(createNavMesh())
    {
        status = mesh->initFromTileSet(set.data(), static_cast<int>(set.size()));
        query.init(mesh, 2048);
    }
    ~BakedMesh() { destroyNavMesh(mesh); }
    // The polygons of a path from one point to another (both on the mesh).
    std::vector<PolyRef> Path(const float* from, const float* to)
    {
        // Nearest needs somewhere to put the snapped point, but the search below runs from the
        // caller's own points.
        float onMesh[3];
        const PolyRef start = Nearest(from[0], from[1], from[2], onMesh);
        const PolyRef goal = Nearest(to[0], to[1], to[2], onMesh);
        std::vector<PolyRef> path(64);
        int count = 0, done = 0;
        query.beginPathSearch(start, goal, from, to, &filter);
        query.continuePathSearch(1000, &done);
        query.finishPathSearch(path.data(), &count, 64);
        // Cut to the polygons really written; a count of 0 leaves an empty path, which callers
        // assert against before using back().
        path.resize(count);
        return path;
    }
    // Returns 0 when no polygon touches the search box, which the tests use to prove that a spot
    // is not walkable.
    PolyRef Nearest(float x, float y, float z, float* onMesh)
    {
        const float point[3] = {x, y, z};
        // Half sizes around the point. The narrow 0.1 m sideways keeps a lookup from snapping
        // across a shrunk border, and 0.5 m up and down keeps a lookup at height 0 off the
        // platform at 1.5.
        const float extents[3] = {0.1f, 0.5f, 0.1f};
        PolyRef ref = 0;
        query.findNearestPoly(point, extents, &filter, &ref, onMesh);
        return ref;
    }
    dtNavMesh* mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    NavStatus status = 0;
};

// Opposite corners of each box, lowest first: a 12 x 12 m yard with its top at 0, and a platform
// over x 8 to 12, z 4 to 8 with its top at 1.5.
const std::vector<WalkableBox> kCourtyard = {{{0, -0.5f, 0}, {12, 0, 12}}, {{8, 0, 4}, {12, 1.5f, 8}}};

TEST(NavMeshBakeTest, AYardAndARaisedPlatformBakeIntoTwoUnjoinedSurfaces)
{
    std::vector<uint8_t> set;
    std::string error;
    ASSERT_TRUE(BakeNavMeshFromBoxes(kCourtyard, NavMeshBakeSettings(), set, error)) << error;
    BakedMesh baked(set);
    ASSERT_TRUE(NavSucceeded(baked.status));
    float onMesh[3];
    const PolyRef yard = baked.Nearest(2, 0, 2, onMesh);
    ASSERT_NE(yard, 0u);
    EXPECT_NEAR(onMesh[1], 0.0f, 0.1f);
    const PolyRef platform = baked.Nearest(10, 1.5f, 6, onMesh);
    ASSERT_NE(platform, 0u);
    EXPECT_NEAR(onMesh[1], 1.5f, 0.1f);
    // With a radius of 0.5 the mesh starts near x = 0.5, while this lookup reaches only 0.2 + 0.1
    // = 0.3.
    EXPECT_EQ(baked.Nearest(0.2f, 0, 6, onMesh), 0u) << "the yard's edge is shrunk by the agent's radius";
    EXPECT_EQ(baked.Nearest(8.2f, 1.5f, 6, onMesh), 0u) << "and so is the platform's";

    PolyRef path[64];
    int count = 0;
    const float from[3] = {2, 0, 2}, to[3] = {10, 1.5f, 6};
    baked.query.beginPathSearch(yard, platform, from, to, &baked.filter);
    int done = 0;
    baked.query.continuePathSearch(1000, &done);
    baked.query.finishPathSearch(path, &count, 64);
    ASSERT_GT(count, 0);
    // The search stops at the closest polygon it could reach, so a path exists but must not end on
    // the platform.
    EXPECT_NE(path[count - 1], platform) << "1.5 m is more than the 0.4 m climb: no way up";
}

// A strip of layer 3 laid across the yard: its polygons carry the layer, the yard around it layer 0, and
// the two stay joined, so a costly layer is crossed only where going round costs more.
TEST(NavMeshBakeTest, ALayeredStripOnTheYardGivesPolygonsOfItsLayer)
{
    // The strip's top is level with the yard's and runs its full depth, so going from x = 2 to x =
    // 10 has to cross it.
    std::vector<WalkableBox> boxes = {{{0, -0.5f, 0}, {12, 0, 12}}, {{5, -0.5f, 0}, {7, 0, 12}}};
    boxes[1].layer = 3;
    std::vector<uint8_t> set;
    std::string error;
    ASSERT_TRUE(BakeNavMeshFromBoxes(boxes, NavMeshBakeSettings(), set, error)) << error;
    BakedMesh baked(set);
    ASSERT_TRUE(NavSucceeded(baked.status));
    const struct
    {
        float x, z;
        int layer;
    } cases[] = {{2, 6, 0}, {6, 6, 3}, {6, 1, 3}, {10, 6, 0}, {4.5f, 6, 0}, {7.5f, 6, 0}};
    float onMesh[3];
    for (const auto& c : cases)
    {
        const PolyRef ref = baked.Nearest(c.x, 0, c.z, onMesh);
        ASSERT_NE(ref, 0u) << c.x << " " << c.z;
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        ASSERT_TRUE(NavSucceeded(baked.mesh->resolveRef(ref, &tile, &poly)));
        EXPECT_EQ(poly->area(), c.layer) << c.x << " " << c.z;
    }
    PolyRef path[64];
    int count = 0;
    const float from[3] = {2, 0, 6}, to[3] = {10, 0, 6};
    baked.query.beginPathSearch(baked.Nearest(2, 0, 6, onMesh), baked.Nearest(10, 0, 6, onMesh), from, to,
                                &baked.filter);
    int done = 0;
    baked.query.continuePathSearch(1000, &done);
    baked.query.finishPathSearch(path, &count, 64);
    ASSERT_GT(count, 0);
    EXPECT_EQ(path[count - 1], baked.Nearest(10, 0, 6, onMesh)) << "the strip joins the yard's two halves";
}

TEST(NavMeshBakeTest, ALinkIsStoredAsAConnectionThatJoinsTheYardToThePlatformInItsDirections)
{
    // The foot is 0.8 m from the platform's face at x = 8 and the top 1 m inside its edges, so
    // both ends stay on the mesh after shrinking by 0.5.
    const float foot[3] = {7.2f, 0, 8}, top[3] = {9, 1.5f, 7};
    const float yardPoint[3] = {2, 0, 2}, platformPoint[3] = {10, 1.5f, 6};
    struct Case
    {
        bool biDirectional;
        float cost;
        // A negative cost is stored as -1 whatever its size, so -7 becomes -1, while 4 is kept as
        // given.
        float storedCost;
    } cases[] = {{true, -1.0f, -1.0f}, {false, 4.0f, 4.0f}, {true, -7.0f, -1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.biDirectional ? "both ways" : "one way");
        BakedLink link;
        std::copy(foot, foot + 3, link.start);
        std::copy(top, top + 3, link.end);
        link.biDirectional = c.biDirectional;
        link.cost = c.cost;
        link.area = 3;
        std::vector<uint8_t> set;
        std::vector<uint32_t> refs;
        std::string error;
        ASSERT_TRUE(BakeNavMeshFromBoxes(kCourtyard, NavMeshBakeSettings(), set, error, {link}, &refs)) << error;
        ASSERT_EQ(refs.size(), 1u);
        BakedMesh baked(set);
        ASSERT_TRUE(NavSucceeded(baked.status));
        const NavPoly* poly = nullptr;
        const TileOffMeshConnection* con = baked.mesh->getStoredOffMeshConnection(refs[0], &poly);
        ASSERT_NE(con, nullptr) << "the reference names a stored connection";
        EXPECT_EQ(baked.mesh->getStoredOffMeshConnectionIndex(refs[0]), 0);
        EXPECT_EQ(baked.mesh->getStoredOffMeshConnectionRef(0, 0), refs[0]);
        EXPECT_FLOAT_EQ(con->pos[0], 7.2f);
        // The start's three coordinates come first in pos, then the end's, so index 4 is the end's
        // height.
        EXPECT_FLOAT_EQ(con->pos[4], 1.5f);
        EXPECT_FLOAT_EQ(con->rad, 0.5f) << "the agent's radius";
        EXPECT_EQ(con->cost, c.storedCost);
        EXPECT_EQ(con->userId, 0u) << "the owning component names itself on load";
        EXPECT_EQ(poly->area(), 3);

        const std::vector<PolyRef> up = baked.Path(yardPoint, platformPoint);
        ASSERT_FALSE(up.empty());
        EXPECT_NE(std::find(up.begin(), up.end(), refs[0]), up.end()) << "the path up crosses the link";
        float onMesh[3];
        EXPECT_EQ(up.back(), baked.Nearest(10, 1.5f, 6, onMesh));
        const std::vector<PolyRef> down = baked.Path(platformPoint, yardPoint);
        ASSERT_FALSE(down.empty());
        // Checks both outcomes at once: a two-way link must bring the path back to the yard
        // polygon, and a one-way link must leave it short of there.
        EXPECT_EQ(down.back() == baked.Nearest(2, 0, 2, onMesh), c.biDirectional) << "the way back";
    }
}

TEST(NavMeshBakeTest, NoBoxesOrNoWalkableTopIsRefused)
{
    std::vector<uint8_t> set;
    std::string error;
    EXPECT_FALSE(BakeNavMeshFromBoxes({}, NavMeshBakeSettings(), set, error));
    EXPECT_EQ(error, "no walkable boxes");
    // Taking 0.5 m off each side of a 0.5 m wide top leaves nothing to stand on.
    EXPECT_FALSE(BakeNavMeshFromBoxes({{{0, 0, 0}, {0.5f, 1, 0.5f}}}, NavMeshBakeSettings(), set, error))
        << "a top narrower than the agent";
    EXPECT_FALSE(error.empty());
}
} // namespace
