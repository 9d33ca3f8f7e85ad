/*
 * Turns a joint description into a Bullet constraint, or into forces applied by hand, and keeps
 * the two in step while the scene runs. The free helpers convert actor-local anchors and axes into
 * Bullet body frames and build the hinge or six-degree constraint; Rebuild picks among them from
 * the joint's own copy of the description. PreStep belongs before a sub-step: it refreshes break
 * thresholds, motors, limits and springs from that copy, so several setters only store a value.
 * CheckBroken then reports a break and MarkBroken or DetachActor drops the constraint. The state
 * field gates this: outside the simulating state, PreStep and CheckBroken do nothing.
 */
#include "Platform/PhysicsKit/KitJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Copies through the concrete type, since copying the base alone would slice off the fields of the
// kind. The type field must match the real class: whatever is neither revolute nor six-degree is
// cast to a distance description.
std::unique_ptr<JointDescription> CopyDescription(const JointDescription& description)
{
    switch (description.type)
    {
    case kJointRevolute:
        return std::unique_ptr<JointDescription>(
            new RevoluteJointDescription(static_cast<const RevoluteJointDescription&>(description)));
    case kJointD6:
        return std::unique_ptr<JointDescription>(
            new D6JointDescription(static_cast<const D6JointDescription&>(description)));
    default:
        return std::unique_ptr<JointDescription>(
            new DistanceJointDescription(static_cast<const DistanceJointDescription&>(description)));
    }
}

// Bullet's two-body constraints need a body on both sides, so the world's fixed body stands in for
// a null actor.
btRigidBody& BodyOf(Actor* actor, Scene& scene)
{
    return actor ? *actor->GetBody() : scene.GetWorld().fixedBody;
}

// Bullet's body frame is the actor's centre of mass; a null actor's frame is the world.
btVector3 ToBodyFrame(Actor* actor, const Vector3f& point)
{
    // With the mass centre at (0.25, 0, 0) and no rotation, an actor-space anchor of (1, 0, 0)
    // becomes (0.75, 0, 0).
    btVector3 p = ToBullet(point);
    return actor ? ToBullet(actor->GetCMassLocalPose()).inverse() * p : p;
}

// A direction has no position, so only the rotation of the mass frame is undone; using the full
// pose would shift it by the centre of mass.
btVector3 DirectionToBodyFrame(Actor* actor, const Vector3f& direction)
{
    btVector3 d = ToBullet(direction);
    return actor ? quatRotate(ToBullet(actor->GetCMassLocalPose().rotation).inverse(), d) : d;
}

// Columns: first, second, first x second; the two are made orthonormal first.
btTransform FrameOf(Actor* actor, const Vector3f& anchor, const btVector3& first, const btVector3& second)
{
    // A zero first axis would normalize to NaN, so the x axis replaces it.
    btVector3 x = first.fuzzyZero() ? btVector3(1, 0, 0) : first.normalized();
    // Removes the part of second that lies along x, leaving it perpendicular.
    btVector3 y = second - x * x.dot(second);
    // Nothing is left when second is zero or parallel to first; any perpendicular will then do,
    // and btPlaneSpace1 supplies one.
    if (y.fuzzyZero())
    {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its elements row by row, so the three axes are interleaved to end up
    // as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBodyFrame(actor, anchor));
}

btTransform HingeFrame(const JointDescription& d, int i)
{
    // The hinge turns about the frame's z.
    const btVector3 axis = DirectionToBodyFrame(d.actors[i], d.localAxis[i]);
    const btVector3 normal = DirectionToBodyFrame(d.actors[i], d.localNormal[i]);
    // FrameOf derives z as first x second, and normal x (axis x normal) gives back the axis when
    // the two are perpendicular. With axis (0, 0, 1) and normal (1, 0, 0), second is (0, 1, 0) and
    // z is (0, 0, 1).
    btTransform frame = FrameOf(d.actors[i], d.localAnchor[i], normal, axis.cross(normal));
    return frame;
}

// Unlike the hinge, the joint axis becomes the frame's x here, which makes Bullet's angular axis 3
// the twist and 4 and 5 the swings.
btTransform D6Frame(const JointDescription& d, int i)
{
    return FrameOf(d.actors[i], d.localAnchor[i], DirectionToBodyFrame(d.actors[i], d.localAxis[i]),
                   DirectionToBodyFrame(d.actors[i], d.localNormal[i]));
}

// A soft limit (one with a spring) is the kit's own spring (KitJointD6.cpp); Bullet leaves that motion free.
void SetMotionLimit(btGeneric6DofSpring2Constraint& c, int axis, int motion, float low, float high, bool soft)
{
    // Bullet reads the pair itself as the mode: equal bounds lock the axis, a low bound above the
    // high one frees it. Hence 0, 0 for locked and 1, -1 for free.
    if (motion == kMotionLocked)
        c.setLimit(axis, 0, 0);
    else if (motion == kMotionLimited && !soft)
        c.setLimit(axis, low, high);
    else
        c.setLimit(axis, 1, -1);
}

float Clamp01(float value)
{
    return std::min(1.0f, std::max(0.0f, value));
}

// Solver passes requested for a sub-step in which the hinge bounces off a stop; see
// PreStepRevolute.
const int kBounceSolverIterations = 60;

// Error reduction of a hard stop, per sub-step.
const float kHardStopErp = 0.8f;

// Bullet's hinge has one stiffness for both stops: that of the stop the hinge is nearer. Bounces
// are the kit's own (Joint::PreStepRevolute).
void SetHingeLimit(btHingeConstraint& hinge, const RevoluteJointDescription& d, float angle)
{
    // Without the flag, a low bound above the high one tells Bullet that the hinge has no stops.
    if (!(d.flags & kRevoluteLimitEnabled))
    {
        hinge.setLimit(1, -1);
        return;
    }
    // With stops at -0.5 and 1.0 and an angle of 0.2, the distances are 0.7 and 0.8, so the low
    // stop's hardness counts. A tie also goes to the low stop.
    const bool nearLow = std::fabs(angle - d.limitLow.value) <= std::fabs(angle - d.limitHigh.value);
    const JointLimit& stop = nearLow ? d.limitLow : d.limitHigh;
    // A hardness outside the range above 0 up to 1 counts as fully hard.
    const float hardness = stop.hardness > 0 && stop.hardness <= 1 ? stop.hardness : 1.0f;
    // The last argument is Bullet's own restitution, held at 0 so that a bounce is not applied
    // twice.
    hinge.setLimit(d.limitLow.value, d.limitHigh.value, 0.9f, 1.0f, 0.0f);
    // A hardness of 0.5 gives 0.8 * 0.5 = 0.4, so less of the overshoot is corrected per sub-step
    // and the stop feels softer.
    hinge.setParam(BT_CONSTRAINT_STOP_ERP, kHardStopErp * hardness);
}

// A position drive maps to the axis spring and a velocity drive to the axis motor. The two flags
// are independent, so one axis may run both, and a missing flag switches its half off explicitly.
// The force limit goes to the motor alone.
void SetDrive(btGeneric6DofSpring2Constraint& c, int axis, const D6Drive& drive, float position, float velocity)
{
    const bool positionDrive = (drive.driveType & kDrivePosition) != 0;
    c.enableSpring(axis, positionDrive);
    if (positionDrive)
    {
        c.setStiffness(axis, drive.spring);
        c.setDamping(axis, drive.damping);
        c.setEquilibriumPoint(axis, position);
    }
    const bool velocityDrive = (drive.driveType & kDriveVelocity) != 0;
    c.enableMotor(axis, velocityDrive);
    if (velocityDrive)
    {
        c.setTargetVelocity(axis, velocity);
        c.setMaxMotorForce(axis, drive.forceLimit);
    }
}

// The caller takes ownership of the returned constraint; Rebuild stores it and RemoveConstraint
// deletes it.
btTypedConstraint* BuildRevolute(const RevoluteJointDescription& d, Scene& scene)
{
    btHingeConstraint* hinge = new btHingeConstraint(BodyOf(d.actors[0], scene), BodyOf(d.actors[1], scene),
                                                     HingeFrame(d, 0), HingeFrame(d, 1));
    // The hinge can already report its angle from the bodies' poses, so the nearer stop is right
    // before the first sub-step.
    SetHingeLimit(*hinge, d, hinge->getHingeAngle());
    return hinge;
}

btTypedConstraint* BuildD6(const D6JointDescription& d, Scene& scene)
{
    btGeneric6DofSpring2Constraint* c = new btGeneric6DofSpring2Constraint(
        BodyOf(d.actors[0], scene), BodyOf(d.actors[1], scene), D6Frame(d, 0), D6Frame(d, 1));
    // One value bounds all three linear axes symmetrically: 0.5 allows -0.5 to 0.5 on each limited
    // axis.
    const float linear = d.linearLimit.value;
    const bool softLinear = d.linearLimit.spring > 0;
    SetMotionLimit(*c, 0, d.xMotion, -linear, linear, softLinear);
    SetMotionLimit(*c, 1, d.yMotion, -linear, linear, softLinear);
    SetMotionLimit(*c, 2, d.zMotion, -linear, linear, softLinear);
    // A twist with one soft end keeps Bullet's stop at its other end only.
    const bool softLow = d.twistLimitLow.spring > 0;
    const bool softHigh = d.twistLimitHigh.spring > 0;
    // With a soft low end at -0.3 and a hard high end at 0.4, Bullet gets -pi to 0.4, and
    // PreStepSoftLimits handles the low end. Only two soft ends free the axis altogether.
    SetMotionLimit(*c, 3, d.twistMotion, softLow ? -SIMD_PI : d.twistLimitLow.value,
                   softHigh ? SIMD_PI : d.twistLimitHigh.value, softLow && softHigh);
    SetMotionLimit(*c, 4, d.swing1Motion, -d.swing1Limit.value, d.swing1Limit.value, d.swing1Limit.spring > 0);
    SetMotionLimit(*c, 5, d.swing2Motion, -d.swing2Limit.value, d.swing2Limit.value, d.swing2Limit.spring > 0);
    for (int axis = 0; axis < 3; ++axis)
        c->setBounce(axis, d.linearLimit.restitution);
    // Bullet holds one bounce value per axis, so the twist takes that of its low limit.
    c->setBounce(3, d.twistLimitLow.restitution);
    c->setBounce(4, d.swing1Limit.restitution);
    c->setBounce(5, d.swing2Limit.restitution);
    const D6Drive* linearDrives[3] = {&d.xDrive, &d.yDrive, &d.zDrive};
    const float position[3] = {d.drivePosition.x, d.drivePosition.y, d.drivePosition.z};
    const float velocity[3] = {d.driveLinearVelocity.x, d.driveLinearVelocity.y, d.driveLinearVelocity.z};
    for (int axis = 0; axis < 3; ++axis)
        SetDrive(*c, axis, *linearDrives[axis], position[axis], velocity[axis]);
    // The slerp drive stands in for all three angular drives.
    const bool slerp = (d.flags & kD6SlerpDrive) != 0;
    // Without the slerp flag both swing axes share the one swing drive.
    const D6Drive* angularDrives[3] = {slerp ? &d.slerpDrive : &d.twistDrive, slerp ? &d.slerpDrive : &d.swingDrive,
                                       slerp ? &d.slerpDrive : &d.swingDrive};
    btVector3 euler;
    // getEulerZYX returns the turns about z, y and x in that order; the reversed arguments store
    // them by axis, so euler[0] is the turn about x. A quarter turn about x gives (pi/2, 0, 0).
    btMatrix3x3(ToBullet(d.driveOrientation)).getEulerZYX(euler[2], euler[1], euler[0]);
    const float angular[3] = {d.driveAngularVelocity.x, d.driveAngularVelocity.y, d.driveAngularVelocity.z};
    // Bullet numbers the angular axes 3 to 5, after the linear ones.
    for (int axis = 0; axis < 3; ++axis)
        SetDrive(*c, 3 + axis, *angularDrives[axis], euler[axis], angular[axis]);
    return c;
}

// Anchors are given in the actor's frame, so the actor's pose is used here and not the body's
// mass-centre transform. A null actor's anchor is already in world space.
btVector3 WorldAnchor(Actor* actor, const Vector3f& anchor)
{
    return actor ? ToBullet(Pose{actor->GetGlobalPosition(), actor->GetGlobalOrientation()}) * ToBullet(anchor)
                 : ToBullet(anchor);
}
} // namespace

// The joint works from its own copy, so setters do not touch the caller's description. The
// feedback block is allocated once and attached again to each constraint that Rebuild creates.
Joint::Joint(Scene& scene, const JointDescription& description)
    : m_Scene(scene), m_Description(CopyDescription(description)), m_Feedback(new btJointFeedback())
{
    Rebuild();
}

Joint::~Joint()
{
    RemoveConstraint();
}

// The world keeps a raw pointer to the constraint, so it must be taken out before the delete.
// Clearing the member makes a second call harmless, as when the destructor runs after MarkBroken.
void Joint::RemoveConstraint()
{
    if (!m_Constraint)
        return;
    m_Scene.GetWorld().world.removeConstraint(m_Constraint);
    delete m_Constraint;
    m_Constraint = nullptr;
}

// Discards the old constraint and builds a new one from the stored description. The break records
// are cleared too, so a reloaded joint does not report an earlier break.
void Joint::Rebuild()
{
    RemoveConstraint();
    m_DistanceOverloaded = false;
    m_BreakSeen = false;
    const JointDescription& d = *m_Description;
    // A joint needs two different ends, of which at most one may be the world. Otherwise it stays
    // unbound and applies nothing.
    if ((!d.actors[0] && !d.actors[1]) || d.actors[0] == d.actors[1])
    {
        m_State = kJointUnbound;
        return;
    }
    // A distance joint is simulating with no constraint at all, so other methods must test
    // m_Constraint separately from the state.
    m_State = kJointSimulating;
    if (d.type == kJointRevolute)
        m_Constraint = BuildRevolute(static_cast<const RevoluteJointDescription&>(d), m_Scene);
    else if (d.type == kJointD6)
        m_Constraint = BuildD6(static_cast<const D6JointDescription&>(d), m_Scene);
    if (m_Constraint)
    {
        m_Constraint->setUserConstraintPtr(this);
        m_Constraint->setJointFeedback(m_Feedback.get());
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // inverted flag.
        m_Scene.GetWorld().world.addConstraint(m_Constraint, (d.jointFlags & kJointCollisionEnabled) == 0);
    }
    // A sleeping body would not react to the new settings until something else woke it.
    for (Actor* actor : d.actors)
        if (actor && actor->GetBody())
            actor->GetBody()->activate(true);
}

void Joint::LoadFromDescription(const JointDescription& description)
{
    // The casts throughout the class trust the stored type, so it must stay the same for the
    // joint's lifetime. A refused call leaves the joint as it was.
    if (description.type != m_Description->type)
    {
        m_Scene.GetSdk().ReportError(kErrorInvalidParameter, "Joint::LoadFromDescription: a joint keeps its kind",
                                     __FILE__, __LINE__);
        return;
    }
    m_Description = CopyDescription(description);
    Rebuild();
}

bool Joint::SaveToDescription(JointDescription& description) const
{
    if (description.type != m_Description->type)
        return false;
    // Assigning through the concrete type carries over the fields of the kind as well as the base;
    // a base assignment would drop them.
    switch (description.type)
    {
    case kJointRevolute:
        static_cast<RevoluteJointDescription&>(description) =
            static_cast<const RevoluteJointDescription&>(*m_Description);
        break;
    case kJointD6:
        static_cast<D6JointDescription&>(description) = static_cast<const D6JointDescription&>(*m_Description);
        break;
    default:
        static_cast<DistanceJointDescription&>(description) =
            static_cast<const DistanceJointDescription&>(*m_Description);
    }
    return true;
}

// Storing is enough: PreStep reads both limits again and derives a new threshold, so the
// constraint need not be rebuilt.
void Joint::SetBreakable(float maxForce, float maxTorque)
{
    m_Description->maxForce = maxForce;
    m_Description->maxTorque = maxTorque;
}

// Takes effect in the next PreStepRevolute, which hands the stored motor to the hinge.
void Joint::SetMotor(const JointMotor& motor)
{
    if (GetType() != kJointRevolute)
        return;
    static_cast<RevoluteJointDescription&>(*m_Description).motor = motor;
}

void Joint::SetLimits(const JointLimit& low, const JointLimit& high)
{
    if (GetType() != kJointRevolute)
        return;
    RevoluteJointDescription& d = static_cast<RevoluteJointDescription&>(*m_Description);
    d.limitLow = low;
    d.limitHigh = high;
    // Applied at once when a hinge exists; an unbound or broken joint keeps the values in its
    // description only.
    if (m_Constraint)
        SetHingeLimit(*static_cast<btHingeConstraint*>(m_Constraint), d, GetAngle());
}

void Joint::SetSpring(const SpringDescription& spring)
{
    if (GetType() == kJointRevolute)
        static_cast<RevoluteJointDescription&>(*m_Description).spring = spring;
}

uint32_t Joint::GetRevoluteFlags() const
{
    return GetType() == kJointRevolute ? static_cast<const RevoluteJointDescription&>(*m_Description).flags : 0;
}

void Joint::SetRevoluteFlags(uint32_t flags)
{
    if (GetType() != kJointRevolute)
        return;
    RevoluteJointDescription& d = static_cast<RevoluteJointDescription&>(*m_Description);
    d.flags = flags;
    if (m_Constraint)
        SetHingeLimit(*static_cast<btHingeConstraint*>(m_Constraint), d, GetAngle());
}

// Zero also stands for a hinge that is unbound or broken, so check the state where that matters.
float Joint::GetAngle() const
{
    if (GetType() != kJointRevolute || !m_Constraint)
        return 0;
    return static_cast<btHingeConstraint*>(m_Constraint)->getHingeAngle();
}

float Joint::GetVelocity() const
{
    if (GetType() != kJointRevolute || !m_Constraint)
        return 0;
    // The angle is the first body's turn against the second, as the motor drives it.
    const btHingeConstraint* hinge = static_cast<const btHingeConstraint*>(m_Constraint);
    // The hinge axis is z of the first body's joint frame, turned into world space. If the bodies
    // spin about it at 3 and 1 rad/s, the result is 2.
    const btVector3 axis =
        hinge->getRigidBodyA().getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    return (hinge->getRigidBodyA().getAngularVelocity() - hinge->getRigidBodyB().getAngularVelocity()).dot(axis);
}

// Drive targets are read while the constraint is being built, so a live joint is rebuilt, which
// also wakes its bodies. In other states the value is only stored. The three setters below work
// the same way.
void Joint::SetDrivePosition(const Vector3f& position)
{
    if (GetType() != kJointD6)
        return;
    static_cast<D6JointDescription&>(*m_Description).drivePosition = position;
    if (m_State == kJointSimulating)
        Rebuild();
}

void Joint::SetDriveOrientation(const Quaternionf& orientation)
{
    if (GetType() != kJointD6)
        return;
    static_cast<D6JointDescription&>(*m_Description).driveOrientation = orientation;
    if (m_State == kJointSimulating)
        Rebuild();
}

void Joint::SetDriveLinearVelocity(const Vector3f& velocity)
{
    if (GetType() != kJointD6)
        return;
    static_cast<D6JointDescription&>(*m_Description).driveLinearVelocity = velocity;
    if (m_State == kJointSimulating)
        Rebuild();
}

void Joint::SetDriveAngularVelocity(const Vector3f& velocity)
{
    if (GetType() != kJointD6)
        return;
    static_cast<D6JointDescription&>(*m_Description).driveAngularVelocity = velocity;
    if (m_State == kJointSimulating)
        Rebuild();
}

void Joint::PreStep(float dt)
{
    if (m_State != kJointSimulating)
        return;
    // Bullet clears the applied impulse at every sub-step: keep the one that broke the joint.
    if (m_Constraint && !m_Constraint->isEnabled())
    {
        // Only the first sub-step after the break may record the force; a later one would read
        // feedback that has been cleared.
        if (!m_BreakSeen)
            m_BrokenForce = BreakingForce();
        m_BreakSeen = true;
        return;
    }
    const JointDescription& d = *m_Description;
    // Bullet has a single impulse threshold per constraint, so the smaller limit decides. Limits
    // of 500 and 200 with dt 0.01 give 200 * 0.01 = 2. The joint is unbreakable only when both
    // limits reach kMaxForce.
    const float limit = std::min(d.maxForce, d.maxTorque);
    if (m_Constraint)
        m_Constraint->setBreakingImpulseThreshold(limit >= kMaxForce ? SIMD_INFINITY : limit * dt);
    if (d.type == kJointRevolute)
    {
        PreStepRevolute(static_cast<const RevoluteJointDescription&>(d), dt);
        return;
    }
    if (d.type == kJointD6)
    {
        PreStepSoftLimits(static_cast<const D6JointDescription&>(d));
        return;
    }
    if (d.type != kJointDistance)
        return;
    // The distance band: a damped spring outside it, or a stop of the separating speed without one.
    const DistanceJointDescription& s = static_cast<const DistanceJointDescription&>(d);
    btRigidBody& a = BodyOf(d.actors[0], m_Scene);
    btRigidBody& b = BodyOf(d.actors[1], m_Scene);
    const btVector3 pa = WorldAnchor(d.actors[0], d.localAnchor[0]);
    const btVector3 pb = WorldAnchor(d.actors[1], d.localAnchor[1]);
    btVector3 delta = pb - pa;
    const float distance = delta.length();
    // Anchors this close together give no usable direction to push along, and the division below
    // would blow up.
    if (distance < 1e-6f)
        return;
    const btVector3 n = delta / distance;
    // Signed distance outside the band: 2.5 against a maximum of 2 gives 0.5, and 0.7 against a
    // minimum of 1 gives -0.3. Zero means inside, where the joint applies no force.
    float excess = 0;
    if ((s.flags & kDistanceMaxEnforced) && distance > s.maxDistance)
        excess = distance - s.maxDistance;
    else if ((s.flags & kDistanceMinEnforced) && distance < s.minDistance)
        excess = distance - s.minDistance;
    m_DistanceForce = 0;
    if (excess == 0)
        return;
    // Bullet expects force and velocity offsets from the centre of mass, in world axes.
    const btVector3 relA = pa - a.getCenterOfMassPosition();
    const btVector3 relB = pb - b.getCenterOfMassPosition();
    // Positive while the anchors move apart.
    const float speed = (b.getVelocityInLocalPoint(relB) - a.getVelocityInLocalPoint(relA)).dot(n);
    float force = 0;
    // A positive force pulls the anchors together. Spring 100, excess 0.5, damper 10 and speed 1
    // give 50 + 10 = 60.
    if (s.flags & kDistanceSpringEnabled)
        force = s.spring.spring * excess + s.spring.damper * speed;
    else
    {
        // Finds the force that, over one sub-step, cancels the speed and closes a fifth of the
        // excess. With speed 1, excess 0.05, dt 0.01 and inverse mass 2: (1 + 1) / 2 / 0.01 = 100.
        // The sum is zero when neither body can move.
        const float inverseMass = a.computeImpulseDenominator(pa, n) + b.computeImpulseDenominator(pb, n);
        if (inverseMass > 0 && dt > 0)
            force = (speed + 0.2f * excess / dt) / inverseMass / dt;
    }
    m_DistanceForce = std::fabs(force);
    // The flag stays set until Rebuild, so an overload in an early sub-step is still known when
    // CheckBroken runs.
    if (m_DistanceForce > d.maxForce)
        m_DistanceOverloaded = true;
    a.applyForce(n * force, relA);
    b.applyForce(-n * force, relB);
    a.activate();
    b.activate();
}

// The order matters: limits first, then the user's motor, then a bounce that may override it, and
// only then are the motor values handed to Bullet. PreStep calls this for a simulating joint, so
// the hinge exists.
void Joint::PreStepRevolute(const RevoluteJointDescription& r, float dt)
{
    btHingeConstraint* hinge = static_cast<btHingeConstraint*>(m_Constraint);
    const float angle = GetAngle();
    const float velocity = GetVelocity();
    // The nearer stop can change as the hinge turns, so the stiffness is chosen again each time.
    SetHingeLimit(*hinge, r, angle);
    bool motor = (r.flags & kRevoluteMotorEnabled) != 0;
    float target = r.motor.velTarget;
    // Bullet's motor is bounded by impulse, not torque: 50 over a dt of 0.02 allows 1.
    float impulse = r.motor.maxForce * dt;
    bool bounce = false;
    // A free-spinning motor lets go while the hinge turns at or past its target speed.
    if (motor && r.motor.freeSpin)
        motor = target >= 0 ? velocity < target : velocity > target;
    // A stop reached within this sub-step sends the hinge back at its restitution's share of the
    // speed: Bullet's own bounce on the stop row loses most of it to the anchor's rows.
    if (r.flags & kRevoluteLimitEnabled)
    {
        // At angle 0.95, velocity 10 and dt 0.01 the hinge would reach 1.05, past a stop at 1.0.
        // The velocity must point at the stop, so a hinge already leaving it does not bounce
        // again.
        const float next = angle + velocity * dt;
        const JointLimit* hit = nullptr;
        if (velocity > 0 && next >= r.limitHigh.value)
            hit = &r.limitHigh;
        else if (velocity < 0 && next <= r.limitLow.value)
            hit = &r.limitLow;
        bounce = hit && hit->restitution > 0;
        if (bounce)
        {
            // The bounce borrows the motor for this sub-step, even if the user's motor is off.
            // Restitution 0.5 at velocity 10 gives a target of -5, and the unlimited impulse lets
            // it be reached at once.
            motor = true;
            target = -Clamp01(hit->restitution) * velocity;
            impulse = SIMD_INFINITY;
        }
    }
    // Called even with the motor off, because the hinge would otherwise keep the setting of the
    // previous sub-step.
    hinge->enableAngularMotor(motor, target, impulse);
    // The stop row and the anchor's rows settle a bounce only with more solver passes.
    hinge->setOverrideNumSolverIterations(bounce ? kBounceSolverIterations : -1);
    // Spring 20, damper 2, target 0, angle 0.5 and velocity 1 give a torque of -10 - 2 = -12,
    // turning the first body back.
    if (r.flags & kRevoluteSpringEnabled)
    {
        // A torque towards the target angle about the hinge axis, equal and opposite on the bodies.
        const float torque = -r.spring.spring * (angle - r.spring.targetValue) - r.spring.damper * velocity;
        const btVector3 axis =
            hinge->getRigidBodyA().getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
        hinge->getRigidBodyA().applyTorque(axis * torque);
        hinge->getRigidBodyB().applyTorque(-axis * torque);
        hinge->getRigidBodyA().activate();
        hinge->getRigidBodyB().activate();
    }
}

// The larger of the force and the torque the joint carried in its last solved sub-step; never below
// the limit the solver found crossed.
float Joint::BreakingForce() const
{
    const btJointFeedback& f = *m_Feedback;
    const float carried = std::max(f.m_appliedForceBodyA.length(), f.m_appliedTorqueBodyA.length());
    // If 80 was carried and the limits are 100 and 120, the answer is 100.
    return std::max(carried, std::min(m_Description->maxForce, m_Description->maxTorque));
}

// Only reports; the state changes when MarkBroken is called.
bool Joint::CheckBroken(float& breakingForce)
{
    if (m_State != kJointSimulating)
        return false;
    // Bullet disables a constraint whose impulse crossed the threshold.
    if (m_Constraint && !m_Constraint->isEnabled())
    {
        // If the break came in the last sub-step, no PreStep has recorded it yet and the feedback
        // is still current.
        breakingForce = m_BreakSeen ? m_BrokenForce : BreakingForce();
        return true;
    }
    if (m_DistanceOverloaded)
    {
        breakingForce = m_DistanceForce;
        return true;
    }
    return false;
}

// The description survives, so actors and user data can still be read from a broken joint.
void Joint::MarkBroken()
{
    RemoveConstraint();
    m_State = kJointBroken;
}

bool Joint::UsesActor(const Actor& actor) const
{
    return m_Description->actors[0] == &actor || m_Description->actors[1] == &actor;
}

// The constraint refers to the actor's body and so must go first. The joint ends unbound even if
// no entry matched, so ask UsesActor beforehand.
void Joint::DetachActor(const Actor& actor)
{
    RemoveConstraint();
    for (Actor*& entry : m_Description->actors)
        if (entry == &actor)
            entry = nullptr;
    m_State = kJointUnbound;
}
} // namespace PhysicsKit
