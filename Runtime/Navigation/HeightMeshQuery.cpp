#include "Runtime/Navigation/HeightMeshQuery.h"

#include <cmath>

#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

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
    // The terrains listed by the asset, sampled through the terrain module when one is running. The
    // crowd's slices ask from worker threads while the main thread waits for them, so the terrain data
    // is found through the locked lookup there; sampling only reads the heightmap.
    bool onTerrain = false;
    float terrainBest = INFINITY, terrainHeight = 0.0f;
    ITerrainManager* terrains = m_Heightmaps ? GetITerrainManager() : nullptr;
    if (terrains)
    {
        const Vector3f point(probe[0], probe[1], probe[2]);
        for (const HeightmapData& entry : *m_Heightmaps)
        {
            float h;
            if (terrains->SampleTerrainHeight(Object::IDToPointerOrLoadThreadSafe(entry.terrainData.GetInstanceID()),
                                              entry.position, point, h) &&
                std::fabs(h - probe[1]) < terrainBest)
            {
                terrainBest = std::fabs(h - probe[1]);
                terrainHeight = h;
                onTerrain = true;
            }
        }
    }
    if (!found && !onTerrain)
    {
        *height = pos[1];
        return kNavFailure;
    }
    // A tie goes to the terrain.
    *height = found && (!onTerrain || best < terrainBest) ? meshHeight : terrainHeight;
    return kNavSuccess;
}
