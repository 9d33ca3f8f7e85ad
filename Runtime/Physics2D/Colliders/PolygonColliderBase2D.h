#pragma once
// Base of the path colliders (class id 69, abstract). Tessellates its polygon's closed paths (odd
// winding, so a path inside another is a hole, either orientation) into convex pieces of at most 8
// points and makes one fixture per piece. Pieces too small for Box2D are dropped: some dropped, error
// state 2; all, error state 1.
#include "Runtime/Physics2D/Colliders/Collider2D.h"

class Polygon2D;

class PolygonColliderBase2D : public Collider2D
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(PolygonColliderBase2D, ClassID::kPolygonColliderBase2D, Collider2D)

  public:
    explicit PolygonColliderBase2D(MemLabel label) : Collider2D(label) {}
    ~PolygonColliderBase2D() override = default;

    void CreateShapes(const Rigidbody2D* ignored) override;
    virtual const Polygon2D& GetPolygon() const = 0;

  private:
    // The convex pieces in body space, appended to shapes (owned by the caller); false without any.
    bool TessellatePaths(std::vector<b2Shape*>& shapes, const Matrix4x4f& relative);
};
