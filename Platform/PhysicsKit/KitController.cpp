// Collide-and-slide of a capsule controller, in three passes: up (the move's own rise, then the step
// lift), sideways (sliding along walls, up walkable ramps), down (the move's own fall plus the lift).
#include "Platform/PhysicsKit/KitController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Caps the sweeps of one side pass. In a tight corner each wall turns the remaining motion again,
// and whatever is left after the fourth sweep is dropped.
const int kMaxSlideIterations = 4;
const float kMinContactOffset = 0.001f; // metres; keeps sweeps from starting in contact

// Result of one sweep. nearest holds a real hit only while hit is true, and travel can still equal
// the full length then, when the surface lies just past the end of the move.
struct PassHit
{
    bool hit = false;
    float travel = 0; // how far the capsule may go along the pass
    SweepHit nearest;
};

bool IsFiniteDisplacement(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

CapsuleController::CapsuleController(Scene& scene, Actor& actor, const CapsuleControllerDescription& description)
    : m_Scene(scene), m_Actor(actor), m_Description(description)
{
    m_Position[0] = description.position[0];
    m_Position[1] = description.position[1];
    m_Position[2] = description.position[2];
}

void CapsuleController::GetPosition(double position[3]) const
{
    position[0] = m_Position[0];
    position[1] = m_Position[1];
    position[2] = m_Position[2];
}

// Rounds the stored doubles to the floats that the sweeps and the actor work in. Around 100000 m
// neighbouring floats are about 0.008 m apart.
Vector3f CapsuleController::GetPositionf() const
{
    return Vector3f(static_cast<float>(m_Position[0]), static_cast<float>(m_Position[1]),
                    static_cast<float>(m_Position[2]));
}

// Teleports without sweeping. A non-finite coordinate is refused before anything is written, so
// the controller and its actor keep their old place together.
bool CapsuleController::SetPosition(const double position[3])
{
    if (!std::isfinite(position[0]) || !std::isfinite(position[1]) || !std::isfinite(position[2]))
        return false;
    m_Position[0] = position[0];
    m_Position[1] = position[1];
    m_Position[2] = position[2];
    m_Actor.MoveGlobalPosition(GetPositionf());
    // Moving the actor alone leaves the broadphase with its old bounds, so they are refreshed here
    // for queries made before the next step.
    if (m_Actor.GetBody())
        m_Scene.GetWorld().world.updateSingleAabb(static_cast<btCollisionObject*>(m_Actor.GetBody()));
    return true;
}

bool CapsuleController::SetRadius(float radius)
{
    // Written as a negated comparison so that NaN is refused as well as zero and negatives.
    if (!(radius > 0) || !std::isfinite(radius))
        return false;
    m_Description.radius = radius;
    RebuildShape();
    return true;
}

bool CapsuleController::SetHeight(float height)
{
    if (!(height > 0) || !std::isfinite(height))
        return false;
    m_Description.height = height;
    RebuildShape();
    return true;
}

void CapsuleController::SetStepOffset(float offset)
{
    if (offset >= 0 && std::isfinite(offset))
        m_Description.stepOffset = offset;
}

void CapsuleController::SetCollision(bool enabled)
{
    m_Collision = enabled;
    btCollisionObject* object = static_cast<btCollisionObject*>(m_Actor.GetBody());
    if (!object)
        return;
    // Without contact response Bullet still detects contacts with the body but does not push
    // anything apart because of them.
    const int flags = object->getCollisionFlags();
    object->setCollisionFlags(enabled ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                      : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// The shape is made anew, so callers holding the actor's first shape must fetch it again.
void CapsuleController::RebuildShape()
{
    if (m_Actor.GetShapeCount() == 0)
        return;
    Shape& old = m_Actor.GetShape(0);
    // Everything is copied out of the old shape before ReleaseShape, because the reference must
    // not be read afterwards.
    ShapeDescription description;
    description.type = kShapeCapsule;
    description.radius = m_Description.radius;
    description.height = m_Description.height;
    description.group = old.GetGroup();
    description.flags = old.GetFlags();
    description.materialIndex = old.GetMaterialIndex();
    description.userData = old.GetUserData();
    m_Actor.ReleaseShape(old);
    m_Actor.CreateShape(description);
}

// Runs in the middle of Move, before the new position is stored. A callback that asks for the
// position gets the one from before the move, and one that sets it is overwritten when Move ends.
void CapsuleController::Report(Shape& shape, const Vector3f& point, const Vector3f& normal, const Vector3f& motion)
{
    if (!m_Description.callback)
        return;
    ControllerShapeHit hit;
    hit.controller = this;
    hit.shape = &shape;
    hit.worldPos[0] = point.x;
    hit.worldPos[1] = point.y;
    hit.worldPos[2] = point.z;
    hit.worldNormal = normal;
    hit.length = Magnitude(motion);
    // A blocked step lift without any rise is reported with zero motion, so the division has to be
    // guarded.
    hit.direction = hit.length > 0 ? motion / hit.length : Vector3f(0, 0, 0);
    m_Description.callback->OnShapeHit(hit);
}

uint32_t CapsuleController::Move(const Vector3f& displacement, uint32_t collisionGroups, float minDistance, float)
{
    if (!IsFiniteDisplacement(displacement) || Magnitude(displacement) < minDistance)
        return 0;
    // Used twice: it thickens the swept capsule and it is the distance kept from the surface
    // found. A skin width of 0.1 gives 0.05.
    const float offset = std::max(kMinContactOffset, m_Description.skinWidth * 0.5f);
    const btCapsuleShape capsule(m_Description.radius + offset, m_Description.height);
    const SceneWorld& world = m_Scene.GetWorld();
    std::vector<SweepHit> hits;
    Vector3f position = GetPositionf();

    // The capsule swept from position along dir by length plus the contact offset; the travel stops
    // the contact offset short of the nearest shape.
    auto sweep = [&](const Vector3f& dir, float length)
    {
        PassHit pass;
        pass.travel = length;
        hits.clear();
        const btTransform from(btQuaternion::getIdentity(), ToBullet(position));
        const btTransform to(btQuaternion::getIdentity(), ToBullet(position + dir * (length + offset)));
        SweepConvexShape(world, capsule, from, to, kSweepStatics | kSweepDynamics | kSweepAllHits, &m_Actor, hits,
                         collisionGroups);
        for (const SweepHit& hit : hits)
            if (!pass.hit || hit.t < pass.nearest.t)
            {
                pass.hit = true;
                pass.nearest = hit;
            }
        // The hit fraction covers length plus offset. With length 1, offset 0.05 and a hit at 0.5,
        // the contact is at 0.525 and the travel is 0.475. A contact nearer than the offset gives
        // 0, never a step backwards.
        if (pass.hit)
            pass.travel = std::min(length, std::max(0.0f, pass.nearest.t * (length + offset) - offset));
        return pass;
    };
    // slopeLimit is compared with the normal's y, so it acts as the cosine of the steepest angle,
    // about 0.707 for 45 degrees. The first test keeps upright walls unwalkable even with a limit
    // of 0.
    auto walkable = [&](const Vector3f& normal) { return normal.y > 0.001f && normal.y >= m_Description.slopeLimit; };

    uint32_t flags = 0;
    const Vector3f side(displacement.x, 0, displacement.z);
    const float rise = std::max(0.0f, displacement.y);
    // Only a move with a sideways part is lifted, so a plain jump or fall does not probe for
    // steps.
    const float lift = SqrMagnitude(side) > 0 ? m_Description.stepOffset : 0.0f;
    float lifted = 0;
    if (rise + lift > 0)
    {
        const PassHit up = sweep(Vector3f(0, 1, 0), rise + lift);
        position.y += up.travel;
        // The part of the climb that belongs to the lift and is given back by the down pass. With
        // rise 0.1, step offset 0.3 and a ceiling that stops the travel at 0.25, it is 0.15, and
        // the net climb stays 0.1.
        lifted = std::max(0.0f, up.travel - rise);
        if (up.hit && up.travel < rise + lift)
        {
            if (rise > 0)
                flags |= kControllerCollisionUp;
            Report(*up.nearest.shape, up.nearest.point, up.nearest.normal, Vector3f(0, rise, 0));
        }
    }

    Vector3f remaining = side;
    for (int i = 0; i < kMaxSlideIterations && SqrMagnitude(remaining) > 1e-12f; ++i)
    {
        const float length = Magnitude(remaining);
        const Vector3f dir = remaining / length;
        const PassHit pass = sweep(dir, length);
        position = position + dir * pass.travel;
        if (!pass.hit)
            break;
        Report(*pass.nearest.shape, pass.nearest.point, pass.nearest.normal, side);
        remaining = dir * (length - pass.travel);
        Vector3f normal = pass.nearest.normal;
        if (walkable(normal))
        {
            // Turns the rest of the move along the ramp. On a 45 degree ramp a remaining (1, 0, 0)
            // becomes (0.5, 0.5, 0), which carries the capsule uphill.
            remaining = remaining - normal * Dot(remaining, normal);
            continue;
        }
        // Walls are slid along as if upright, so the side pass never climbs them.
        flags |= kControllerCollisionSides;
        normal.y = 0;
        // A nearly vertical normal, such as that of a flat ceiling, leaves no horizontal direction
        // to slide along and could not be normalized.
        if (SqrMagnitude(normal) < 1e-12f)
            break;
        normal = Normalize(normal);
        remaining = remaining - normal * Dot(remaining, normal);
    }

    const float fall = std::max(0.0f, -displacement.y) + lifted;
    // Runs even when fall is 0: the sweep still reaches the contact offset downwards, so a capsule
    // standing still on the ground reports it.
    const PassHit down = sweep(Vector3f(0, -1, 0), fall);
    position.y -= down.travel;
    if (down.hit)
    {
        // Landing on a slope too steep to walk counts as touching a side, so callers do not take
        // it for ground.
        flags |= walkable(down.nearest.normal) ? kControllerCollisionDown : kControllerCollisionSides;
        Report(*down.nearest.shape, down.nearest.point, down.nearest.normal, Vector3f(0, -fall, 0));
    }

    const double now[3] = {position.x, position.y, position.z};
    SetPosition(now);
    return flags;
}
} // namespace PhysicsKit
