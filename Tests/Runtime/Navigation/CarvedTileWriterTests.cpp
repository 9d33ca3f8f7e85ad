// The carved tile writer: a tile of 4 x 4 unit cells with three off-mesh connections, a hole cut
// across its +x border, written back and adopted by a mesh.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/CarvedTileWriter.h"
#include "Runtime/Navigation/PolygonSoup.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileValidation.h"
#include "Tests/Support/LogCapture.h"
#include "TileMesh/NavTestMeshes.h"

namespace
{
// Feeds a carved polygon soup to WriteCarvedTile and compares the returned block with the baked
// tile it came from. SetUp builds that tile inside a TestMesh and copies its vertices and ground
// polygons into the soup, relative to the tile's centre. The first test cuts the soup and hands
// the writer the same centre, so that the vertices land back in place; the second passes a soup of
// its own that is too large. `baked` points into `mesh`, so the mesh has to stay alive and keep
// its tile while a test reads it.
class CarvedTileWriterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GridTileSpec spec;
        spec.cells = 4;
        spec.tileSize = 4.0f;
        for (int i = 0; i < 3; ++i)
        {
            TileBuildConnection con;
            const float pos[] = {0.5f, 0, 0.5f + i, 2.5f, 0, 0.5f + i};
            std::memcpy(con.pos, pos, sizeof(pos));
            spec.connections.push_back(con);
        }
        mesh.reset(new TestMesh(GridParams(4.0f)));
        ASSERT_NE(mesh->add(spec), 0u);
        baked = mesh->mesh().tileSlot(0);
        center = Vector3f((baked->header->bmin[0] + baked->header->bmax[0]) * 0.5f,
                          (baked->header->bmin[1] + baked->header->bmax[1]) * 0.5f,
                          (baked->header->bmin[2] + baked->header->bmax[2]) * 0.5f);
        ASSERT_TRUE(soup.Create(4.0f));
        // The whole vertex array goes in, connection end points included: the polygons below pass
        // their baked vertex lists on unchanged, which needs soup indices equal to the baked ones.
        for (int k = 0; k < baked->header->vertCount; ++k)
        {
            const float* v = &baked->verts[k * 3];
            soup.AppendVertex(Vector3f(v[0] - center.x, v[1] - center.y, v[2] - center.z));
        }
        // Connection polygons stay out of the soup, so the writer has to take them from the baked
        // tile.
        for (int i = 0; i < baked->header->polyCount; ++i)
            if (baked->polys[i].type() == kPolyTypeGround)
                soup.AddPolygon(baked->polys[i].verts, baked->polys[i].vertCount, i);
    }
    // A hole over x in [3.5, 4.5] (past the +x border at 4), z in [1.5, 2.5], in tile-centre terms.
    void CutAcrossTheBorder()
    {
        // Inside is where dot(normal, p) + distance is not above zero: -x + 1.5 gives x >= 1.5 and
        // x - 2.5 gives x <= 2.5, which around the centre at x = 2 is 3.5 to 4.5.
        const Hull hull = {{Vector3f(-1, 0, 0), 1.5f},  {Vector3f(1, 0, 0), -2.5f},  {Vector3f(0, -1, 0), -10.0f},
                           {Vector3f(0, 1, 0), -10.0f}, {Vector3f(0, 0, -1), -0.5f}, {Vector3f(0, 0, 1), -0.5f}};
        ASSERT_TRUE(soup.CutHulls({hull}));
        // Compacting can renumber vertices, so the adjacency is built after it, on the final
        // indices.
        soup.CompactVertices();
        soup.BuildAdjacency();
    }

    std::unique_ptr<TestMesh> mesh;
    const dtMeshTile* baked = nullptr;
    Vector3f center;
    PolygonSoup soup;
};

TEST_F(CarvedTileWriterTest, TheBlockKeepsTheConnectionsAndTheBorders)
{
    CutAcrossTheBorder();
    int size = -1;
    unsigned char* block = WriteCarvedTile(&size, soup, *baked, center);
    ASSERT_NE(block, nullptr);
    const TileHeader& h = *reinterpret_cast<const TileHeader*>(block);
    const int P = static_cast<int>(soup.polygons().size()), V = static_cast<int>(soup.vertices().size()), O = 3;
    int sigma = 0;
    for (const SoupPolygon& p : soup.polygons())
        sigma += p.vertCount;
    // A connection adds two vertices, one polygon and four entries to the section sized by polygon
    // corners; the detail counts come from the written header.
    EXPECT_EQ(size, 104 + 12 * (V + 2 * O) + 36 * (P + O) + 12 * (sigma + 4 * O) + 12 * P + 12 * h.detailVertCount +
                        8 * h.detailTriCount + 40 * O);
    EXPECT_EQ(h.firstOffMeshPoly, P);
    EXPECT_EQ(h.treeNodeCount, 0);
    EXPECT_EQ(ValidateTileData(block, size), kNavSuccess);

    const float* verts = reinterpret_cast<const float*>(block + sizeof(TileHeader));
    const NavPoly* polys = reinterpret_cast<const NavPoly*>(block + sizeof(TileHeader) + 12 * h.vertCount);
    for (int i = 0; i < O; ++i)
    {
        const NavPoly& con = polys[P + i];
        EXPECT_EQ(con.verts[0], V + 2 * i);
        EXPECT_EQ(con.verts[1], V + 2 * i + 1);
        // Six floats are one connection's two end points. They close the baked vertex array, so
        // connection 1 starts at vertCount - 4, and they must come through exactly, not shifted by
        // the centre.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(verts[(V + 2 * i) * 3 + k], baked->verts[(baked->header->vertCount - 6 + 2 * i) * 3 + k]);
    }
    // Every piece edge on x = 4 is a border to side 0, however the cut split it.
    int borderEdges = 0;
    for (int i = 0; i < P; ++i)
        for (int k = 0; k < polys[i].vertCount; ++k)
        {
            const float* a = &verts[polys[i].verts[k] * 3];
            const float* b = &verts[polys[i].verts[(k + 1) % polys[i].vertCount] * 3];
            // Exact comparison holds because the centre plus the offset, 2 + 2, has no rounding in
            // float.
            if (a[0] == 4.0f && b[0] == 4.0f)
            {
                EXPECT_EQ(polys[i].neighbours[k], 0x8000) << i;
                ++borderEdges;
            }
        }
    EXPECT_GE(borderEdges, 3) << "the two uncut cells and the pieces beside the hole";

    TestMesh fresh(GridParams(4.0f));
    // The mesh is given a copy; the block itself stays with the test, which frees it under the
    // navigation label.
    std::vector<unsigned char> copy(block, block + size);
    EXPECT_NE(fresh.add(copy), 0u);
    NORVO_FREE(kMemNavigation, block);
}

TEST_F(CarvedTileWriterTest, MoreThan4096PolygonsWriteNothing)
{
    PolygonSoup big;
    ASSERT_TRUE(big.Create(4.0f));
    const uint16_t tri[] = {big.AppendVertex(Vector3f(0, 0, 0)), big.AppendVertex(Vector3f(0, 0, 1)),
                            big.AppendVertex(Vector3f(1, 0, 0))};
    // The same triangle 4097 times is one past the limit with just three vertices, so the polygon
    // count is what stops the writer.
    for (int i = 0; i < 4097; ++i)
        big.AddPolygon(tri, 3, 0);
    LogCapture log;
    // A size no block can have, to show that a refused write leaves the output untouched.
    int size = -7;
    EXPECT_EQ(WriteCarvedTile(&size, big, *baked, center), nullptr);
    EXPECT_EQ(size, -7);
    EXPECT_TRUE(log.Contains("NavMesh carving failed. Too many polygons created (4097 where maximum is 4096)"));
}
} // namespace
