#pragma once
// One shape's pose and form, read once for a run of casts while nothing changes the scene: its casts
// give the hits Shape::Raycast gives. A box is then cast in closed form from the copy alone, without
// reading the shape or its actor again; other shapes go through Shape::Raycast.
#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class Shape;
struct RaycastHit;

class ShapeRaycaster
{
  public:
    explicit ShapeRaycaster(Shape& shape);

    Shape& GetShape() const { return *m_Shape; }
    // True when casts read only this copy, so they need no guard against the scene's other readers.
    bool ReadsOnlyItsCopy() const { return m_Box; }
    // As Shape::Raycast.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit) const;

  private:
    Shape* m_Shape;
    bool m_Box = false;
    // The box's half extents with its margin, its rotation to the world (rows), and the world-to-box
    // transform (rows, then the offset).
    float m_HalfExtents[3] = {};
    float m_Rotation[9] = {};
    float m_WorldToBox[12] = {};
};
} // namespace PhysicsKit
