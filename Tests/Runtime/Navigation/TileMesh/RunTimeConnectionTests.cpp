/*
 * Tests off-mesh connections on small grid tiles: those added at run time, whose links live in a
 * per-tile store beside the tile, and one built into a tile. The fixture lays two tiles side by
 * side, so a connection can stay in one tile or cross into the other. Most tests add or remove
 * connections and then count used links, follow the link chains or compare the mesh's change
 * stamp, which shows whether a call altered anything. Refused calls are expected to return 0 for a
 * reference or 0x80000000 for a status.
 */
#include <gtest/gtest.h>

#include "NavTestMeshes.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

namespace
{
// Counts the free list and subtracts it from the pool size, so a link that was unhooked but never
// given back still counts as used. The list ends at kNullLink, turned into -1 here to stop the
// loop.
int UsedLinks(const TileDynamicLinks& store)
{
    int free = 0;
    for (int32_t i = store.linkFreeHead; i >= 0;
         i = store.links[i].next == kNullLink ? -1 : static_cast<int32_t>(store.links[i].next))
        ++free;
    return store.linkPoolSize - free;
}

// Takes a ground polygon or a run-time connection; both have link chains in the store of their
// tile.
int RunTimeLinksOf(const dtNavMesh& mesh, PolyRef ref)
{
    const dtMeshTile* tile = mesh.tileByRef(ref);
    int n = 0;
    for (const NavLink* l = mesh.firstRunTimeLink(tile, ref); l; l = mesh.nextRunTimeLink(tile, l))
        ++n;
    return n;
}

class RunTimeConnectionTest : public ::testing::Test
{
  protected:
    // The left tile is added first and the tests rely on it: its store is dynamicLinks(0), the
    // right one's dynamicLinks(1).
    RunTimeConnectionTest() : m_Mesh(GridParams(2.0f))
    {
        m_Left = m_Mesh.add(GridTileSpec());
        GridTileSpec right;
        right.tx = 1;
        m_Right = m_Mesh.add(right);
    }
    dtNavMesh& mesh() { return m_Mesh.mesh(); }
    PolyRef add(float sx, float sz, float ex, float ez, bool bidirectional, uint32_t userId = 0)
    {
        // Both ends float 0.1 above the floor, so a connection only comes about if they are moved
        // onto the mesh.
        const float start[] = {sx, 0.1f, sz}, end[] = {ex, 0.1f, ez};
        return mesh().addRunTimeOffMeshConnection(start, end, userId, bidirectional, 3);
    }
    TestMesh m_Mesh;
    PolyRef m_Left = 0, m_Right = 0;
};

// A connection has two links of its own, one to each end, and its start polygon has one to it,
// which makes three. Going both ways adds a link from the end polygon, the fourth.
TEST_F(RunTimeConnectionTest, BothEndsInOneTileMakeThreeLinksOrFourBothWays)
{
    const uint32_t stamp = mesh().changeStamp();
    const PolyRef oneWay = add(0.5f, 0.5f, 1.5f, 1.5f, false, 11);
    ASSERT_NE(oneWay, 0u);
    EXPECT_EQ(mesh().tileIndexOf(oneWay), mesh().tileIndexOf(m_Left));
    EXPECT_EQ(mesh().polyIndexOf(oneWay), 4u); // past the tile's four polygons
    // The index lies past the tile's own polygons, so isLiveRef says no although the connection
    // exists.
    EXPECT_FALSE(mesh().isLiveRef(oneWay));
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(0)), 3);
    EXPECT_EQ(mesh().changeStamp(), stamp + 1);

    const PolyRef twoWay = add(0.5f, 1.5f, 1.5f, 0.5f, true);
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(0)), 3 + 4);
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(1)), 0);
    // A tile's reference has polygon index 0, so or-ing in a small number names that polygon of
    // the tile.
    EXPECT_EQ(RunTimeLinksOf(mesh(), m_Left | 1), 1); // the back link at its end
    EXPECT_EQ(RunTimeLinksOf(mesh(), m_Left | 3), 0); // the one-way connection's end has none

    const DynamicOffMeshConnection* con = mesh().getRunTimeOffMeshConnection(oneWay);
    ASSERT_NE(con, nullptr);
    EXPECT_EQ(con->userId, 11u);
    // The area 3 passed by add comes back as a mask, 1 << 3 = 8.
    EXPECT_EQ(con->areaMask, 8u);
    EXPECT_EQ(con->side, kLinkNoSide);
    EXPECT_FLOAT_EQ(con->startOnMesh[1], 0.0f);
    float a[3], b[3];
    // The ends are given in the order of travel from the polygon named first. Coming from the end
    // polygon swaps them, even for a one-way connection.
    EXPECT_EQ(mesh().offMeshConnectionEnds(m_Left | 3, oneWay, a, b), kNavSuccess); // from its end polygon
    EXPECT_FLOAT_EQ(a[0], 1.5f);
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    // Polygon 1 is at neither end of this connection, so there is no order to give.
    EXPECT_EQ(mesh().offMeshConnectionEnds(m_Left | 1, oneWay, a, b), 0x80000000u);
    EXPECT_TRUE(mesh().hasRunTimeLinkTo(m_Left | 0, oneWay));
    EXPECT_FALSE(mesh().hasRunTimeLinkTo(m_Left | 3, oneWay));
    EXPECT_NE(twoWay, 0u);
}

TEST_F(RunTimeConnectionTest, AnEndAcrossTheBorderIsLinkedInTheNeighbourAndDroppedWithTheStartTile)
{
    // The tiles meet at x = 2, so this runs from polygon 1 of the left tile to polygon 0 of the
    // right one.
    const PolyRef con = add(1.5f, 0.5f, 2.5f, 0.5f, true);
    ASSERT_NE(con, 0u);
    EXPECT_EQ(mesh().getRunTimeOffMeshConnection(con)->side, 0);
    // The back link is kept in the store of the tile whose polygon it leaves, here the right one.
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(1)), 1);
    const dtMeshTile* right = mesh().tileByRef(m_Right);
    const NavLink* back = mesh().firstRunTimeLink(right, m_Right | 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ref, con);
    EXPECT_EQ(back->side, 4);
    EXPECT_EQ(back->edge, 1);

    // Erasing the start tile must also clear the neighbour's store, or polygon 0 there would keep
    // a link to a connection that is gone.
    ASSERT_EQ(mesh().eraseTile(m_Left, nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(mesh().firstRunTimeLink(right, m_Right | 0), nullptr);
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(1)), 0);
    EXPECT_EQ(mesh().getRunTimeOffMeshConnection(con), nullptr);
}

TEST_F(RunTimeConnectionTest, TheFifthConnectionGrowsThePoolAndKeepsTheFirstFour)
{
    PolyRef refs[5];
    // The starts at x = 0.2 to 0.5, and the fifth at 0.7, all fall in polygon 0, which therefore
    // ends up with five links.
    for (uint32_t i = 0; i < 4; ++i)
        refs[i] = add(0.2f + 0.1f * i, 0.5f, 1.5f, 1.5f, false, 100 + i);
    EXPECT_EQ(mesh().dynamicLinks(0).connPoolSize, 4);
    refs[4] = add(0.7f, 0.5f, 1.5f, 1.5f, false, 104);
    EXPECT_EQ(mesh().dynamicLinks(0).connPoolSize, 8);
    for (uint32_t i = 0; i < 5; ++i)
    {
        // Looked up by reference after the pool has grown from 4 to 8, which shows that references
        // and link chains survive the growth.
        const DynamicOffMeshConnection* con = mesh().getRunTimeOffMeshConnection(refs[i]);
        ASSERT_NE(con, nullptr) << i;
        EXPECT_EQ(con->userId, 100 + i);
        EXPECT_EQ(RunTimeLinksOf(mesh(), refs[i]), 2);
    }
    EXPECT_EQ(RunTimeLinksOf(mesh(), m_Left | 0), 5);
}

TEST_F(RunTimeConnectionTest, RemovingTwiceIsHarmlessAndFreesEveryLink)
{
    const PolyRef con = add(0.5f, 0.5f, 1.5f, 1.5f, true);
    mesh().removeRunTimeOffMeshConnection(con);
    const uint32_t stamp = mesh().changeStamp();
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(0)), 0);
    EXPECT_EQ(RunTimeLinksOf(mesh(), m_Left | 0), 0);
    mesh().removeRunTimeOffMeshConnection(con);
    // The second removal finds nothing to do and must not move the stamp.
    EXPECT_EQ(mesh().changeStamp(), stamp);
    // The tile is still there, so the reference still resolves to the freed entry, now without
    // links.
    EXPECT_EQ(mesh().getRunTimeOffMeshConnection(con)->firstLink, -1);
    // The freed entry is the next one taken.
    EXPECT_EQ(add(0.5f, 0.5f, 1.5f, 1.5f, true), con);
}

TEST_F(RunTimeConnectionTest, AStaleReferenceNamesNothing)
{
    const PolyRef con = add(0.5f, 0.5f, 1.5f, 1.5f, false);
    ASSERT_EQ(mesh().eraseTile(m_Left, nullptr, nullptr), kNavSuccess);
    // The same tile returns and its first connection takes the same index, yet the old reference
    // must not match it.
    ASSERT_NE(m_Mesh.add(GridTileSpec()), 0u);
    ASSERT_NE(add(0.5f, 0.5f, 1.5f, 1.5f, false), 0u); // a new connection at the same index
    EXPECT_EQ(mesh().getRunTimeOffMeshConnection(con), nullptr);
    EXPECT_EQ(mesh().setOffMeshConnectionCost(con, 2.0f), 0x80000000u);
    mesh().removeRunTimeOffMeshConnection(con);
    // Three links are those of the new one-way connection: removing by the old reference left it
    // alone.
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(0)), 3);
}

TEST_F(RunTimeConnectionTest, PlacementFailuresMakeNothing)
{
    const uint32_t stamp = mesh().changeStamp();
    // The two tiles cover x from 0 to 4, so -3 and 4.5 lie outside both.
    EXPECT_EQ(add(-3.0f, 0.5f, 0.5f, 0.5f, false), 0u); // no start tile
    EXPECT_EQ(add(3.5f, 0.5f, 4.5f, 0.5f, false), 0u);  // no end tile
    const float high[] = {0.5f, 3.0f, 0.5f}, floor[] = {1.5f, 0.0f, 1.5f};
    EXPECT_EQ(mesh().addRunTimeOffMeshConnection(high, floor, 0, false, 0), 0u); // beyond the climb
    EXPECT_EQ(mesh().changeStamp(), stamp);
    // The start that is too high lies over tile 0, whose used list must stay empty.
    EXPECT_EQ(mesh().dynamicLinks(0).connUsedHead, -1);
}

TEST_F(RunTimeConnectionTest, ResetDropsEveryConnectionAtOnce)
{
    add(0.5f, 0.5f, 1.5f, 1.5f, true);
    // This one also puts a back link into the right tile, so the reset has to clear both stores.
    add(1.5f, 0.5f, 2.5f, 0.5f, true);
    mesh().resetRunTimeOffMeshConnections();
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(0)), 0);
    EXPECT_EQ(UsedLinks(mesh().dynamicLinks(1)), 0);
    EXPECT_EQ(RunTimeLinksOf(mesh(), m_Right | 0), 0);
}

TEST(OffMeshConnectionAccess, CostUserIdAndSwitchingOfStoredConnections)
{
    TestMesh mesh(GridParams(2.0f));
    GridTileSpec spec;
    TileBuildConnection con;
    const float pos[] = {0.5f, 0, 0.5f, 1.5f, 0, 1.5f};
    std::copy(pos, pos + 6, con.pos);
    con.area = 5;
    con.polyFlags = 32;
    con.userId = 7;
    con.linkType = 3;
    spec.connections.push_back(con);
    const PolyRef tile = mesh.add(spec);
    dtNavMesh& m = mesh.mesh();
    const PolyRef ref = m.getStoredOffMeshConnectionRef(0, 0);
    // The stored connection has a polygon of its own, placed after the four ground polygons, hence
    // index 4.
    EXPECT_EQ(ref, tile | 4);
    EXPECT_EQ(m.getStoredOffMeshConnectionIndex(ref), 0);
    EXPECT_EQ(m.getStoredOffMeshConnectionIndex(tile | 1), -1);

    const NavPoly* poly = nullptr;
    // Both pointers look straight into the tile, so the changes made through the setters below can
    // be read from them.
    const TileOffMeshConnection* stored = m.getStoredOffMeshConnection(ref, &poly);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(m.setOffMeshConnectionCost(ref, -3.0f), kNavSuccess);
    // A negative cost is stored as -1, whatever its size.
    EXPECT_EQ(stored->cost, -1.0f);
    EXPECT_EQ(m.setOffMeshConnectionCost(ref, 2.5f), kNavSuccess);
    EXPECT_EQ(stored->cost, 2.5f);

    EXPECT_EQ(m.setOffMeshConnectionActive(ref, 0), kNavSuccess);
    // Switching off clears the polygon's flags, and switching on below brings back the 32 it was
    // built with.
    EXPECT_EQ(poly->flags, 0u);
    uint32_t userId = 0;
    uint16_t linkType = 0;
    // Starts as true so that the false expected below can only come from the call.
    bool active = true;
    EXPECT_TRUE(m.getOffMeshConnectionInfo(ref, &userId, &linkType, &active));
    EXPECT_FALSE(active);
    EXPECT_EQ(linkType, 3);
    EXPECT_EQ(m.setOffMeshConnectionActive(ref, 1), kNavSuccess);
    EXPECT_EQ(poly->flags, 32u);
    EXPECT_EQ(m.setOffMeshConnectionUserId(ref, 9), kNavSuccess);
    EXPECT_EQ(m.getOffMeshConnectionUserId(ref, &userId), kNavSuccess);
    EXPECT_EQ(userId, 9u);

    // Polygon 0 is ground, so the calls meant for connections refuse it.
    EXPECT_EQ(m.setOffMeshConnectionActive(tile | 0, 1), 0x80000000u);
    EXPECT_EQ(m.setOffMeshConnectionUserId(tile | 0, 1), 0x80000000u);
    EXPECT_FALSE(m.getOffMeshConnectionInfo(tile | 0, &userId, &linkType, &active));

    m.setChangeStampForTesting(0xFFFFFFFFu);
    m.setOffMeshConnectionCost(ref, 1.0f);
    // Setting a cost moves the stamp, and on wrapping it skips 0 and goes to 1.
    EXPECT_EQ(m.changeStamp(), 1u);
}
} // namespace
