#pragma once
// Meshes of unit cells for the crowd tests and a fixture holding the mesh with one query.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../TileMesh/NavTestMeshes.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

inline GridTileSpec CrowdGrid(int cells, int tx = 0, int ty = 0)
{
    GridTileSpec spec;
    spec.cells = cells;
    spec.tileSize = static_cast<float>(cells);
    spec.tx = tx;
    spec.ty = ty;
    return spec;
}

// The first rows of a square tile of cells; the rows above are holes, so polygon i is cell i.
inline GridTileSpec CrowdRows(int cells, int rows)
{
    GridTileSpec spec = CrowdGrid(cells);
    for (int i = rows * cells; i < cells * cells; ++i)
        spec.holes.push_back(i);
    return spec;
}

class CrowdMeshTest : public ::testing::Test
{
  protected:
    void build(const std::vector<GridTileSpec>& tiles, int maxNodes = 512)
    {
        m_Mesh.reset(new TestMesh(GridParams(tiles[0].tileSize, 1024, 1024), 1024));
        for (const GridTileSpec& t : tiles)
            ASSERT_NE(m_Mesh->add(t), 0u);
        m_Query = createNavMeshQuery(&m_Mesh->mesh(), maxNodes);
        ASSERT_NE(m_Query, nullptr);
    }
    void TearDown() override { destroyNavMeshQuery(m_Query); }
    PolyRef poly(int i, int tx = 0, int ty = 0) const { return m_Mesh->poly(tx, ty, i); }
    std::vector<PolyRef> polys(std::initializer_list<int> cells) const
    {
        std::vector<PolyRef> out;
        for (int c : cells)
            out.push_back(poly(c));
        return out;
    }
    dtNavMesh& mesh() { return m_Mesh->mesh(); }

    std::unique_ptr<TestMesh> m_Mesh;
    dtNavMeshQuery* m_Query = nullptr;
    dtQueryFilter filter;
};
