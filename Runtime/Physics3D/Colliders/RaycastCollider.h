#pragma once
// A legacy ray collider (class id 140): a ray of `length` along the local -Y axis from `center` + half
// the length, made as a kit capsule of almost no radius (0.05 for a trigger, fixed at creation).
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class RaycastCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(RaycastCollider, ClassID::kRaycastCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit RaycastCollider(MemLabel label);
    ~RaycastCollider() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Reset() override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // |length x the Y of the lossy scale|, at least 0.00001.
    float GetGlobalLength() const;
    static float KitRadius(bool trigger) { return trigger ? 0.05f : 0.00001f; }

    void Create() override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    Vector3f m_Center;
    float m_Length;
};
