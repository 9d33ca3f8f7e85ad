#pragma once
// The closest hit of a segment on a box, in closed form; private to the kit. Bullet's general convex
// cast iterates to within about a centimetre of the face and costs a hundred times more.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace PhysicsKit
{
// The box spans ±halfExtents in boxToWorld. A segment starting inside the box, or reaching its face
// only at `to`, does not hit. On a hit: fraction of the way from `from` to `to`, and the world normal
// of the face entered.
bool RaycastBox(const btVector3& halfExtents, const btTransform& boxToWorld, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal);
// The same with the box's rotation to the world and the inverse of its frame given, for casts that
// share them.
bool RaycastBoxInFrame(const btVector3& halfExtents, const btMatrix3x3& boxRotation, const btTransform& worldToBox,
                       const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal);
} // namespace PhysicsKit
