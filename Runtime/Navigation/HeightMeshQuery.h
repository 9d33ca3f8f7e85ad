#pragma once
// The height provider of a navigation mesh asset: the surface height under a point of a ground polygon,
// from the polygon's height mesh (its detail triangles) and the asset's terrains (sampled through the
// terrain module, when one runs), taking the surface nearest to the point raised by the asset's vertical
// offset (walkable climb × 1.05), so that an agent on stacked floors keeps to the one it walks on; a tie
// goes to the terrain. Owned by the NavMesh asset. No state changes during a query: the main thread
// asks, and the crowd's worker slices while the main thread waits for them.
#include <vector>

#include "Runtime/Navigation/TileMesh/HeightQuery.h"

struct HeightmapData;

class HeightMeshQuery : public dtHeightQuery
{
  public:
    // heightmaps: the asset's list (not owned, may be null); offset in world units.
    void Bind(const std::vector<HeightmapData>* heightmaps, float verticalOffset)
    {
        m_Heightmaps = heightmaps;
        m_VerticalOffset = verticalOffset;
    }
    // Success with the chosen height; failure with pos's own y when no surface lies under pos.
    NavStatus GetHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* height) const override;

  private:
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalOffset = 0.0f;
};
