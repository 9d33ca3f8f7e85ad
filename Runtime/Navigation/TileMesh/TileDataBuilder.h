#pragma once
// Lays out tile blocks ("DNAV") and tile sets ("MSET") from polygons, connections and options: the
// test fixtures, the carved tile writer and the sample bake write their tiles through it, so every
// writer gets the same layout and the same size formula.
//
//   TileBuildInput in; in.verts = ...; in.polys = ...;
//   std::vector<unsigned char> block = BuildTileData(in);
//   std::vector<unsigned char> set = BuildTileSet(params, {{ref, block}});
#include <cstdint>
#include <vector>

#include "Runtime/Navigation/TileMesh/TileFormat.h"

struct TileBuildPolygon
{
    uint16_t verts[kMaxPolyVerts] = {};
    // As stored: 0 wall, index + 1 inside the tile, kPolyExternalLink | side across a border.
    uint16_t neighbours[kMaxPolyVerts] = {};
    uint8_t vertCount = 0;
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct TileBuildConnection
{
    float pos[6] = {}; // start then end
    float rad = 0.5f;
    float cost = -1.0f;
    bool bidirectional = false;
    uint8_t side = kLinkNoSide; // side of the tile holding the end
    uint32_t userId = 0;
    uint8_t area = 0;
    uint32_t polyFlags = 1;
    uint16_t linkType = 0;
};

struct TileBuildInput
{
    int x = 0, y = 0, layer = 0;
    uint32_t userId = 0;
    float agentHeight = 2.0f, agentRadius = 0.5f, agentClimb = 0.5f;
    float bmin[3] = {}, bmax[3] = {}; // tile bounds, world units
    float quantScale = 16.0f;         // bounding-volume node units per world unit
    const float* verts = nullptr;     // x, y, z per vertex
    int vertCount = 0;
    const TileBuildPolygon* polys = nullptr; // ground polygons
    int polyCount = 0;
    const TileBuildConnection* connections = nullptr;
    int connectionCount = 0;
    bool detailMeshes = true; // fan-triangulated detail meshes; false sets kTileFlagNoDetailMesh
    bool heightMesh = false;  // sets kTileFlagNoDetailMesh but keeps the fans, as the height query's mesh
    bool tree = true;         // a bounding-volume tree over the ground polygons; false stores none
    int linkCapacity = -1;    // -1: enough for every edge, portal and connection
};

std::vector<unsigned char> BuildTileData(const TileBuildInput& input);

struct TileSetRecord
{
    uint32_t tileRef = 0; // 0 writes an empty record
    std::vector<unsigned char> data;
};

std::vector<unsigned char> BuildTileSet(const TiledMeshParams& params, const std::vector<TileSetRecord>& records);
