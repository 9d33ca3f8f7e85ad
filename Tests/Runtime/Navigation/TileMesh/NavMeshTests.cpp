/*
 * Exercises tile storage: how references are packed and expire, which insertions are refused, how
 * tiles are found by place, and how polygons and connections link across borders. Most tests
 * insert generated grid tiles through the fixture, then read the links straight from the tile. A
 * reference packs a salt, a slot index and a polygon index, and erasing a tile moves the salt of
 * its slot on. Tests that need a given slot, a requested reference or the block itself call
 * insertTile directly with a local block, which has to outlive its stay in the mesh.
 */
#include <gtest/gtest.h>

#include "NavTestMeshes.h"

namespace
{
TEST(NavMesh, ReferenceBitsLeaveAtLeastTenForTheSalt)
{
    struct Case
    {
        int maxTiles, maxPolys;
        NavStatus status;
        uint32_t saltBits;
    };
    // Tile and polygon counts take their bits from a 32-bit reference and the salt gets the rest:
    // 32 - 10 - 12 = 10 is just enough, 32 - 10 - 13 = 9 is refused. The last case shows the upper
    // limit: with no other bits in use the salt still gets 31, not 32.
    const Case cases[] = {
        {1024, 8192, 0x80000008u, 0},    // 10 + 13 bits: 9 salt bits
        {1024, 4096, kNavSuccess, 10},   // 10 + 12 bits
        {65536, 131072, 0x80000008u, 0}, // 16 + 17 bits: more than 32
        {1, 1, kNavSuccess, 31},         // no tile or polygon bits
    };
    for (const Case& c : cases)
    {
        dtNavMesh mesh;
        EXPECT_EQ(mesh.init(GridParams(2.0f, c.maxTiles, c.maxPolys), 4), c.status) << c.maxTiles << " " << c.maxPolys;
        if (c.status == kNavSuccess)
        {
            EXPECT_EQ(mesh.saltBits(), c.saltBits);
        }
    }
}

TEST(NavMesh, ARemovedTilesReferenceStaysDeadAfterItsSlotIsReused)
{
    TestMesh mesh(GridParams(2.0f));
    const PolyRef tile = mesh.add(GridTileSpec());
    ASSERT_NE(tile, 0u);
    // A tile's reference has a polygon index of 0, so OR-ing in 3 names its polygon 3.
    const PolyRef poly = tile | 3;
    const dtMeshTile* t = nullptr;
    const NavPoly* p = nullptr;
    ASSERT_EQ(mesh.mesh().resolveRef(poly, &t, &p), kNavSuccess);
    EXPECT_EQ(p, &t->polys[3]);

    ASSERT_EQ(mesh.mesh().eraseTile(tile, nullptr, nullptr), kNavSuccess);
    // Run twice, because a stale reference must fail both while the slot is empty and once another
    // tile sits in it. In the second case only the salt tells the two tiles apart.
    const auto expectDead = [&](const char* when)
    {
        EXPECT_EQ(mesh.mesh().tileByRef(poly), nullptr) << when;
        EXPECT_EQ(mesh.mesh().resolveRef(poly, &t, &p), 0x80000008u) << when;
        EXPECT_FALSE(mesh.mesh().isLiveRef(poly)) << when;
    };
    expectDead("after removal");
    const PolyRef again = mesh.add(GridTileSpec());
    ASSERT_EQ(mesh.mesh().tileIndexOf(again), mesh.mesh().tileIndexOf(tile));
    EXPECT_EQ(mesh.mesh().saltOf(again), mesh.mesh().saltOf(tile) + 1);
    expectDead("after the slot was reused");
    EXPECT_TRUE(mesh.mesh().isLiveRef(again | 3));
    EXPECT_FALSE(mesh.mesh().isLiveRef(again | 4)); // past the tile's polygons
    // The null reference gets a status of its own, different from that of a stale one.
    EXPECT_EQ(mesh.mesh().resolveRef(0, &t, &p), 0x80000000u);
    EXPECT_EQ(mesh.mesh().eraseTile(tile, nullptr, nullptr), 0x80000008u);
}

TEST(NavMesh, TheSaltWrapsToOne)
{
    // With a single slot each insertion has to reuse it, so its salt moves on by one in every
    // round.
    TestMesh mesh(GridParams(2.0f, 1024, 4096), 1); // 10 salt bits
    std::vector<unsigned char> block = MakeGridTile(GridTileSpec());
    PolyRef ref = 0;
    for (int i = 0; i < 1023; ++i)
    {
        // The same block can go in again and again because the mesh does not own it and each erase
        // leaves it with the caller.
        ASSERT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, 0, &ref), kNavSuccess);
        ASSERT_EQ(mesh.mesh().eraseTile(ref, nullptr, nullptr), kNavSuccess);
    }
    // Ten bits hold salts up to 1023, and the first round used 1, so round 1023 uses the last one.
    // The next salt skips 0, which in slot 0 with polygon 0 would make up the null reference.
    EXPECT_EQ(mesh.mesh().saltOf(ref), 1023u);
    EXPECT_EQ(mesh.mesh().tileSlot(0)->salt, 1u);
}

TEST(NavMesh, AnOccupiedPlaceOrSlotIsRefusedAndTheMeshKept)
{
    TestMesh mesh(GridParams(2.0f));
    const PolyRef first = mesh.add(GridTileSpec());
    ASSERT_NE(first, 0u);
    // The same x, y and layer are taken already, so the second tile is refused although slots are
    // free.
    EXPECT_EQ(mesh.add(GridTileSpec()), 0u);
    EXPECT_EQ(mesh.lastStatus(), 0x80000000u);
    EXPECT_EQ(mesh.mesh().tileCount(), 1);
    EXPECT_EQ(mesh.mesh().tileAt(0, 0, 0), mesh.mesh().tileByRef(first));

    GridTileSpec other;
    // This place is free, so the refusal below comes from the requested reference, whose slot the
    // first tile holds.
    other.tx = 1;
    std::vector<unsigned char> block = MakeGridTile(other);
    EXPECT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, first, nullptr), 0x80000004u);
    EXPECT_EQ(mesh.mesh().tileCount(), 1);
}

TEST(NavMesh, ARequestedReferenceTakesItsSlotAndSalt)
{
    TestMesh mesh(GridParams(2.0f));
    // Salt 9 and slot 5 are both different from what a fresh mesh would hand out first.
    const PolyRef wanted = mesh.mesh().encodeRef(9, 5, 0);
    std::vector<unsigned char> block = MakeGridTile(GridTileSpec());
    PolyRef got = 0;
    ASSERT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, wanted, &got), kNavSuccess);
    EXPECT_EQ(got, wanted);
    // Index 16 fits the 6 tile bits that maxTiles = 64 gives, so it is encoded whole; the valid
    // slots are 0 to 15.
    const PolyRef beyond = mesh.mesh().encodeRef(1, 16, 0); // 16 slots
    GridTileSpec other;
    other.tx = 1;
    std::vector<unsigned char> second = MakeGridTile(other);
    EXPECT_EQ(mesh.mesh().insertTile(second.data(), static_cast<int>(second.size()), 0, beyond, nullptr), 0x80000004u);
}

TEST(NavMesh, MorePolygonsThanThePolygonBitsAddressAreRefused)
{
    TestMesh mesh(GridParams(3.0f, 64, 8)); // 3 polygon bits
    GridTileSpec spec;
    spec.cells = 3; // 9 polygons
    spec.tileSize = 3.0f;
    EXPECT_EQ(mesh.add(spec), 0u);
    EXPECT_EQ(mesh.lastStatus(), 0x80000008u);
    // Leaving out the centre cell brings the count to 8, whose indices 0 to 7 just fit in 3 bits.
    spec.holes = {4}; // 8 polygons fit
    EXPECT_NE(mesh.add(spec), 0u);
}

TEST(NavMesh, ErasingHandsBackABlockTheMeshDoesNotOwn)
{
    TestMesh mesh(GridParams(2.0f));
    std::vector<unsigned char> block = MakeGridTile(GridTileSpec());
    PolyRef ref = 0;
    ASSERT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, 0, &ref), kNavSuccess);
    unsigned char* data = nullptr;
    int size = 0;
    // The out parameters return the very pointer and size passed in, so the caller can release a
    // block the mesh was only borrowing.
    EXPECT_EQ(mesh.mesh().eraseTile(ref, &data, &size), kNavSuccess);
    EXPECT_EQ(data, block.data());
    EXPECT_EQ(size, static_cast<int>(block.size()));
}

TEST(NavMesh, TileCoordinatesAreClampedFarAway)
{
    dtNavMesh mesh;
    ASSERT_EQ(mesh.init(GridParams(1.0f), 4), kNavSuccess);
    int tx, ty;
    const float far[] = {1e9f, 0, -1e9f};
    mesh.tileCoordOf(far, tx, ty);
    // The coordinates stop at 2^24 on either side, where 1e9 / 1 would otherwise go far beyond.
    EXPECT_EQ(tx, 16777216);
    EXPECT_EQ(ty, -16777216);
    const float near[] = {-0.5f, 0, 2.5f};
    mesh.tileCoordOf(near, tx, ty);
    // Coordinates round down, not towards zero: -0.5 belongs to tile -1.
    EXPECT_EQ(tx, -1);
    EXPECT_EQ(ty, 2);
}

TEST(NavMesh, LayersAtOnePlaceShareABucketHeadFirst)
{
    TestMesh mesh(GridParams(2.0f));
    GridTileSpec lower, upper;
    upper.layer = 1;
    upper.height = 3.0f;
    const PolyRef a = mesh.add(lower), b = mesh.add(upper);
    ASSERT_TRUE(a && b);
    dtMeshTile* tiles[4];
    // A new tile goes to the head of its bucket, so the upper layer, added last, comes out first.
    ASSERT_EQ(mesh.mesh().tilesAt(0, 0, tiles, 4), 2);
    EXPECT_EQ(tiles[0], mesh.mesh().tileByRef(b));
    EXPECT_EQ(tiles[1], mesh.mesh().tileByRef(a));
    EXPECT_EQ(mesh.mesh().tileAt(0, 0, 1), mesh.mesh().tileByRef(b));
    // The count returned is that of the tiles written, here cut to the room of one, not the number
    // present.
    EXPECT_EQ(mesh.mesh().tilesAt(0, 0, tiles, 1), 1);
}

// Links of a polygon on a given edge, as (neighbour, bmin, bmax).
std::vector<NavLink> LinksOnEdge(const dtMeshTile* tile, int poly, int edge)
{
    // Copies the links in list order. The result is a snapshot, so ask again after a tile was
    // added or erased.
    std::vector<NavLink> out;
    for (uint32_t i = tile->polys[poly].firstLink; i != kNullLink; i = tile->links[i].next)
        if (tile->links[i].edge == edge)
            out.push_back(tile->links[i]);
    return out;
}

TEST(NavMesh, NeighbourTilesLinkAcrossTheirBorderBothWaysAndUnlinkOnRemoval)
{
    TestMesh mesh(GridParams(2.0f));
    GridTileSpec left, right;
    right.tx = 1;
    right.cells = 1; // one big cell: the left tile's two border edges each cover half of it
    const PolyRef l = mesh.add(left);
    const PolyRef r = mesh.add(right);
    const dtMeshTile* lt = mesh.mesh().tileByRef(l);
    const dtMeshTile* rt = mesh.mesh().tileByRef(r);

    // Inside links first, in edge order.
    const NavLink& firstLink = lt->links[lt->polys[0].firstLink];
    // Edge 0 of cell 0 lies on the border, so its first inside link is over edge 1 (+z), to cell
    // 2.
    EXPECT_EQ(firstLink.ref, l | 2);
    EXPECT_EQ(firstLink.side, kLinkNoSide);

    std::vector<NavLink> fromLeft = LinksOnEdge(lt, 1, 2); // cell (1, 0), its +x edge
    ASSERT_EQ(fromLeft.size(), 1u);
    EXPECT_EQ(fromLeft[0].ref, r);
    EXPECT_EQ(fromLeft[0].side, 0);
    // The range is measured along the linking polygon's own edge. The left cell's edge is covered
    // whole, hence 0 to 255.
    EXPECT_EQ(fromLeft[0].bmin, 0);
    EXPECT_EQ(fromLeft[0].bmax, 255);
    // Seen from the big cell the same border splits in two: half of 255 is 127.5, cut to 127,
    // where one link ends and the other starts.
    std::vector<NavLink> fromRight = LinksOnEdge(rt, 0, 0); // its -x edge meets both left cells
    ASSERT_EQ(fromRight.size(), 2u);
    for (const NavLink& link : fromRight)
    {
        EXPECT_EQ(link.side, 4);
        EXPECT_TRUE((link.ref == (l | 1) && link.bmin == 0 && link.bmax == 127) ||
                    (link.ref == (l | 3) && link.bmin == 127 && link.bmax == 255))
            << link.ref << " " << int(link.bmin) << " " << int(link.bmax);
    }

    // Erasing one tile has to clear the links its neighbour holds into it, on both border cells.
    ASSERT_EQ(mesh.mesh().eraseTile(r, nullptr, nullptr), kNavSuccess);
    EXPECT_TRUE(LinksOnEdge(lt, 1, 2).empty());
    EXPECT_TRUE(LinksOnEdge(lt, 3, 2).empty());
}

TEST(NavMesh, AConnectionIntoANeighbourLinksItsEndWhenTheNeighbourArrives)
{
    TestMesh mesh(GridParams(2.0f));
    GridTileSpec start, end;
    end.tx = 1;
    TileBuildConnection con;
    const float pos[] = {1.5f, 0, 0.5f, 2.5f, 0, 0.5f};
    std::copy(pos, pos + 6, con.pos);
    con.side = 0;
    con.bidirectional = true;
    start.connections.push_back(con);
    const PolyRef s = mesh.add(start);
    const dtMeshTile* st = mesh.mesh().tileByRef(s);
    // The four cells are polygons 0 to 3, so the connection is polygon 4. Its edge 0 stands for
    // the start and edge 1 for the end, which has nothing to land on yet.
    EXPECT_TRUE(LinksOnEdge(st, 4, 1).empty());
    ASSERT_EQ(LinksOnEdge(st, 4, 0).size(), 1u);
    EXPECT_EQ(LinksOnEdge(st, 4, 0)[0].ref, s | 1);

    const PolyRef e = mesh.add(end);
    std::vector<NavLink> endLinks = LinksOnEdge(st, 4, 1);
    ASSERT_EQ(endLinks.size(), 1u);
    EXPECT_EQ(endLinks[0].ref, e | 0);
    EXPECT_EQ(endLinks[0].side, 0);
    // Bidirectional: the landing polygon links back to the connection across the border.
    const dtMeshTile* et = mesh.mesh().tileByRef(e);
    std::vector<NavLink> back = LinksOnEdge(et, 0, kLinkBackToConnection);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].ref, s | 4);
    EXPECT_EQ(back[0].side, 4);

    float a[3], b[3];
    // The ends are ordered by the polygon one comes from: entered from the start cell, a is x =
    // 1.5; entered from the landing cell, a is x = 2.5. A polygon that is no connection fails.
    EXPECT_EQ(mesh.mesh().offMeshConnectionEnds(s | 1, s | 4, a, b), kNavSuccess);
    EXPECT_FLOAT_EQ(a[0], 1.5f);
    EXPECT_EQ(mesh.mesh().offMeshConnectionEnds(e, s | 4, a, b), kNavSuccess);
    EXPECT_FLOAT_EQ(a[0], 2.5f);
    EXPECT_EQ(mesh.mesh().offMeshConnectionEnds(s | 1, s | 1, a, b), 0x80000000u);
}

TEST(NavMesh, ConnectionEndsSnapOntoTheMeshWithinTheirRadius)
{
    TestMesh mesh(GridParams(2.0f));
    GridTileSpec spec;
    TileBuildConnection near, far;
    const float nearPos[] = {0.5f, 0.2f, 0.5f, 1.5f, 0.3f, 1.5f};
    std::copy(nearPos, nearPos + 6, near.pos);
    const float farPos[] = {0.5f, 0, 0.5f, 5.0f, 0, 1.5f}; // the end lies 3 units beyond the tile
    std::copy(farPos, farPos + 6, far.pos);
    spec.connections = {near, far};
    const PolyRef t = mesh.add(spec);
    const dtMeshTile* tile = mesh.mesh().tileByRef(t);
    // The two connections follow the four cells as polygons 4 and 5, in the order of the spec.
    ASSERT_EQ(LinksOnEdge(tile, 4, 1).size(), 1u);
    EXPECT_FLOAT_EQ(tile->verts[tile->polys[4].verts[1] * 3 + 1], 0.0f); // moved onto the floor
    EXPECT_TRUE(LinksOnEdge(tile, 5, 1).empty());
    // An end that finds no polygon stays unlinked without costing the connection its start link.
    EXPECT_EQ(LinksOnEdge(tile, 5, 0).size(), 1u);
}
} // namespace
