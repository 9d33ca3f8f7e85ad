#pragma once
// A sphere collider (class id 135): radius and center in local space. The kit radius is the radius
// times the largest absolute lossy scale component, never below 0.00001.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class SphereCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(SphereCollider, ClassID::kSphereCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SphereCollider(MemLabel label);
    ~SphereCollider() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Reset() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

    float GetGlobalRadius() const;

    void Create() override;
    PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float scale) override;
    AABB GetBounds() override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    float m_Radius;
    Vector3f m_Center;
};
