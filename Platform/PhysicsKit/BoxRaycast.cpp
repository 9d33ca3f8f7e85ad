/*
 * Clips a segment against the box's three pairs of faces in the box's own frame, where they are
 * axis-aligned. The latest entry gives the hit fraction and the face, whose normal is rotated back
 * to the world. RaycastBox derives the frame and passes it on.
 */
#include "Platform/PhysicsKit/BoxRaycast.h"

#include <utility>

namespace PhysicsKit
{
bool RaycastBox(const btVector3& halfExtents, const btTransform& boxToWorld, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal)
{
    return RaycastBoxInFrame(halfExtents, boxToWorld.getBasis(), boxToWorld.inverse(), from, to, fraction, normal);
}

bool RaycastBoxInFrame(const btVector3& halfExtents, const btMatrix3x3& boxRotation, const btTransform& worldToBox,
                       const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal)
{
    const btVector3 start = worldToBox(from);
    // Left unnormalised, so the distances found below are already fractions of the segment.
    const btVector3 delta = worldToBox(to) - start;
    // The slabs of the three axes: the segment is inside the box between the latest entry and the
    // earliest exit.
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const btScalar h = halfExtents[axis];
        // Parallel to this pair of faces: dividing would fail, so the start alone decides. Lying
        // exactly on a face counts as inside.
        if (delta[axis] == 0)
        {
            if (start[axis] < -h || start[axis] > h)
                return false;
            continue;
        }
        const btScalar inverse = btScalar(1) / delta[axis];
        btScalar near = (-h - start[axis]) * inverse, far = (h - start[axis]) * inverse;
        // Moving in the positive direction enters through the -h face. With h = 1, from -3 to 1:
        // near = 0.5, far = 1, sign = -1.
        btScalar sign = -1;
        if (near > far)
        {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter)
        {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        if (far < leave)
            leave = far;
        if (enter > leave)
            return false;
    }
    // No axis means a zero-length segment, and a negative entry means a start inside or past the
    // box. The negated comparisons also reject NaN.
    if (enterAxis < 0 || !(enter >= 0) || !(enter < 1))
        return false;
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    // The outputs are written only on a hit; a miss leaves them untouched.
    fraction = enter;
    normal = boxRotation * local;
    return true;
}
} // namespace PhysicsKit
