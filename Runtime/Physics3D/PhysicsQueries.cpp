/*
 * Answers the physics manager's scene queries (rays, capsule sweeps, overlaps and checks) and
 * switches collisions between two colliders on or off. The queries go to the main scene and answer
 * false or an empty list while there is none. Kit hits are turned into the engine's records, whose
 * collider comes from the shape's user data. RaycastAll and CapsuleCastAll share one result buffer
 * and OverlapSphere has its own, so a returned list holds only until the next call that uses the
 * same buffer.
 */
#include <cmath>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

namespace
{
// Sweeps of unlimited distance travel this far.
const float kInfiniteSweepLength = 1e6f;
// The most hits one capsule sweep reports; further ones are dropped.
const size_t kMaxSweepHits = 128;

// Positive infinity becomes the kit's kMaxForce; other values, negative ones included, pass
// through unchanged.
float RayLength(float maxDistance)
{
    return std::isinf(maxDistance) && maxDistance > 0 ? PhysicsKit::kMaxForce : maxDistance;
}

// A sweep's length is multiplied into its direction, and infinity times a zero component would
// give NaN. Infinity therefore becomes 1e6, while a length of 50 stays 50.
float SweepLength(float maxDistance)
{
    return std::isinf(maxDistance) && maxDistance > 0 ? kInfiniteSweepLength : maxDistance;
}

// Answers null for a null shape as well as for a shape whose user data is null, so callers have to
// allow for a hit without a collider.
Collider* ColliderOf(const PhysicsKit::Shape* shape)
{
    return shape ? static_cast<Collider*>(shape->GetUserData()) : nullptr;
}

RaycastHitRecord FromRayHit(const PhysicsKit::RaycastHit& kitHit)
{
    RaycastHitRecord hit;
    hit.point = kitHit.point;
    hit.normal = kitHit.normal;
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.barycentric = Vector2f(kitHit.u, kitHit.v);
    hit.collider = ColliderOf(kitHit.shape);
    return hit;
}

// The kit's t is a fraction of the swept motion, so it is scaled back by the length: t = 0.25 over
// a length of 40 gives a distance of 10. Pass the same length that went into the sweep. The
// distance is in world units only when the sweep's direction had unit length. The faceID keeps its
// default of 0.
RaycastHitRecord FromSweepHit(const PhysicsKit::SweepHit& kitHit, float length)
{
    RaycastHitRecord hit;
    hit.point = kitHit.point;
    hit.normal = kitHit.normal;
    hit.distance = kitHit.t * length;
    hit.barycentric = Vector2f(0, 0);
    hit.collider = ColliderOf(kitHit.shape);
    return hit;
}

const uint32_t kSweepBothKinds = PhysicsKit::kSweepStatics | PhysicsKit::kSweepDynamics;
} // namespace

bool PhysicsManager::Raycast(const Ray& ray, float maxDistance, RaycastHitRecord& hit, uint32_t layerMask)
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return false;
    PhysicsKit::RaycastHit kitHit;
    if (!scene->RaycastClosestShape(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes, kitHit, layerMask,
                                    RayLength(maxDistance)))
        return false;
    // Written on success only; after a miss the caller's record is as it was before.
    hit = FromRayHit(kitHit);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    PhysicsKit::Scene* scene = GetMainScene();
    return scene && scene->RaycastAnyShape(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes, layerMask,
                                           RayLength(maxDistance));
}

const std::vector<RaycastHitRecord>& PhysicsManager::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    // Cleared before the scene check, so that a missing scene gives an empty list and not the hits
    // of the previous query.
    m_HitResults.clear();
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return m_HitResults;
    std::vector<PhysicsKit::RaycastHit> kitHits;
    scene->RaycastAllShapes(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes, kitHits, layerMask,
                            RayLength(maxDistance));
    for (const PhysicsKit::RaycastHit& kitHit : kitHits)
        m_HitResults.push_back(FromRayHit(kitHit));
    return m_HitResults;
}

bool PhysicsManager::CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction,
                                 float maxDistance, RaycastHitRecord& hit, uint32_t layerMask)
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return false;
    const float length = SweepLength(maxDistance);
    std::vector<PhysicsKit::SweepHit> kitHits;
    // The sweep runs without kSweepAllHits, unlike the one in CapsuleCastAll, and only the first
    // entry is read.
    if (scene->LinearCapsuleSweep(p1, p2, radius, direction * length, kSweepBothKinds, kitHits, layerMask) == 0)
        return false;
    hit = FromSweepHit(kitHits.front(), length);
    return true;
}

const std::vector<RaycastHitRecord>& PhysicsManager::CapsuleCastAll(const Vector3f& p1, const Vector3f& p2,
                                                                    float radius, const Vector3f& direction,
                                                                    float maxDistance, uint32_t layerMask)
{
    m_HitResults.clear();
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return m_HitResults;
    const float length = SweepLength(maxDistance);
    std::vector<PhysicsKit::SweepHit> kitHits;
    scene->LinearCapsuleSweep(p1, p2, radius, direction * length, kSweepBothKinds | PhysicsKit::kSweepAllHits, kitHits,
                              layerMask);
    // The cut follows the kit's order and nothing is sorted here: of 200 hits, the first 128 stay.
    if (kitHits.size() > kMaxSweepHits)
        kitHits.resize(kMaxSweepHits);
    for (const PhysicsKit::SweepHit& kitHit : kitHits)
        m_HitResults.push_back(FromSweepHit(kitHit, length));
    return m_HitResults;
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& center, float radius, uint32_t layerMask)
{
    m_OverlapResults.clear();
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return m_OverlapResults;
    std::vector<PhysicsKit::Shape*> shapes;
    scene->OverlapSphereShapes(center, radius, PhysicsKit::kQueryAllShapes, shapes, layerMask);
    m_OverlapResults.reserve(shapes.size());
    // Shapes without a collider are left out, so the list can be shorter than the kit's answer.
    // Nothing removes duplicates: a collider appears once for each of its shapes the kit reports.
    for (PhysicsKit::Shape* shape : shapes)
        if (Collider* collider = ColliderOf(shape))
            m_OverlapResults.push_back(collider);
    return m_OverlapResults;
}

bool PhysicsManager::CheckSphere(const Vector3f& center, float radius, uint32_t layerMask)
{
    PhysicsKit::Scene* scene = GetMainScene();
    return scene && scene->CheckOverlapSphere(center, radius, PhysicsKit::kQueryAllShapes, layerMask);
}

bool PhysicsManager::CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, uint32_t layerMask)
{
    PhysicsKit::Scene* scene = GetMainScene();
    return scene && scene->CheckOverlapCapsule(start, end, radius, PhysicsKit::kQueryAllShapes, layerMask);
}

void PhysicsManager::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    // The ignore flag is kept per pair of kit shapes, so both colliders need a shape at this
    // moment. Otherwise the error is logged and nothing changes or is remembered for later.
    PhysicsKit::Shape* shapeA = a.GetShape();
    PhysicsKit::Shape* shapeB = b.GetShape();
    if (!shapeA || !shapeB)
    {
        NORVO_ERROR("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    // The scene comes from the first shape's actor and not from GetMainScene; the second shape is
    // expected to be in the same one.
    PhysicsKit::Scene& scene = shapeA->GetActor().GetScene();
    // The current flags are read first so that only the ignore bit changes and any other flag set
    // on the pair survives.
    const uint32_t flags = scene.GetShapePairFlags(*shapeA, *shapeB);
    scene.SetShapePairFlags(*shapeA, *shapeB,
                            ignore ? (flags | PhysicsKit::kIgnorePair) : (flags & ~PhysicsKit::kIgnorePair));
}
