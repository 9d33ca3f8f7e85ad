/*
 * Picks out the meshes a particle renderer can draw and keeps checked copies of their triangles,
 * so that drawing needs no index checks of its own. Rebuild fills the slots from the front; a
 * later mesh deletion may leave a hole, and GetUsableCount stops there until the next Rebuild.
 * That count is what MeshIndexForParticle needs to spread particles over the usable slots.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleMeshCache.h"

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

ParticleMeshCache::ParticleMeshCache(Object* owner)
    : m_Nodes{MeshObjectUserNode(owner), MeshObjectUserNode(owner), MeshObjectUserNode(owner),
              MeshObjectUserNode(owner)}
{
}

void ParticleMeshCache::Rebuild(Mesh* const* candidates, int count)
{
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        m_Nodes[slot].RemoveFromList();
        m_Meshes[slot] = nullptr;
        m_Triangles[slot].clear();
    }
    int slot = 0;
    for (int c = 0; c < count && slot < kMaxMeshes; ++c)
    {
        Mesh* mesh = candidates[c];
        if (!mesh || mesh->GetSubMeshCount() != 1)
            continue;
        const SubMesh& submesh = mesh->GetSubMesh(0);
        // A list's leftover indices are cut off: 7 become 6. Any other topology leaves the list
        // empty, yet the mesh still takes a slot.
        const uint16_t* indices = mesh->GetSubMeshIndexData(0);
        std::vector<uint16_t> all;
        if (indices && submesh.topology == kTopologyTriangles)
            all.assign(indices, indices + submesh.indexCount / 3 * 3);
        else if (indices && submesh.topology == kTopologyTriangleStrip)
        {
            all.resize(size_t(3 * CountStripTriangles16(indices, int(submesh.indexCount))));
            WriteStripTriangles16(indices, int(submesh.indexCount), all.data());
        }
        // A triangle that reads past the vertices would be drawn from whatever lies beyond them.
        const uint32_t vertexCount = mesh->GetVertexCount();
        std::vector<uint16_t>& kept = m_Triangles[slot];
        for (size_t i = 0; i + 2 < all.size(); i += 3)
            if (all[i] < vertexCount && all[i + 1] < vertexCount && all[i + 2] < vertexCount)
                kept.insert(kept.end(), all.begin() + long(i), all.begin() + long(i) + 3);
        m_Meshes[slot] = mesh;
        mesh->AddObjectUser(m_Nodes[slot]);
        ++slot;
    }
}

void ParticleMeshCache::OnMeshDeleted(const Mesh* mesh)
{
    // Does not stop at the first match, because a mesh listed twice among the candidates holds two
    // slots.
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        if (m_Meshes[slot] != mesh)
            continue;
        m_Meshes[slot] = nullptr;
        m_Nodes[slot].RemoveFromList();
    }
}

int ParticleMeshCache::GetUsableCount() const
{
    int count = 0;
    while (count < kMaxMeshes && m_Meshes[count] && !m_Triangles[count].empty())
        ++count;
    return count;
}

int MeshIndexForParticle(uint32_t randomSeed, int count)
{
    const float t = GenerateRandom(randomSeed, 0xbc524e5f);
    // The range from 0 to 1 is cut into count equal parts: with three meshes t = 0.5 falls between
    // 1/3 and 2/3 and picks 1. Both ends are inclusive, so a t on a border takes the lower mesh.
    for (int j = 0; j < count; ++j)
        if (float(j) / float(count) <= t && t <= float(j + 1) / float(count))
            return j;
    // Reached when t lies in no part, or when count is 0.
    return 0;
}
