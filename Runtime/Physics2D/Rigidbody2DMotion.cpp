// Rigidbody2D's motion: pose, velocities, forces, point conversions, kinematic moves and root motion.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Also bounds the degrees in SetRotation; the next constant is the same limit in radians, 1000000
// * pi / 180 = 17453.293, so the two have to change together.
const float kMaxPosition2D = 1000000.0f;
const float kMaxRotationRadians2D = 17453.293f;

b2Vec2 ToB2(const Vector2f& v)
{
    return b2Vec2(v.x, v.y);
}

Vector2f FromB2(const b2Vec2& v)
{
    return Vector2f(v.x, v.y);
}

// The time a move has to cover its distance in; without a time manager a step of 0.02 s is
// assumed.
float MotionFixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

// The zero fallback makes InverseStep return 0, so AnimatorMove then sees no animated velocity.
float MotionFrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetDeltaTime() : 0.0f;
}

// 1/dt, or 0 for a step that has no length (a move then stands still instead of flying off).
float InverseStep(float dt)
{
    return dt > 0.0f ? 1.0f / dt : 0.0f;
}
} // namespace

Vector2f Rigidbody2D::GetPosition() const
{
    if (m_Body)
        return FromB2(m_Body->GetPosition());
    Transform* transform = GetTransform();
    if (!transform)
        return Vector2f();
    const Vector3f position = transform->GetPosition();
    return Vector2f(position.x, position.y);
}

// A teleport that also ends any pending MovePosition. Box2D does not accept SetTransform during a
// world step, so contact callbacks must not call this.
void Rigidbody2D::SetPosition(const Vector2f& position)
{
    if (!m_Body)
        return;
    const b2Vec2 clamped(Clamp2D(position.x, -kMaxPosition2D, kMaxPosition2D),
                         Clamp2D(position.y, -kMaxPosition2D, kMaxPosition2D));
    m_Body->SetTransform(clamped, m_Body->GetAngle());
    WakeBody();
    // Gives back the velocity, gravity scale and damping a pending move had replaced; otherwise
    // the body would leave its new place at the move's speed.
    FinishMovePosition();
    // Holds until StorePreviousPose runs again: blending between the poses on either side of a
    // jump would show the body sweeping across the gap.
    m_MotionState.interpolationValid = false;
}

// Box2D does not wrap a body's angle, so whole turns count: a body set to 370 degrees reads back
// 370, not 10.
float Rigidbody2D::GetRotation() const
{
    if (m_Body)
        return m_Body->GetAngle() * kRad2Deg2D;
    Transform* transform = GetTransform();
    return transform ? ZAngleOf(transform->GetRotation()) * kRad2Deg2D : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees)
{
    if (!m_Body)
        return;
    float angle = degrees * kDeg2Rad2D;
    // The limit is tested in degrees but applied in radians: 2000000 degrees ends as 17453.293
    // radians.
    if (degrees < -kMaxPosition2D)
        angle = -kMaxRotationRadians2D;
    else if (degrees > kMaxPosition2D)
        angle = kMaxRotationRadians2D;
    m_Body->SetTransform(m_Body->GetPosition(), angle);
    WakeBody();
    FinishMoveRotation();
    m_MotionState.interpolationValid = false;
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (!m_Body)
        return Vector2f();
    // During a move the body carries the speed that takes it to the target; callers get the
    // velocity it will have again afterwards.
    if (m_MotionState.movePending)
        return m_MotionState.savedVelocity;
    return FromB2(m_Body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (!m_Body)
        return;
    if (m_MotionState.movePending)
    {
        // FinishMovePosition applies this later; writing it to the body now would make the move
        // miss its target.
        m_MotionState.savedVelocity = velocity;
        return;
    }
    if (m_Body->GetType() == b2_staticBody)
        return;
    // A zero velocity leaves a sleeping body asleep.
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.0f)
        WakeBody();
    m_Body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::GetAngularVelocityRadians() const
{
    if (!m_Body)
        return 0.0f;
    return m_MotionState.rotatePending ? m_MotionState.savedAngularVelocity : m_Body->GetAngularVelocity();
}

float Rigidbody2D::GetAngularVelocity() const
{
    return GetAngularVelocityRadians() * kRad2Deg2D;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!m_Body)
        return;
    const float omega = degreesPerSecond * kDeg2Rad2D;
    if (m_MotionState.rotatePending)
    {
        m_MotionState.savedAngularVelocity = omega;
        return;
    }
    if (m_Body->GetType() == b2_staticBody)
        return;
    if (omega * omega > 0.0f)
        WakeBody();
    m_Body->SetAngularVelocity(omega);
}

// Turns the target into the velocity that reaches it in one fixed step, so the body travels there
// through the solver. A target 0.5 units away with a step of 0.02 s gives 25 units per second.
// FinishMovePosition undoes the changes.
void Rigidbody2D::MovePosition(const Vector2f& target)
{
    if (!m_Body)
        return;
    // Only the first of several moves saves; a second one would store the first one's travel speed
    // as the body's own velocity.
    if (!m_MotionState.movePending)
        m_MotionState.savedVelocity = FromB2(m_Body->GetLinearVelocity());
    if (m_Body->GetType() != b2_staticBody)
    {
        const b2Vec2 velocity = InverseStep(MotionFixedDeltaTime()) * (ToB2(target) - m_Body->GetPosition());
        if (velocity.LengthSquared() > 0.0f)
            WakeBody();
        m_Body->SetLinearVelocity(velocity);
    }
    // Gravity or damping would alter the speed within the step and the body would not land on the
    // target.
    m_Body->SetGravityScale(0.0f);
    m_Body->SetLinearDamping(0.0f);
    m_MotionState.movePending = true;
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (!m_Body)
        return;
    const float difference = degrees * kDeg2Rad2D - m_Body->GetAngle();
    // Wraps the difference into -pi to pi so the body turns the short way: from 350 to 10 degrees
    // the raw difference is -340, the wrapped one +20.
    const float wrapped = std::atan2(std::sin(difference), std::cos(difference));
    if (!m_MotionState.rotatePending)
        m_MotionState.savedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody)
    {
        const float omega = wrapped * InverseStep(MotionFixedDeltaTime());
        if (omega * omega > 0.0f)
            WakeBody();
        m_Body->SetAngularVelocity(omega);
    }
    m_Body->SetAngularDamping(0.0f);
    m_MotionState.rotatePending = true;
}

void Rigidbody2D::FinishMovePosition()
{
    if (!m_MotionState.movePending)
        return;
    // Cleared before the body test, so no move stays pending once the body is gone.
    m_MotionState.movePending = false;
    if (!m_Body)
        return;
    if (m_Body->GetType() != b2_staticBody)
    {
        const b2Vec2 saved = ToB2(m_MotionState.savedVelocity);
        if (saved.LengthSquared() > 0.0f)
            WakeBody();
        m_Body->SetLinearVelocity(saved);
    }
    // These come from the component's fields, so nothing but the velocity has to be saved when a
    // move starts.
    m_Body->SetGravityScale(m_GravityScale);
    m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::FinishMoveRotation()
{
    if (!m_MotionState.rotatePending)
        return;
    m_MotionState.rotatePending = false;
    if (!m_Body)
        return;
    if (m_Body->GetType() != b2_staticBody)
    {
        const float saved = m_MotionState.savedAngularVelocity;
        if (saved * saved > 0.0f)
            WakeBody();
        m_Body->SetAngularVelocity(saved);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body && !m_Body->IsAwake();
}

// Box2D zeroes the velocities and forces of a body put to sleep, so waking it does not resume its
// motion.
void Rigidbody2D::SetSleeping(bool sleeping)
{
    if (m_Body)
        m_Body->SetAwake(!sleeping);
}

bool Rigidbody2D::IsSimulated() const
{
    return m_Body && m_Body->IsEnabled();
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    if (m_Body)
        m_Body->SetEnabled(simulated);
}

// A force acts over the next step, while an impulse changes the velocity at once: an impulse of 4
// on a mass of 2 adds 2 units per second. Any mode other than kForce counts as an impulse.
void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (!m_Body || m_Body->GetType() != b2_dynamicBody)
        return;
    if (mode == kForce)
        m_Body->ApplyForceToCenter(ToB2(force), true);
    else
        m_Body->ApplyLinearImpulse(ToB2(force), m_Body->GetWorldCenter(), true);
}

void Rigidbody2D::AddRelativeForce(const Vector2f& force, int mode)
{
    // AddForce tests the same, but the body is needed here first to turn the vector.
    if (!m_Body || m_Body->GetType() != b2_dynamicBody)
        return;
    AddForce(FromB2(m_Body->GetWorldVector(ToB2(force))), mode);
}

// Both vectors are in world space; a line of force that misses the center of mass also spins the
// body.
void Rigidbody2D::AddForceAtPosition(const Vector2f& force, const Vector2f& position, int mode)
{
    if (!m_Body || m_Body->GetType() != b2_dynamicBody)
        return;
    if (mode == kForce)
        m_Body->ApplyForce(ToB2(force), ToB2(position), true);
    else
        m_Body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, int mode)
{
    if (!m_Body || m_Body->GetType() != b2_dynamicBody)
        return;
    if (mode == kForce)
        m_Body->ApplyTorque(torque, true);
    else
        m_Body->ApplyAngularImpulse(torque, true);
}

// World to body space; GetRelativePoint goes the other way. For a body at (3, 0) turned 90
// degrees, world (3, 2) becomes (2, 0).
Vector2f Rigidbody2D::GetPoint(const Vector2f& worldPoint) const
{
    return m_Body ? FromB2(m_Body->GetLocalPoint(ToB2(worldPoint))) : Vector2f();
}

Vector2f Rigidbody2D::GetRelativePoint(const Vector2f& bodyPoint) const
{
    return m_Body ? FromB2(m_Body->GetWorldPoint(ToB2(bodyPoint))) : Vector2f();
}

// Directions are only rotated; the body's position plays no part, unlike in GetPoint.
Vector2f Rigidbody2D::GetVector(const Vector2f& worldVector) const
{
    return m_Body ? FromB2(m_Body->GetLocalVector(ToB2(worldVector))) : Vector2f();
}

Vector2f Rigidbody2D::GetRelativeVector(const Vector2f& bodyVector) const
{
    return m_Body ? FromB2(m_Body->GetWorldVector(ToB2(bodyVector))) : Vector2f();
}

// Adds the spin's share to the linear velocity: at 2 radians per second, a point 1 unit right of a
// resting center of mass moves at (0, 2).
Vector2f Rigidbody2D::GetPointVelocity(const Vector2f& worldPoint) const
{
    return m_Body ? FromB2(m_Body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vector2f();
}

Vector2f Rigidbody2D::GetRelativePointVelocity(const Vector2f& bodyPoint) const
{
    return m_Body ? FromB2(m_Body->GetLinearVelocityFromLocalPoint(ToB2(bodyPoint))) : Vector2f();
}

// Applies one record of root motion at most once. A kinematic body is teleported, a dynamic one
// gets a velocity and a pending rotation, and a static one leaves the record unhandled.
void Rigidbody2D::AnimatorMove(AnimatorMoveRecord& record)
{
    if (!m_Body || record.handled)
        return;
    const float targetAngle = ZAngleOf(record.rotation);
    if (m_Body->GetType() == b2_kinematicBody)
    {
        m_Body->SetTransform(m_Body->GetPosition() + b2Vec2(record.deltaPosition.x, record.deltaPosition.y),
                             targetAngle);
        WakeBody();
        record.handled = true;
        return;
    }
    if (m_Body->GetType() != b2_dynamicBody)
        return;
    const Vector2f velocity = GetVelocity();
    const float weight = record.gravityWeight;
    if (m_GravityScale > 0.0f)
    {
        const Vector2f gravity = GetPhysics2DGravity();
        // Cancels the part of gravity the animation takes over: weight 0 cancels all of it, weight
        // 1 none.
        const float share = -(1.0f - weight) * m_Mass * m_GravityScale;
        AddForce(Vector2f(gravity.x * share, gravity.y * share), kForce);
    }
    Transform* transform = GetTransform();
    const Quaternionf q = transform ? transform->GetRotation() : Quaternionf();
    const Quaternionf inverse = Conjugate(q);
    const Vector3f animated = record.deltaPosition * InverseStep(MotionFrameDeltaTime());
    const Vector3f u = RotateVectorByQuat(inverse, animated);
    const Vector3f w = RotateVectorByQuat(inverse, Vector3f(velocity.x, velocity.y, 0.0f));
    // The blend is done in the transform's own axes, and only along its y. With weight 0.25, a
    // current -3 and an animated 5 give 0.25 * -3 + 0.75 * 5 = 3.
    const Vector3f local(u.x, weight * w.y + (1.0f - weight) * u.y, u.z);
    const Vector3f n = RotateVectorByQuat(q, local);
    if (n.x * n.x + n.y * n.y > 0.0f)
        WakeBody();
    m_Body->SetLinearVelocity(b2Vec2(n.x, n.y));
    // MoveRotation expects degrees, and its change lasts until FinishMoveRotation restores the
    // saved spin.
    MoveRotation(targetAngle * kRad2Deg2D);
    WakeBody();
    record.handled = true;
}
