#pragma once
// Bakes a navigation tile set ("MSET", one tile) from axis-aligned walkable boxes: their faces are
// rasterised, the tops that agents can stand on are traced into convex polygons, and the polygons are
// written by the navigation tile builder, together with the scene's off-mesh links as stored
// connections. Used by the sample data tool at build time only.
//
//   NavMeshBakeSettings settings;  // agent radius 0.5, height 2, climb 0.4
//   std::vector<uint8_t> set;
//   BakeNavMeshFromBoxes({{{0, -1, 0}, {12, 0, 12}}}, settings, set, error);
#include <cstdint>
#include <string>
#include <vector>

struct WalkableBox
{
    float min[3];
    float max[3];
    // The navigation layer of the polygons on this box's top; 0, the default layer, leaves the ground
    // under it as the other boxes make it. A layered box laid on another marks that stretch of its top.
    int layer = 0;
};

struct NavMeshBakeSettings
{
    float cellSize = 0.1f;    // metres per voxel across
    float cellHeight = 0.05f; // metres per voxel up
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f; // highest step walked up
    float maxSlope = 45.0f;  // degrees
};

// An off-mesh link present at bake time, written into the tile as a stored connection whose ends land
// on the nearest polygons within the agent's radius.
struct BakedLink
{
    float start[3];
    float end[3];
    bool biDirectional = true;
    uint8_t area = 0;   // navigation layer
    float cost = -1.0f; // negative: the layer cost
};

// False with the reason in `error` when the boxes give no walkable polygon or Recast fails. Link i's
// connection polygon is `connectionRefs[i]` (when given), the reference an OffMeshLink keeps as
// "m_DtPolyRef".
bool BakeNavMeshFromBoxes(const std::vector<WalkableBox>& boxes, const NavMeshBakeSettings& settings,
                          std::vector<uint8_t>& tileSet, std::string& error, const std::vector<BakedLink>& links = {},
                          std::vector<uint32_t>* connectionRefs = nullptr);
