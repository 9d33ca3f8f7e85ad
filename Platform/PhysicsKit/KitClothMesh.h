#pragma once
// Cooked cloth geometry: the rest positions and triangles a cloth starts from. Created from a cooked
// stream by the SDK (Sdk::CreateClothMesh) and released through it; it must outlive its cloths.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class ClothMesh
{
  public:
    ClothMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices, uint32_t flags)
        : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)), m_Flags(flags)
    {
    }
    ClothMesh(const ClothMesh&) = delete;
    ClothMesh& operator=(const ClothMesh&) = delete;

    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    uint32_t GetFlags() const { return m_Flags; } // ClothMeshFlags
    // Cloths made from it and not yet released.
    int GetReferenceCount() const { return m_References; }
    void AddReference() { ++m_References; }
    void RemoveReference() { --m_References; }

  private:
    std::vector<Vector3f> m_Vertices;
    std::vector<uint32_t> m_Indices;
    uint32_t m_Flags;
    int m_References = 0;
};
} // namespace PhysicsKit
