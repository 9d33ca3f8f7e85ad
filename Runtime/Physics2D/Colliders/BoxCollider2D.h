#pragma once
// A rectangle collider (class id 61): one convex quadrilateral, the box of full size m_Size around
// m_Center in the collider's local space, mapped into its body's space (so a rotated or non-uniform scale
// makes a general quadrilateral). A box too small for Box2D builds nothing and reports error state 1.
#include "Runtime/Physics2D/Colliders/Collider2D.h"

class BoxCollider2D : public Collider2D
{
    NORVO_DECLARE_OBJECT_CLASS(BoxCollider2D, ClassID::kBoxCollider2D, Collider2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit BoxCollider2D(MemLabel label) : Collider2D(label) { ResetToDefaults(); }
    ~BoxCollider2D() override = default;

    void ResetToDefaults() override;
    void Reset() override;
    void CheckConsistency() override;
    void CreateShapes(const Rigidbody2D* ignored) override;

    const Vector2f& GetSize() const { return m_Size; }
    // Each component not above 0.0001 becomes 0.0001.
    void SetSize(const Vector2f& size);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

  private:
    Vector2f m_Size;
    Vector2f m_Center;
};
