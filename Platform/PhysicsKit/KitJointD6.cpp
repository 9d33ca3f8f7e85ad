// The six-degree joint's own work on top of Bullet's constraint: soft limits, pushed as springs before
// every sub-step, and projection after it.
#include "Platform/PhysicsKit/KitJoint.h"

#include "Platform/PhysicsKit/BulletConversions.h"

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

namespace PhysicsKit
{
namespace
{
// Spring force (or torque) on the second body of one motion past its soft limit; 0 inside it.
float SoftLimitForce(float value, float rate, float low, float high, const SoftLimit& lowLimit,
                     const SoftLimit& highLimit)
{
    // At value 0.6 with a high end of 0.5, spring 100, damping 10 and rate 0.2, the result is -10
    // - 2 = -12, back towards the range. An end without a spring gives 0 and is left to Bullet's
    // hard stop.
    if (value > high && highLimit.spring > 0)
        return -highLimit.spring * (value - high) - highLimit.damping * rate;
    if (value < low && lowLimit.spring > 0)
        return -lowLimit.spring * (value - low) - lowLimit.damping * rate;
    return 0;
}

// Both forces act at the same world point, so the pair gains no net momentum or spin.
void Push(btRigidBody& a, btRigidBody& b, const btVector3& force, const btVector3& point)
{
    a.applyForce(-force, point - a.getCenterOfMassPosition());
    b.applyForce(force, point - b.getCenterOfMassPosition());
    a.activate();
    b.activate();
}

// The positive torque goes to the second argument; callers choose the sign by the order of the
// bodies.
void Twist(btRigidBody& a, btRigidBody& b, const btVector3& torque)
{
    a.applyTorque(-torque);
    b.applyTorque(torque);
    a.activate();
    b.activate();
}
} // namespace

void Joint::PreStepSoftLimits(const D6JointDescription& d)
{
    // Leaving early spares joints without soft limits the transform update.
    const bool soft = IsSoftLimit(d.xMotion, d.linearLimit) || IsSoftLimit(d.yMotion, d.linearLimit) ||
                      IsSoftLimit(d.zMotion, d.linearLimit) || IsSoftLimit(d.twistMotion, d.twistLimitLow) ||
                      IsSoftLimit(d.twistMotion, d.twistLimitHigh) || IsSoftLimit(d.swing1Motion, d.swing1Limit) ||
                      IsSoftLimit(d.swing2Motion, d.swing2Limit);
    if (!soft)
        return;
    btGeneric6DofSpring2Constraint& c = *static_cast<btGeneric6DofSpring2Constraint*>(m_Constraint);
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    // Refreshes the cached frames, offsets and angles from the current poses; the getters below
    // would otherwise return stale values.
    c.calculateTransforms();
    const btTransform& frameA = c.getCalculatedTransformA();
    const btVector3 point = c.getCalculatedTransformB().getOrigin();
    const int linearMotions[3] = {d.xMotion, d.yMotion, d.zMotion};
    const float linear = d.linearLimit.value;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!IsSoftLimit(linearMotions[axis], d.linearLimit))
            continue;
        const btVector3 direction = frameA.getBasis().getColumn(axis);
        // Speed of the second anchor relative to the first along the first frame's axis, the same
        // sign convention as getRelativePivotPosition.
        const float rate = (PointVelocity(b, point) - PointVelocity(a, frameA.getOrigin())).dot(direction);
        const float force =
            SoftLimitForce(c.getRelativePivotPosition(axis), rate, -linear, linear, d.linearLimit, d.linearLimit);
        // Push wakes both bodies, so skipping a zero force lets a joint at rest inside its limits
        // fall asleep.
        if (force != 0)
            Push(a, b, direction * force, point);
    }
    // Holds references into the description, so it must not outlive this call.
    struct Angular
    {
        int motion;
        float low, high;
        const SoftLimit& lowLimit;
        const SoftLimit& highLimit;
    };
    // In the order of Bullet's angles 0 to 2. The twist has a separate limit for each end, while a
    // swing uses one limit mirrored about zero.
    const Angular angular[3] = {
        {d.twistMotion, d.twistLimitLow.value, d.twistLimitHigh.value, d.twistLimitLow, d.twistLimitHigh},
        {d.swing1Motion, -d.swing1Limit.value, d.swing1Limit.value, d.swing1Limit, d.swing1Limit},
        {d.swing2Motion, -d.swing2Limit.value, d.swing2Limit.value, d.swing2Limit, d.swing2Limit},
    };
    for (int axis = 0; axis < 3; ++axis)
    {
        const Angular& m = angular[axis];
        if (!IsSoftLimit(m.motion, m.lowLimit) && !IsSoftLimit(m.motion, m.highLimit))
            continue;
        // Bullet's angles turn the first body against the second.
        const btVector3 direction = c.getAxis(axis);
        const float rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(direction);
        const float torque = SoftLimitForce(c.getAngle(axis), rate, m.low, m.high, m.lowLimit, m.highLimit);
        // The bodies are swapped because angle and rate are measured as the first against the
        // second, so the restoring torque belongs on the first.
        if (torque != 0)
            Twist(b, a, direction * torque);
    }
}

// A spring on a locked or free motion has no effect. This must agree with the condition in
// SetMotionLimit, or a motion would get both a hard stop and a spring, or neither.
bool Joint::IsSoftLimit(int motion, const SoftLimit& limit)
{
    return motion == kMotionLimited && limit.spring > 0;
}

// Corrects poses directly where the solver left too much error. A constraint Bullet has disabled
// is skipped, so a joint that just broke is not pulled together again.
void Joint::Project()
{
    if (m_State != kJointSimulating || GetType() != kJointD6 || !m_Constraint || !m_Constraint->isEnabled())
        return;
    const D6JointDescription& d = static_cast<const D6JointDescription&>(*m_Description);
    if (d.projectionMode != kProjectionPositionAndRotation && d.projectionMode != kProjectionPositionOnly)
        return;
    btGeneric6DofSpring2Constraint& c = *static_cast<btGeneric6DofSpring2Constraint*>(m_Constraint);
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    // The lighter body moves; two bodies that cannot move stay.
    if (a.getInvMass() == 0 && b.getInvMass() == 0)
        return;
    // Masses 1 and 4 have inverses 1 and 0.25, so the first body moves. A tie moves the second,
    // and an immovable body, with inverse 0, is not chosen.
    const bool moveB = b.getInvMass() >= a.getInvMass();
    btRigidBody& moved = moveB ? b : a;
    const btRigidBody& other = moveB ? a : b;
    bool changed = false;
    c.calculateTransforms();
    // With any angular motion free or limited, turning the frames together would undo movement the
    // joint permits.
    const bool rotationLocked =
        d.twistMotion == kMotionLocked && d.swing1Motion == kMotionLocked && d.swing2Motion == kMotionLocked;
    if (d.projectionMode == kProjectionPositionAndRotation && rotationLocked)
    {
        // The turn that takes the moved body's frame onto the other's, about the moved body's anchor.
        const btTransform& from = moveB ? c.getCalculatedTransformB() : c.getCalculatedTransformA();
        const btTransform& to = moveB ? c.getCalculatedTransformA() : c.getCalculatedTransformB();
        const btQuaternion turn = (to.getRotation() * from.getRotation().inverse()).normalized();
        float angle = turn.getAngle();
        // The angle may come out above pi for the long way round: 6.0 becomes about 0.28. The turn
        // itself needs no change, as both describe the same rotation.
        if (angle > SIMD_PI)
            angle = SIMD_2_PI - angle;
        if (angle > d.projectionAngle)
        {
            btTransform pose = moved.getWorldTransform();
            const btVector3 pivot = from.getOrigin();
            // Turning about the anchor leaves the anchor in place, so this step adds no
            // separation.
            pose.setOrigin(pivot + quatRotate(turn, pose.getOrigin() - pivot));
            pose.setRotation((turn * pose.getRotation()).normalized());
            moved.setWorldTransform(pose);
            // Matching the other body's spin keeps the corrected error from growing straight back.
            moved.setAngularVelocity(other.getAngularVelocity());
            changed = true;
            // The linear part below reads the cached frames, which the new pose has made outdated.
            c.calculateTransforms();
        }
    }
    // The separation along the locked linear motions, in the first body's joint frame.
    const int linearMotions[3] = {d.xMotion, d.yMotion, d.zMotion};
    const btTransform& frameA = c.getCalculatedTransformA();
    // The transpose of a rotation is its inverse, so this expresses the offset in the first
    // frame's axes, where free and limited ones can be zeroed.
    btVector3 local = frameA.getBasis().transpose() * (c.getCalculatedTransformB().getOrigin() - frameA.getOrigin());
    for (int axis = 0; axis < 3; ++axis)
        if (linearMotions[axis] != kMotionLocked)
            local[axis] = 0;
    // Within the tolerance the solver is left to work alone; beyond it the whole error is removed
    // at once.
    if (local.length() > d.projectionDistance)
    {
        const btVector3 error = frameA.getBasis() * local;
        btTransform pose = moved.getWorldTransform();
        // The error points from the first anchor to the second, so the second body moves against
        // it and the first along it.
        pose.setOrigin(pose.getOrigin() + (moveB ? -error : error));
        moved.setWorldTransform(pose);
        // The moved body keeps no speed away from the joint along the error.
        const btVector3 n = error.normalized();
        const btVector3 v = moved.getLinearVelocity();
        // Only the relative part along the error goes: with 3 along n against the other's 1, the
        // moved body keeps 1. Sideways speed is unchanged.
        moved.setLinearVelocity(v - n * (v - other.getLinearVelocity()).dot(n));
        changed = true;
    }
    if (changed)
    {
        // Bullet interpolates motion states from this second transform; left alone, it would still
        // hold the pose from before the correction.
        moved.setInterpolationWorldTransform(moved.getWorldTransform());
        moved.activate();
    }
}
} // namespace PhysicsKit
