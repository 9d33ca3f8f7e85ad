#pragma once
// An open polyline collider (class id 68) with no inside. Box2D 2.4's chains collide on one side only,
// so each segment is its own two-sided edge fixture: n retained points make n - 1 fixtures. Points that
// land within 0.0071 of the previous one in body space are dropped; fewer than two left: error state 1.
#include <vector>

#include "Runtime/Physics2D/Colliders/Collider2D.h"

class EdgeCollider2D : public Collider2D
{
    NORVO_DECLARE_OBJECT_CLASS(EdgeCollider2D, ClassID::kEdgeCollider2D, Collider2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit EdgeCollider2D(MemLabel label) : Collider2D(label) { ResetToDefaults(); }
    ~EdgeCollider2D() override = default;

    void ResetToDefaults() override;
    void Reset() override;
    void CreateShapes(const Rigidbody2D* ignored) override;

    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // False, changing nothing, for fewer than two points.
    bool SetPoints(const Vector2f* points, int count);

  private:
    std::vector<Vector2f> m_Points;
};
