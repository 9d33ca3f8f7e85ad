/*
 * Checks the binary layout of tile blocks and of the tile sets that pack them, and how the mesh
 * receives good and damaged ones. Most tests build a valid block with MakeGridTile, change a
 * single field through HeaderOf or SectionOf, then insert it and compare the status and the tile
 * count. The fixture does the same for whole sets, whose records go into slots by position.
 * Failure statuses are compared as raw numbers: the high bit marks failure and the low bits give
 * the cause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "NavTestMeshes.h"

namespace
{
// The result points into the vector's own storage, so it must not be used after the block is
// resized or reassigned. The block has to hold at least a whole header.
TileHeader& HeaderOf(std::vector<unsigned char>& block)
{
    return *reinterpret_cast<TileHeader*>(block.data());
}

// Finds a section by adding up the sizes of those before it, which follow the 104-byte header
// without gaps. In a plain tile with 9 vertices, section 1 (polygons) starts at 104 + 9 * 12 =
// 212. The counts come from the block's own header, so locate a section before damaging a count. T
// is not checked against the section: the caller must pair them.
template <class T> T* SectionOf(std::vector<unsigned char>& block, int section)
{
    const TileHeader& h = HeaderOf(block);
    const int64_t sizes[] = {12, 36, 12, 12, 12, 8, 16, 40};
    const int32_t counts[] = {h.vertCount,       h.polyCount,      h.linkCapacity,  h.detailMeshCount,
                              h.detailVertCount, h.detailTriCount, h.treeNodeCount, h.offMeshCount};
    int64_t at = 104;
    for (int i = 0; i < section; ++i)
        at += sizes[i] * counts[i];
    return reinterpret_cast<T*>(block.data() + at);
}

TEST(TileFormat, BlocksAreLittleEndianAndSizedByTheFormula)
{
    GridTileSpec spec;
    TileBuildConnection con;
    spec.connections.push_back(con);
    std::vector<unsigned char> block = MakeGridTile(spec);
    EXPECT_EQ(0, std::memcmp(block.data(), "VAND", 4));
    const TileHeader& h = HeaderOf(block);
    EXPECT_EQ(h.version, 13);
    // 9 grid + 2 connection vertices, 4 + 1 polygons, 4 detail meshes of 2 triangles, 7 tree nodes.
    EXPECT_EQ(block.size(), 104u + 12 * 11 + 36 * 5 + 12 * h.linkCapacity + 12 * 4 + 8 * 8 + 16 * 7 + 40 * 1);
    EXPECT_EQ(h.firstOffMeshPoly, 4);

    // The reference 1 << 12 means salt 1 in slot 0. A set has 40 bytes of header, then 8 bytes in
    // front of each tile's block.
    const std::vector<unsigned char> set = BuildTileSet(GridParams(2.0f), {{1u << 12, block}});
    EXPECT_EQ(0, std::memcmp(set.data(), "TESM", 4));
    EXPECT_EQ(set.size(), 40u + 8u + block.size());
}

TEST(TileFormat, FanDetailTrianglesCarryTheirBoundaryEdges)
{
    GridTileSpec spec;
    std::vector<unsigned char> block = MakeGridTile(spec);
    const DetailTriangle* tris = SectionOf<DetailTriangle>(block, 5);
    // A quad: (0, 1, 2) with its first and middle edge on the outline, (0, 2, 3) with the middle and last.
    EXPECT_EQ(tris[0].v[1], 1);
    // Each edge owns two bits of the flags, so an outline edge adds 1, 4 or 16 for the first,
    // second or third edge. The diagonal shared by both triangles adds nothing: it is the third
    // edge here and the first edge of the next triangle.
    EXPECT_EQ(tris[0].edgeFlags, 4 + 1);
    EXPECT_EQ(tris[1].v[2], 3);
    EXPECT_EQ(tris[1].edgeFlags, 4 + 16);
}

TEST(TileFormat, InsertChecksMagicThenVersion)
{
    TestMesh mesh(GridParams(2.0f));
    std::vector<unsigned char> block = MakeGridTile(GridTileSpec());
    std::memcpy(block.data(), "DNAV", 4);
    EXPECT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, 0, nullptr), 0x80000001u);
    // Start again from a valid block, so that the version is the one thing wrong in the second
    // case and the status can be told from the magic's.
    block = MakeGridTile(GridTileSpec());
    HeaderOf(block).version = 12;
    EXPECT_EQ(mesh.mesh().insertTile(block.data(), static_cast<int>(block.size()), 0, 0, nullptr), 0x80000002u);
    EXPECT_EQ(mesh.mesh().tileCount(), 0);
}

TEST(TileFormat, CorruptBlocksAreRefusedAndNotAdopted)
{
    struct Case
    {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> corrupt;
    };
    // Each case breaks one rule of a tile with 9 vertices, 4 polygons, 8 detail triangles and 7
    // tree nodes, mostly by the smallest step past the limit. Vertex 9 follows the last index, 8.
    // Neighbours are stored as index + 1, so 5 names a fifth polygon. A skip of 8 from node 0
    // leaves the 7 nodes. Two triangles from 7 on would end at 9, past the 8 there are.
    const Case cases[] = {
        {"size below the formula", [](std::vector<unsigned char>& b) { b.pop_back(); }},
        {"negative count", [](std::vector<unsigned char>& b) { HeaderOf(b).detailTriCount = -1; }},
        {"vertex index", [](std::vector<unsigned char>& b) { SectionOf<NavPoly>(b, 1)[2].verts[1] = 9; }},
        {"neighbour index", [](std::vector<unsigned char>& b) { SectionOf<NavPoly>(b, 1)[0].neighbours[1] = 5; }},
        {"border side", [](std::vector<unsigned char>& b) { SectionOf<NavPoly>(b, 1)[0].neighbours[0] = 0x8008; }},
        {"too many vertices", [](std::vector<unsigned char>& b) { SectionOf<NavPoly>(b, 1)[3].vertCount = 7; }},
        {"too few vertices", [](std::vector<unsigned char>& b) { SectionOf<NavPoly>(b, 1)[1].vertCount = 2; }},
        {"tree skip", [](std::vector<unsigned char>& b) { SectionOf<BVNode>(b, 6)[0].i = -8; }},
        {"tree leaf", [](std::vector<unsigned char>& b) { SectionOf<BVNode>(b, 6)[6].i = 4; }},
        {"detail triangle", [](std::vector<unsigned char>& b) { SectionOf<DetailTriangle>(b, 5)[1].v[2] = 4; }},
        {"detail range", [](std::vector<unsigned char>& b) { SectionOf<DetailMeshInfo>(b, 3)[3].firstDetailTri = 7; }},
        {"first off-mesh polygon", [](std::vector<unsigned char>& b) { HeaderOf(b).firstOffMeshPoly = 5; }},
        {"cell beyond reach", [](std::vector<unsigned char>& b) { HeaderOf(b).x = 2147483647; }},
        {"NaN vertex", [](std::vector<unsigned char>& b) { SectionOf<float>(b, 0)[4] = std::nanf(""); }},
        {"infinite vertex", [](std::vector<unsigned char>& b) { SectionOf<float>(b, 0)[6] = -INFINITY; }},
        {"NaN bound", [](std::vector<unsigned char>& b) { HeaderOf(b).bmax[1] = std::nanf(""); }},
        {"infinite bound", [](std::vector<unsigned char>& b) { HeaderOf(b).bmin[2] = INFINITY; }},
        {"NaN agent radius", [](std::vector<unsigned char>& b) { HeaderOf(b).agentRadius = std::nanf(""); }},
        {"infinite quantisation", [](std::vector<unsigned char>& b) { HeaderOf(b).quantScale = INFINITY; }},
    };
    for (const Case& c : cases)
    {
        TestMesh mesh(GridParams(2.0f));
        std::vector<unsigned char> block = MakeGridTile(GridTileSpec());
        // The tree cases write to nodes 0 and 6, so the tree must really have seven nodes, or they
        // would damage other bytes.
        ASSERT_EQ(HeaderOf(block).treeNodeCount, 7);
        c.corrupt(block);
        EXPECT_EQ(mesh.add(block), 0u) << c.name;
        EXPECT_EQ(mesh.lastStatus(), 0x80000008u) << c.name;
        // A refused block must leave no trace: neither a counted tile nor an entry that a lookup
        // by grid cell could find.
        EXPECT_EQ(mesh.mesh().tileCount(), 0) << c.name;
        EXPECT_EQ(mesh.mesh().tileAt(0, 0, 0), nullptr) << c.name;
    }
}

TEST(TileFormat, ConnectionRecordsMustOwnTheirPolygons)
{
    GridTileSpec spec;
    TileBuildConnection con;
    spec.connections.push_back(con);
    std::vector<unsigned char> block = MakeGridTile(spec);
    // The connection's own polygon is number 4, the first after the ground polygons. Index 3 is in
    // range but names a ground polygon, so a bounds check alone would let it through.
    SectionOf<TileOffMeshConnection>(block, 7)[0].poly = 3;
    TestMesh mesh(GridParams(2.0f));
    EXPECT_EQ(mesh.add(block), 0u);
    EXPECT_EQ(mesh.lastStatus(), 0x80000008u);
}

// The walks along the surface step over a connection's two edges like any polygon's, making a reference of
// this tile from each internal neighbour, so a connection's neighbours get the ground polygons' range check.
TEST(TileFormat, ConnectionNeighboursAreRangeChecked)
{
    struct Case
    {
        uint16_t neighbour;
        bool accepted;
    };
    // The tile has 5 polygons, so internal neighbours run from 1 to 5 and 0 means none. With the
    // 0x8000 bit set the value names a border side, 0 to 7. 0x4038 lacks that bit and so counts as
    // internal neighbour 16440.
    for (const Case& c :
         {Case{0, true}, Case{5, true}, Case{0x8007, true}, Case{6, false}, Case{0x4038, false}, Case{0x8008, false}})
    {
        GridTileSpec spec;
        spec.connections.push_back(TileBuildConnection());
        std::vector<unsigned char> block = MakeGridTile(spec);
        NavPoly& connection = SectionOf<NavPoly>(block, 1)[4];
        ASSERT_EQ(connection.type(), kPolyTypeOffMeshConnection);
        connection.neighbours[1] = c.neighbour;
        TestMesh mesh(GridParams(2.0f));
        EXPECT_EQ(mesh.add(block) != 0, c.accepted) << c.neighbour;
        EXPECT_EQ(mesh.mesh().tileCount(), c.accepted ? 1 : 0) << c.neighbour;
    }
}

class TileSetTest : public ::testing::Test
{
  protected:
    // The mesh starts without slots or parameters; loading a set supplies both.
    void SetUp() override { m_Mesh = createNavMesh(); }
    void TearDown() override { destroyNavMesh(m_Mesh); }
    NavStatus load(const std::vector<unsigned char>& set)
    {
        return m_Mesh->initFromTileSet(set.data(), static_cast<int>(set.size()));
    }
    // Slot i with salt 1 under the bits of GridParams (6 tile bits, 6 polygon bits).
    static uint32_t SlotRef(uint32_t i) { return (1u << 12) | (i << 6); }
    // Records 0, 1 and 2 belong to slots 0, 1 and 2. The middle one has reference 0, which marks
    // its slot as empty, so the walk has to skip its bytes to reach the third record.
    std::vector<unsigned char> threeTileSetWithAGap()
    {
        GridTileSpec a, c;
        c.tx = 2;
        return BuildTileSet(GridParams(2.0f), {{SlotRef(0), MakeGridTile(a)},
                                               {0, MakeGridTile(a)}, // an empty slot still carries its bytes
                                               {SlotRef(2), MakeGridTile(c)}});
    }
    dtNavMesh* m_Mesh = nullptr;
};

TEST_F(TileSetTest, AnEmptyRecordIsSteppedOver)
{
    ASSERT_EQ(load(threeTileSetWithAGap()), kNavSuccess);
    EXPECT_EQ(m_Mesh->tileCount(), 2);
    EXPECT_NE(m_Mesh->tileAt(0, 0, 0), nullptr);
    ASSERT_NE(m_Mesh->tileAt(2, 0, 0), nullptr);
    // The tile keeps the slot and salt written in its record, here 4096 + 2 * 64 = 4224, so
    // references saved with the set still resolve.
    EXPECT_EQ(m_Mesh->tileRefOf(m_Mesh->tileAt(2, 0, 0)), SlotRef(2));
    EXPECT_EQ(m_Mesh->tileSlot(1)->header, nullptr);
}

TEST_F(TileSetTest, ATileSetWithoutTilesIsAnEmptyMesh)
{
    EXPECT_EQ(load(BuildTileSet(GridParams(2.0f), {})), kNavSuccess);
    EXPECT_EQ(m_Mesh->tileCount(), 0);
    // Adds up batch sizes, since polygons may be reported in several calls.
    struct Counter : dtQueryCallback
    {
        void onPolygons(const dtMeshTile*, const PolyRef*, const NavPoly* const*, int n) override { count += n; }
        int count = 0;
    } counter;
    const float center[] = {1, 0, 1}, extents[] = {5, 5, 5};
    EXPECT_EQ(m_Mesh->collectPolysInBox(center, extents, counter), kNavSuccess);
    EXPECT_EQ(counter.count, 0);
}

TEST_F(TileSetTest, HeaderAndRecordWalkAreChecked)
{
    std::vector<unsigned char> set = threeTileSetWithAGap();
    std::vector<unsigned char> wrong = set;
    std::memcpy(wrong.data(), "MSET", 4);
    EXPECT_EQ(load(wrong), 0x80000001u);
    wrong = set;
    // The version follows the four magic bytes, lowest byte first.
    wrong[4] = 2;
    EXPECT_EQ(load(wrong), 0x80000002u);
    wrong = set;
    wrong[10] = 1; // 65539 records: more than the block has bytes for
    EXPECT_EQ(load(wrong), 0x80000008u);
    // The three failures so far were found before the mesh was set up, which is why the same mesh
    // can be loaded again below.
    EXPECT_EQ(m_Mesh->slotCount(), 0);
    wrong = set;
    wrong.resize(wrong.size() - 1); // the last record runs past the block
    EXPECT_EQ(load(wrong), 0x80000008u);
    EXPECT_EQ(m_Mesh->tileCount(), 1); // tiles before the bad record stay
}

TEST_F(TileSetTest, ReloadPutsRecordNBackIntoItsSlot)
{
    const std::vector<unsigned char> set = threeTileSetWithAGap();
    ASSERT_EQ(load(set), kNavSuccess);
    const int size = static_cast<int>(set.size());
    // Index 3 is one past the last record, -1 is before the first, and record 1 is an empty slot
    // with no tile to restore. All three give the bare failure bit without a cause.
    EXPECT_EQ(m_Mesh->reloadTileFromTileSet(set.data(), size, 3), 0x80000000u);
    EXPECT_EQ(m_Mesh->reloadTileFromTileSet(set.data(), size, -1), 0x80000000u);
    EXPECT_EQ(m_Mesh->reloadTileFromTileSet(set.data(), size, 1), 0x80000000u);

    const PolyRef before = m_Mesh->tileRefOf(m_Mesh->tileAt(2, 0, 0));
    EXPECT_EQ(m_Mesh->reloadTileFromTileSet(set.data(), size, 2), kNavSuccess);
    const dtMeshTile* reloaded = m_Mesh->tileAt(2, 0, 0);
    ASSERT_EQ(reloaded, m_Mesh->tileSlot(2));
    EXPECT_NE(m_Mesh->tileRefOf(reloaded), before); // the salt moved on
    EXPECT_FALSE(m_Mesh->isLiveRef(before));
    EXPECT_EQ(m_Mesh->tileCount(), 2);
}

// Without a detail mesh each polygon's fan is its surface; without a tree every polygon is tried.
TEST(TileFormat, TileWithoutDetailOrTreeIsSearchedLinearlyOnItsFan)
{
    GridTileSpec spec;
    spec.detail = false;
    spec.tree = false;
    std::vector<unsigned char> block = MakeGridTile(spec);
    // Raise the far corner of cell 3 so that its fan slopes: over (1.8, 1.9) the surface is at 0.8.
    float* verts = SectionOf<float>(block, 0);
    // Vertex 8 is the corner at (2, 2), and + 1 selects its height. The fan's diagonal runs from
    // (1, 1) to (2, 2), so the height at (1.8, 1.9) is 1.8 - 1 = 0.8. The other diagonal would
    // give 0.8 + 0.9 - 1 = 0.7, so the test also pins how the quad is split.
    verts[8 * 3 + 1] = 1.0f;
    TestMesh mesh(GridParams(2.0f));
    ASSERT_NE(mesh.add(block), 0u);
    const dtMeshTile* tile = mesh.mesh().tileSlot(0);
    EXPECT_EQ(tile->tree, nullptr);
    const float center[] = {1.8f, 0.8f, 1.9f}, extents[] = {0.5f, 2, 0.5f};
    float pt[3];
    // The centre already lies on the sloped surface, so the nearest point has to be the centre
    // itself.
    EXPECT_EQ(mesh.mesh().findNearestPolyInTile(tile, center, extents, pt), mesh.poly(0, 0, 3));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(pt[k], center[k], 1e-5f);
}
} // namespace
