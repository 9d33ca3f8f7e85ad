#pragma once
// A circle collider (class id 58): one Box2D circle around m_Center, its radius scaled by the larger
// axis of the transform's lossy scale, so it stays a circle under any scale.
#include "Runtime/Physics2D/Colliders/Collider2D.h"

class CircleCollider2D : public Collider2D
{
    NORVO_DECLARE_OBJECT_CLASS(CircleCollider2D, ClassID::kCircleCollider2D, Collider2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit CircleCollider2D(MemLabel label) : Collider2D(label) { ResetToDefaults(); }
    ~CircleCollider2D() override = default;

    void ResetToDefaults() override;
    void Reset() override;
    void CheckConsistency() override;
    void CreateShapes(const Rigidbody2D* ignored) override;

    float GetRadius() const { return m_Radius; }
    // Clamped to 0.0001..1000000; rebuilds only a collider that has shapes.
    void SetRadius(float radius);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

  private:
    float m_Radius;
    Vector2f m_Center;
};
