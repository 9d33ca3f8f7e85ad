#pragma once
// A capsule collider (class id 136): radius, whole height and center in local space, along the local
// axis `direction` (0 X, 1 Y, 2 Z; other values act as Y). The scale mapping always takes the
// length from the Y scale and the radius from the larger of X and Z, whatever the direction.
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

struct Quaternionf;

class CapsuleCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(CapsuleCollider, ClassID::kCapsuleCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit CapsuleCollider(MemLabel label);
    ~CapsuleCollider() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Reset() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    // Stored as given; out-of-range values orient the capsule like 1.
    void SetDirection(int direction);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

    // (kit radius, kit cylinder height between the cap centres).
    Vector2f GetGlobalExtents() const;
    // The rotation that turns the kit's Y-aligned capsule onto `direction`.
    static Quaternionf DirectionRotation(int direction);

    void Create() override;
    PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float scale) override;
    AABB GetBounds() override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    float m_Radius;
    float m_Height;
    int m_Direction;
    Vector3f m_Center;
};
