#pragma once
// A terrain's collider (class id 154): a kit height field made from its TerrainData's heightmap,
// lying from the transform's position along +X and +Z (the transform's rotation and scale play no
// part). Without terrain data it has no shape. It owns the kit height field of its shape. It keeps
// the reciprocal sizes of the terrain, so a ray hit's texture coordinate runs 0..1 across it. Main
// thread only.
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class TerrainData;

namespace PhysicsKit
{
class HeightField;
}

class TerrainCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(TerrainCollider, ClassID::kTerrainCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TerrainCollider(MemLabel label);
    ~TerrainCollider() override;

    // Height fields take no physic material; setting one is logged.
    bool SupportsMaterial() const override { return false; }

    TerrainData* GetTerrainData() const;
    int GetTerrainDataInstanceID() const { return m_TerrainData.GetInstanceID(); }
    // The same data again does nothing; otherwise the reference is stored and the shape built anew
    // (none for null).
    void SetTerrainData(int terrainDataInstanceID);

    void Create() override;
    void Cleanup() override;
    bool GetTexCoordScale(float& perMetreX, float& perMetreZ) const override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    void ReleaseHeightField();

    PPtr<TerrainData> m_TerrainData;
    PhysicsKit::HeightField* m_HeightField; // owned, through IPhysics
    float m_ReciprocalSizeX;
    float m_ReciprocalSizeZ;
};
