#pragma once
// Small meshes for the navigation tests, laid out with the tile writer: square tiles of square cells
// (one quad polygon per cell) whose outer edges are marked as tile borders, so that tiles placed side
// by side link up. Cell (cx, cz) of a tile is polygon cz * cells + cx. The blocks are kept by the
// fixture and handed to the mesh without ownership.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

struct GridTileSpec
{
    int tx = 0, ty = 0, layer = 0;
    int cells = 2;         // cells per side
    float tileSize = 2.0f; // world units per side
    float height = 0.0f;   // y of the floor
    bool detail = true;
    bool heightMesh = false; // no detail meshes, but their fans kept as the height mesh
    bool tree = true;
    std::vector<TileBuildConnection> connections;
    // Per cell; empty means flags 1 and area 0 everywhere.
    std::vector<uint32_t> cellFlags;
    std::vector<uint8_t> cellAreas;
    // Cells left out of the tile (no polygon; neighbours see a wall).
    std::vector<int> holes;
};

std::vector<unsigned char> MakeGridTile(const GridTileSpec& spec);
TiledMeshParams GridParams(float tileSize, int maxTiles = 64, int maxPolys = 64);

// A mesh over blocks the fixture keeps alive.
class TestMesh
{
  public:
    explicit TestMesh(const TiledMeshParams& params, int slots = 16);
    ~TestMesh();
    dtNavMesh& mesh() { return *m_Mesh; }
    // The added tile's reference, 0 when the mesh refused it.
    PolyRef add(const GridTileSpec& spec);
    PolyRef add(std::vector<unsigned char> block);
    NavStatus lastStatus() const { return m_LastStatus; }
    // Reference of polygon i of the tile at (tx, ty, layer).
    PolyRef poly(int tx, int ty, int i, int layer = 0) const;

  private:
    dtNavMesh* m_Mesh;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> m_Blocks;
    NavStatus m_LastStatus = 0;
};
