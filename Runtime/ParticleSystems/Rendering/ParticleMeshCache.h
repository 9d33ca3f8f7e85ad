#pragma once
// The particle meshes of a renderer: up to four, compacted to the front in slot order, each with its
// own copy of its triangle list. Only a mesh with one submesh of triangles or a strip is cached, and
// triangles that index past the mesh's vertices are dropped. Each slot's node links the owner into
// the mesh's user list, so the owner hears "OnDidModifyMeshDelete" and empties the slot at once.
// Owned by its renderer; main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/MeshRendering/MeshUsers.h"

class Mesh;
class Object;

class ParticleMeshCache
{
  public:
    static constexpr int kMaxMeshes = 4;

    explicit ParticleMeshCache(Object* owner);
    ParticleMeshCache(const ParticleMeshCache&) = delete;
    ParticleMeshCache& operator=(const ParticleMeshCache&) = delete;

    // Empties every slot, then caches the usable meshes of candidates (null entries skipped).
    void Rebuild(Mesh* const* candidates, int count);
    // Every slot holding mesh loses it; its triangle list is kept.
    void OnMeshDeleted(const Mesh* mesh);

    Mesh* GetMesh(int slot) const { return m_Meshes[slot]; }
    const std::vector<uint16_t>& GetTriangles(int slot) const { return m_Triangles[slot]; }
    // The meshes before the first empty slot or the first without triangles.
    int GetUsableCount() const;

  private:
    Mesh* m_Meshes[kMaxMeshes] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<uint16_t> m_Triangles[kMaxMeshes];
    MeshObjectUserNode m_Nodes[kMaxMeshes];
};

// Which of count meshes a particle of that seed draws; always the same for the same seed.
int MeshIndexForParticle(uint32_t randomSeed, int count);
