#pragma once
// An oriented box collider (class id 65): size and center in the game object's local space, before
// scale. The kit box takes |size × lossy scale| / 2 as half extents, posed at the transformed center.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class BoxCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(BoxCollider, ClassID::kBoxCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit BoxCollider(MemLabel label);
    ~BoxCollider() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    // Fits the box to the renderer or mesh bounds; the defaults without either.
    void Reset() override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

    Vector3f GetGlobalExtents() const;

    void Create() override;
    PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float scale) override;
    AABB GetBounds() override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    Vector3f m_Center;
    Vector3f m_Size;
};
