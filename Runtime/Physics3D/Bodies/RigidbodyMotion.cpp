// Rigidbody's motion: forces, explosions, kinematic-aware pose setters, reactions to transform changes
// and to animator root motion, and sweeps of the body's shapes.
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/BodyChecks.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Transform change bits, and the one the legacy animation adds while it animates physics.
enum : uint32_t
{
    // Position and rotation together, or scale alone, make TransformChanged send the whole pose.
    kPositionBit = 0x1,
    kRotationBit = 0x2,
    kScaleBit = 0x8,
    kAnimatedPhysicsBit = 0x10,
    kParentBit = 0x20,
};

// Stands in for an infinite sweep length, because infinity times a zero direction component would
// be NaN.
const float kSweepInfinity = 1000000.0f;
// Shared threshold below which an explosion's radius or direction length is treated as zero,
// avoiding a division by almost nothing.
const float kMinimumLength = 0.00001f;

// Returns void so that callers can log and leave in a single return statement.
void LogNotFinite(int instanceID)
{
    NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", instanceID);
}

RaycastHitRecord HitFromSweep(const PhysicsKit::SweepHit& sweep, float distance)
{
    RaycastHitRecord hit;
    hit.point = sweep.point;
    hit.normal = sweep.normal;
    hit.faceID = 0;
    // The kit reports the hit as a fraction of the sweep: t = 0.25 over a distance of 8 gives 2.
    // Callers must therefore pass the same distance they swept with, after replacing infinity.
    hit.distance = sweep.t * distance;
    hit.barycentric = Vector2f(0, 0);
    // Stays null when the sweep names no shape, so users of the hit have to check it.
    hit.collider = sweep.shape ? static_cast<Collider*>(sweep.shape->GetUserData()) : nullptr;
    return hit;
}
} // namespace

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (!IsFiniteValue(force))
        return LogNotFinite(GetInstanceID());
    // The kinematic test reads the actor's flag through GetIsKinematic, so it reflects the kit's
    // current state.
    if (GetActor() && !GetIsKinematic())
        GetActor()->AddForce(force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (!IsFiniteValue(force))
        return LogNotFinite(GetInstanceID());
    // The vector is in the body's own axes; the kit turns it, so no rotation is applied here.
    if (GetActor() && !GetIsKinematic())
        GetActor()->AddLocalForce(force, mode);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (!IsFiniteValue(torque))
        return LogNotFinite(GetInstanceID());
    if (GetActor() && !GetIsKinematic())
        GetActor()->AddTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (!IsFiniteValue(torque))
        return LogNotFinite(GetInstanceID());
    if (GetActor() && !GetIsKinematic())
        GetActor()->AddLocalTorque(torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (!IsFiniteValue(force) || !IsFiniteValue(position))
        return LogNotFinite(GetInstanceID());
    if (GetActor() && !GetIsKinematic())
        GetActor()->AddForceAtPosition(force, position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode)
{
    // Radius is tested for NaN only: an infinite radius is allowed and gives full force at any
    // distance.
    if (!std::isfinite(force) || !IsFiniteValue(position) || std::isnan(radius) || !std::isfinite(upwardsModifier))
        return LogNotFinite(GetInstanceID());
    if (!GetActor())
        return;
    float squaredDistance = 0;
    // This distance, measured from the real explosion position, decides the falloff. The lowered
    // origin below changes only the direction and the point of application.
    Vector3f closest = ClosestPointOnBounds(position, squaredDistance);
    // Lowering the origin makes the push point further upwards: a modifier of 2 moves an explosion
    // at height 1 to height -1.
    const Vector3f origin = position - Vector3f(0, upwardsModifier, 0);
    if (upwardsModifier != 0)
    {
        float ignored = 0;
        closest = ClosestPointOnBounds(origin, ignored);
    }
    // Falls linearly from 1 at the centre to 0 at the radius. A squared distance of 9 with radius
    // 4 gives 1 - 3/4 = 0.25, so a force of 100 pushes with 25. The minimum keeps bodies beyond
    // the radius from being pulled inwards.
    const float falloff = radius <= kMinimumLength ? 1.0f : 1.0f - std::min(1.0f, std::sqrt(squaredDistance) / radius);
    const Vector3f offset = closest - origin;
    const float length = Magnitude(offset);
    // An origin inside the bounds can be its own closest point, which leaves no direction, so the
    // push goes straight up.
    const Vector3f direction = length > kMinimumLength ? offset / length : Vector3f(0, 1, 0);
    if (!GetIsKinematic())
        GetActor()->AddForceAtPosition(direction * (falloff * force), closest, mode);
}

Vector3f Rigidbody::ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const
{
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
    {
        // An infinite distance tells the caller that there was nothing to measure against.
        squaredDistance = std::numeric_limits<float>::infinity();
        return point;
    }
    if (actor->GetShapeCount() == 0)
    {
        const Vector3f centre = actor->GetCMassGlobalPosition();
        squaredDistance = SqrMagnitude(point - centre);
        return centre;
    }
    squaredDistance = std::numeric_limits<float>::infinity();
    Vector3f best = point;
    // Compares world-space boxes, not exact surfaces. The strict comparison below keeps the
    // earlier shape on a tie.
    for (int i = 0; i < actor->GetShapeCount(); ++i)
    {
        Vector3f minimum, maximum;
        actor->GetShape(i).GetWorldBounds(minimum, maximum);
        // The box takes centre and half size: corners 2 and 6 on an axis become centre 4 and
        // extent 2.
        const AABB bounds((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
        Vector3f closest;
        float distance = 0;
        bounds.ClosestPoint(point, closest, distance);
        if (distance < squaredDistance)
        {
            squaredDistance = distance;
            best = closest;
        }
    }
    return best;
}

Vector3f Rigidbody::GetPointVelocity(const Vector3f& worldPoint) const
{
    // A point that is not finite gives zero velocity without a log entry, unlike the setters.
    return GetActor() && IsFiniteValue(worldPoint) ? GetActor()->GetPointVelocity(worldPoint) : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetRelativePointVelocity(const Vector3f& localPoint) const
{
    return GetActor() && IsFiniteValue(localPoint) ? GetActor()->GetLocalPointVelocity(localPoint) : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetPosition() const
{
    return GetActor() ? GetActor()->GetGlobalPosition() : Vector3f(0, 0, 0);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (!IsFiniteValue(position))
        return LogNotFinite(GetInstanceID());
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    if (GetIsKinematic())
    {
        // A kinematic body jumps at once and gets the same place as its move target, so the next
        // step doesn't drive it elsewhere. The cleared suppression lets the write-back bring the
        // new position to the transform.
        actor->SetGlobalPosition(position);
        actor->MoveGlobalPosition(position);
        m_Link.writeBackSuppression = 0;
        return;
    }
    // Without this the interpolation would draw the body sliding from the old position to the new
    // one.
    SkipInterpolationOnce();
    actor->SetGlobalPosition(position);
}

Quaternionf Rigidbody::GetRotation() const
{
    return GetActor() ? GetActor()->GetGlobalOrientation() : Quaternionf(0, 0, 0, 1);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsFiniteValue(rotation))
        return LogNotFinite(GetInstanceID());
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    // Scripts may pass quaternions that are not unit length, and the kit should get a pure
    // rotation.
    const Quaternionf unit = NormalizeSafe(rotation);
    if (GetIsKinematic())
    {
        actor->SetGlobalOrientation(unit);
        actor->MoveGlobalOrientation(unit);
        m_Link.writeBackSuppression = 0;
        return;
    }
    SkipInterpolationOnce();
    actor->SetGlobalOrientation(unit);
}

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (!IsFiniteValue(position))
        return LogNotFinite(GetInstanceID());
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    if (GetIsKinematic())
    {
        // Only the move target is set, so the body travels there during simulation; SetPosition
        // also changes the current position.
        actor->MoveGlobalPosition(position);
        m_Link.writeBackSuppression = 0;
    }
    else
        actor->SetGlobalPosition(position);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsFiniteValue(rotation))
        return LogNotFinite(GetInstanceID());
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    const Quaternionf unit = NormalizeSafe(rotation);
    // Same split as MovePosition: a kinematic body gets a target, a dynamic one turns immediately,
    // without asking interpolation to skip.
    if (GetIsKinematic())
    {
        actor->MoveGlobalOrientation(unit);
        m_Link.writeBackSuppression = 0;
    }
    else
        actor->SetGlobalOrientation(unit);
}

void Rigidbody::TransformChanged(uint32_t mask)
{
    PhysicsKit::Actor* actor = GetActor();
    Transform* transform = GetTransform();
    if (!actor || !transform)
        return;
    // The write-back goes parent first, so a new depth in the hierarchy moves the body's list.
    if (mask & kParentBit)
        UpdateDepthListLink();
    // Asked from the actor once, since the write-back test, the teleport choice and the
    // suppression below must agree.
    const bool kinematic = GetIsKinematic();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // During the manager's own write-back an awake dynamic body only hears its own pose again.
    if (manager && !manager->AcceptsTransformChanges() && !kinematic && !actor->IsSleeping())
        return;
    PhysicsKit::Pose pose;
    transform->GetPositionAndRotation(pose.position, pose.rotation);
    if (!IsFiniteValue(pose.position) || !IsFiniteValue(pose.rotation))
        return LogNotFinite(GetInstanceID());
    // Dynamic bodies always jump to the transform. A kinematic body with the animated physics bit
    // skips the jump and gets only the move target, so it sweeps along its path.
    const bool teleport = !kinematic || !(mask & kAnimatedPhysicsBit);
    // Mask 0x3 or 0x8 sends the whole pose. Mask 0x12 on a kinematic body sets only a rotation
    // target. Mask 0x20 alone sends no pose and leaves at the end of the chain, after the depth
    // list was updated.
    if (((mask & kPositionBit) && (mask & kRotationBit)) || (mask & kScaleBit))
    {
        if (teleport)
            actor->SetGlobalPose(pose);
        if (kinematic)
            actor->MoveGlobalPose(pose);
    }
    else if (mask & kRotationBit)
    {
        if (teleport)
            actor->SetGlobalOrientation(pose.rotation);
        if (kinematic)
            actor->MoveGlobalOrientation(pose.rotation);
    }
    else if (mask & kPositionBit)
    {
        if (teleport)
            actor->SetGlobalPosition(pose.position);
        if (kinematic)
            actor->MoveGlobalPosition(pose.position);
    }
    else
        return;
    if (kinematic)
        m_Link.writeBackSuppression = 1;
    else
        SkipInterpolationOnce();
}

void Rigidbody::ApplyRootMotion(AnimatorMoveRecord& record)
{
    PhysicsKit::Actor* actor = GetActor();
    // A record that another receiver has handled must not move the body a second time.
    if (!actor || record.handled)
        return;
    if (!IsFiniteValue(record.deltaPosition) || !IsFiniteValue(record.rotation) || !std::isfinite(record.gravityWeight))
        return LogNotFinite(GetInstanceID());
    if (GetIsKinematic())
    {
        // The setters are used so that the pose, the move target and the write-back suppression
        // stay consistent.
        SetPosition(actor->GetGlobalPosition() + record.deltaPosition);
        SetRotation(record.rotation);
        record.handled = true;
        return;
    }
    TimeManager* time = GetTimeManagerPtr();
    const float delta = time ? time->GetDeltaTime() : 0.0f;
    // Without a frame time the motion has no speed; only the rotation applies.
    if (delta > 0)
    {
        // The velocities are compared in the body's own frame, so the gravity weight acts along
        // the body's y axis, which differs from world up when the body is tilted.
        const Quaternionf q = actor->GetGlobalOrientation();
        const Quaternionf inverse = Conjugate(q);
        const float w = record.gravityWeight;
        // Turns the frame's movement into a speed: 0.1 over 0.02 seconds is 5.
        Vector3f local = RotateVectorByQuat(inverse, record.deltaPosition * (1.0f / delta));
        const Vector3f localCurrent = RotateVectorByQuat(inverse, actor->GetLinearVelocity());
        // Blends vertical speed: weight 1 keeps the simulated value, 0 takes the animated one.
        // With weight 0.25, current -4 and animated 2 the result is -1 + 1.5 = 0.5. The other two
        // axes come from the animation alone.
        local.y = w * localCurrent.y + (1.0f - w) * local.y;
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (GetUseGravity() && manager)
            actor->AddForce(manager->GetGravity() * (-(1.0f - w)), PhysicsKit::kForce);
        // Rotated back because the kit takes world velocities, using the orientation read before
        // MoveRotation changes it.
        actor->SetLinearVelocity(RotateVectorByQuat(q, local));
    }
    MoveRotation(record.rotation);
    record.handled = true;
}

bool Rigidbody::SweepTest(const Vector3f& direction, float distance, RaycastHitRecord& hit)
{
    PhysicsKit::Actor* actor = GetActor();
    // Bad input gives no hit and no log entry, and leaves the caller's record untouched.
    if (!actor || !IsFiniteValue(direction) || std::isnan(distance))
        return false;
    if (std::isinf(distance))
        distance = kSweepInfinity;
    std::vector<PhysicsKit::SweepHit> hits;
    // Asks for at most one hit, without the flag for all hits; a count of 0 means hits[0] must not
    // be read.
    if (actor->LinearSweep(direction * distance, PhysicsKit::kSweepStatics | PhysicsKit::kSweepDynamics, hits, 1) == 0)
        return false;
    hit = HitFromSweep(hits[0], distance);
    return true;
}

const std::vector<RaycastHitRecord>& Rigidbody::SweepTestAll(const Vector3f& direction, float distance)
{
    // Cleared before the checks, so a refused call returns an empty list and not the hits of an
    // earlier sweep.
    m_SweepHits.clear();
    PhysicsKit::Actor* actor = GetActor();
    if (!actor || !IsFiniteValue(direction) || std::isnan(distance))
        return m_SweepHits;
    if (std::isinf(distance))
        distance = kSweepInfinity;
    std::vector<PhysicsKit::SweepHit> hits;
    // The raw hits go to a local vector and are converted afterwards, with the distance already
    // replaced if it was infinite.
    actor->LinearSweep(direction * distance,
                       PhysicsKit::kSweepStatics | PhysicsKit::kSweepDynamics | PhysicsKit::kSweepAllHits, hits,
                       kMaxSweepHits);
    for (const PhysicsKit::SweepHit& sweep : hits)
        m_SweepHits.push_back(HitFromSweep(sweep, distance));
    return m_SweepHits;
}
