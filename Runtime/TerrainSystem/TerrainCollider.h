#pragma once
// A terrain's collider (class id 154): one height-field shape on the shared physics height field of
// its TerrainData's heightmap, lying from the transform's position along +X and +Z (the transform's
// rotation and scale play no part), and, while playing, one static upright capsule actor per tree
// whose prototype prefab carries a CapsuleCollider. Without terrain data or physics it has no shape.
// While it has a shape it sits in its heightmap's collider list, so heightmap edits rebuild it. It
// owns its tree actors, not the height field. Main thread only.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class Heightmap;
class TerrainData;

namespace PhysicsKit
{
class Actor;
}

class TerrainCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(TerrainCollider, ClassID::kTerrainCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TerrainCollider(MemLabel label);
    ~TerrainCollider() override;

    // Registers the "OnTerrainChanged" handler: the data's destruction releases the shape.
    static void InitializeClass();

    // Height fields take no physic material; setting one is logged.
    bool SupportsMaterial() const override { return false; }

    TerrainData* GetTerrainData() const;
    int GetTerrainDataInstanceID() const { return m_TerrainData.GetInstanceID(); }
    // The same data again does nothing; otherwise the reference is stored and the shape built anew
    // (none for null).
    void SetTerrainData(int terrainDataInstanceID);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }

    void Create() override;
    void Cleanup() override;
    bool GetTexCoordScale(float& perMetreX, float& perMetreZ) const override;
    const std::vector<PhysicsKit::Actor*>& GetTreeActors() const { return m_TreeActors; }
    // The heightmap is going away: drop the link without touching its list.
    void ForgetHeightmap() { m_LinkedHeightmap = nullptr; }

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    void CreateTreeShapes(TerrainData& data, const Vector3f& size);
    void ReleaseTreeShapes();
    void Unlink();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders;
    Heightmap* m_LinkedHeightmap;                 // the list this collider is in; not owned
    std::vector<PhysicsKit::Actor*> m_TreeActors; // owned, in the main physics scene
    Vector3f m_InverseSize;                       // of the heightmap's world size at the last build
};
