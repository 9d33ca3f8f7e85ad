#include "Runtime/Navigation/HeightMeshQuery.h"

#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

NavStatus HeightMeshQuery::GetHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* height) const
{
    const float probe[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    bool found = false;
    float best = INFINITY, meshHeight = 0.0f;
    const uint32_t ip = static_cast<uint32_t>(poly - tile->polys);
    if (ip < static_cast<uint32_t>(tile->header->detailMeshCount))
    {
        const DetailMeshInfo& dm = tile->detailMeshes[ip];
        for (int j = 0; j < dm.triCount; ++j)
        {
            const DetailTriangle& t = tile->detailTris[dm.firstDetailTri + j];
            const float* v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = t.v[k] < poly->vertCount
                           ? &tile->verts[poly->verts[t.v[k]] * 3]
                           : &tile->detailVerts[(dm.firstDetailVert + t.v[k] - poly->vertCount) * 3];
            float h;
            if (heightOnTriangle(probe, v[0], v[1], v[2], h) && std::fabs(probe[1] - h) < best)
            {
                best = std::fabs(probe[1] - h);
                meshHeight = h;
                found = true;
            }
        }
    }
    // Terrains listed by the asset would add a second candidate here (a tie going to the terrain); the
    // terrain manager that samples them is not part of the player yet.
    if (!found)
    {
        *height = pos[1];
        return kNavFailure;
    }
    *height = meshHeight;
    return kNavSuccess;
}
