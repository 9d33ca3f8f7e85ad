#pragma once
// A collider of closed point paths (class id 60), concave and with holes allowed; by default a regular
// pentagon of radius 1. The paths are in the collider's local space.
#include "Runtime/Physics2D/Colliders/PolygonColliderBase2D.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"

class PolygonCollider2D : public PolygonColliderBase2D
{
    NORVO_DECLARE_OBJECT_CLASS(PolygonCollider2D, ClassID::kPolygonCollider2D, PolygonColliderBase2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit PolygonCollider2D(MemLabel label) : PolygonColliderBase2D(label) { ResetToDefaults(); }
    ~PolygonCollider2D() override = default;

    void ResetToDefaults() override;
    void Reset() override;

    const Polygon2D& GetPolygon() const override { return m_Poly; }
    Polygon2D& GetPolygon() { return m_Poly; }
    // Rebuilds after the paths were changed in place.
    void RefreshShapes();
    void CreatePrimitive(int sides, const Vector2f& scale, const Vector2f& offset);

  private:
    Polygon2D m_Poly;
};

// n points clockwise from straight up, scaled and offset, as the polygon's one path.
void MakeRegularPolygonPath(int sides, const Vector2f& scale, const Vector2f& offset, Polygon2D& polygon);
