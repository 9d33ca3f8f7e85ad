/*
 * Answers a scene's ray, overlap, bounds and sweep queries by running Bullet's tests with callback
 * objects that filter and gather hits. Filtering has two stages: a whole actor is refused by its
 * static or dynamic kind and by its shapes' groups, then the shape actually hit is tested again,
 * because one actor can hold shapes of different groups. Each Scene method rejects non-finite
 * input, builds a collector on the stack, runs the test and hands the result over; list results
 * are appended to the caller's vector and the return value counts only what was added. Rays take
 * their own walk over the broadphase, while overlaps and sweeps use Bullet's world calls.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
// Relies on the client object of a proxy being a btCollisionObject whose user pointer is its
// actor. The result is null for an object that carries no actor, so callers test it before use.
const Actor* ActorOfProxy(btBroadphaseProxy* proxy)
{
    return static_cast<const Actor*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// The shape a ray hit: compound children report their index as the triangle index.
Shape& ShapeOfRayHit(const btCollisionWorld::LocalRayResult& result)
{
    const btCollisionObject* object = result.m_collisionObject;
    // Child 0 stands for a plain shape, for a result without shape info and for a mesh hit. Only
    // part -1 marks a child index: a hit on triangle 57 of a mesh comes with its real part number,
    // and without that test 57 would be taken for a child.
    int child = 0;
    if (object->getCollisionShape()->isCompound() && result.m_localShapeInfo &&
        result.m_localShapeInfo->m_shapePart == -1)
        child = result.m_localShapeInfo->m_triangleIndex;
    return ShapeOfChild(object, child);
}

namespace
{
// The mask is a pair of bits, so 3 accepts both kinds and 0 accepts nothing. An object without an
// actor never matches.
bool ActorMatches(const Actor* actor, int shapes)
{
    if (!actor)
        return false;
    return actor->IsDynamic() ? (shapes & kQueryDynamicShapes) != 0 : (shapes & kQueryStaticShapes) != 0;
}

// Bit n of the mask admits group n: group 5 passes with 0x20. The group must lie in 0 to 31, since
// a wider shift of a 32-bit value is undefined. The raycast flag counts for rays alone, so
// overlaps and sweeps still find such a shape.
bool ShapeMatches(const Shape& shape, uint32_t groups, bool ray)
{
    if (ray && (shape.GetFlags() & kShapeDisableRaycasting))
        return false;
    return (groups >> shape.GetGroup()) & 1u;
}

// Lets a collector refuse an actor before any exact test is run. A true result says only that some
// shape qualifies, not that the one later hit does, so the collectors repeat the test per shape.
// An actor without shapes is refused.
bool AnyShapeMatches(const Actor& actor, uint32_t groups, bool ray)
{
    for (int i = 0; i < actor.GetShapeCount(); ++i)
        if (ShapeMatches(actor.GetShape(i), groups, ray))
            return true;
    return false;
}

btVector3 MeshVertex(const unsigned char* vertices, int stride, PHY_ScalarType type, int index)
{
    // The stride is in bytes. The offset is computed in ptrdiff_t because a large index times the
    // stride can exceed an int: 200,000,000 times 12 is already 2.4 billion.
    const unsigned char* at = vertices + static_cast<ptrdiff_t>(index) * stride;
    if (type == PHY_DOUBLE)
    {
        const double* d = reinterpret_cast<const double*>(at);
        return btVector3(static_cast<btScalar>(d[0]), static_cast<btScalar>(d[1]), static_cast<btScalar>(d[2]));
    }
    const float* f = reinterpret_cast<const float*>(at);
    return btVector3(f[0], f[1], f[2]);
}

int MeshIndex(const unsigned char* indices, int stride, PHY_ScalarType type, int triangle, int corner)
{
    // The stride steps over a whole triangle, not one index. With 16-bit indices and a stride of
    // 6, corner 2 of triangle 10 is read at byte 10 * 6 + 2 * 2 = 64.
    const unsigned char* at = indices + static_cast<ptrdiff_t>(triangle) * stride;
    if (type == PHY_SHORT)
        return reinterpret_cast<const unsigned short*>(at)[corner];
    if (type == PHY_UCHAR)
        return at[corner];
    return reinterpret_cast<const int*>(at)[corner];
}

// The barycentric coordinates of a world point on a triangle of a triangle-mesh shape.
bool TriangleCoordinates(const Shape& shape, int triangle, const btVector3& point, float& u, float& v)
{
    // This check also guards the cast below, which is valid only for triangle meshes. On every
    // false return u and v keep the values the caller gave them.
    if (shape.GetType() != kShapeTriangleMesh || triangle < 0)
        return false;
    const btScaledBvhTriangleMeshShape* scaled =
        static_cast<const btScaledBvhTriangleMeshShape*>(shape.GetCollisionShape());
    const btStridingMeshInterface* mesh = scaled->getChildShape()->getMeshInterface();
    if (!mesh || mesh->getNumSubParts() < 1)
        return false;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType, indexType;
    // The lock is released at the end of the function, so from here on failures travel through
    // found instead of an early return, which would leave the mesh locked. Only sub-part 0 is
    // read.
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                           faceCount, indexType, 0);
    bool found = false;
    if (triangle < faceCount)
    {
        btVector3 corners[3];
        found = true;
        for (int i = 0; i < 3; ++i)
        {
            const int index = MeshIndex(indices, indexStride, indexType, triangle, i);
            // Once one index is out of range found stays false, so no later corner is read either.
            // Stored vertices are unscaled and get the shape's local scaling here, because the
            // pose used below holds only position and rotation.
            found = found && index >= 0 && index < vertexCount;
            if (found)
                corners[i] = MeshVertex(vertices, vertexStride, vertexType, index) * scaled->getLocalScaling();
        }
        if (found)
        {
            const Pose pose = shape.GetGlobalPose();
            // The corners are in the shape's own space, so the world point is brought there before
            // it is compared with them.
            const btVector3 local = ToBullet(pose).inverse() * point;
            const btVector3 e1 = corners[1] - corners[0];
            const btVector3 e2 = corners[2] - corners[0];
            const btVector3 p = local - corners[0];
            const btScalar d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2);
            const btScalar p1 = p.dot(e1), p2 = p.dot(e2);
            // This equals the squared length of the cross product of the two edges, so it is zero
            // for a triangle without area. The threshold keeps the divisions below from blowing
            // up; a right triangle with legs of 0.01 gives 1e-8 and passes easily.
            const btScalar denominator = d11 * d22 - d12 * d12;
            found = std::fabs(denominator) > 1e-20f;
            if (found)
            {
                // Solves p = u * e1 + v * e2, so u weighs corner 1, v corner 2, and corner 0 gets
                // 1 - u - v. With corners (0,0,0), (2,0,0), (0,4,0) and the point (0.5,1,0): d11 =
                // 4, d12 = 0, d22 = 16, p1 = 1, p2 = 4, the denominator is 64, and both u and v
                // come out as 0.25.
                u = (d22 * p1 - d12 * p2) / denominator;
                v = (d11 * p2 - d12 * p1) / denominator;
            }
        }
    }
    mesh->unLockReadOnlyVertexBase(0);
    return found;
}

// Serves three kinds of ray: all keeps every accepted hit, any stops at the first, and with both
// false the closest wins. What steers Bullet is m_closestHitFraction, which limits how far along
// the ray further hits are still looked for.
struct RayCollector : public btCollisionWorld::RayResultCallback
{
    RayCollector(const btVector3& from, const btVector3& to, int shapes, uint32_t groups, bool all, bool any)
        : from(from), to(to), shapes(shapes), groups(groups), all(all), any(any)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Actor* actor = ActorOfProxy(proxy);
        return ActorMatches(actor, shapes) && AnyShapeMatches(*actor, groups, true);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        Shape& shape = ShapeOfRayHit(result);
        // Returning the fraction unchanged keeps a refused shape from shortening the ray, so a
        // matching shape behind it can still be found.
        if (!ShapeMatches(shape, groups, true))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.shape = &shape;
        hit.point = FromBullet(from.lerp(to, result.m_hitFraction));
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FromBullet(normal);
        // The fraction runs over the whole segment, so the distance is in world units whatever the
        // length of the caller's direction: a segment of 100 hit at 0.25 gives 25.
        hit.distance = (to - from).length() * result.m_hitFraction;
        // For a mesh hit this is the triangle; where the info names a compound child (part -1) it
        // is that child's index.
        hit.faceID = result.m_localShapeInfo ? static_cast<uint32_t>(result.m_localShapeInfo->m_triangleIndex) : 0;
        // Part -1 means the index names a child and not a triangle, so there is nothing to compute
        // coordinates on.
        if (result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart != -1)
            TriangleCoordinates(shape, result.m_localShapeInfo->m_triangleIndex, from.lerp(to, result.m_hitFraction),
                                hit.u, hit.v);
        m_collisionObject = result.m_collisionObject;
        // The fraction is left alone here, so shapes behind this hit are reported too. Hits arrive
        // in the order of the walk, not by distance, and RaycastAllShapes sorts them afterwards.
        if (all)
        {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // One hit kept in place: a ray of the closest or any kind allocates nothing.
        closest = hit;
        found = true;
        if (any)
        {
            m_closestHitFraction = 0; // ends the walk over further objects
            return 0;
        }
        // Shortening the ray to this hit means that only nearer ones are reported from now on, so
        // overwriting the kept hit each time ends with the closest.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    btVector3 from;
    btVector3 to;
    int shapes;
    uint32_t groups;
    bool all;
    bool any;
    std::vector<RaycastHit> hits; // every hit, when all are asked for
    RaycastHit closest;           // otherwise the one kept
    bool found = false;
};

// Passes a compound child's hits on to the query's callback, naming the child (part -1, the child's
// index) where the child's own test names no part, as Bullet's compound walk does.
struct CompoundChildRayResult : public btCollisionWorld::RayResultCallback
{
    CompoundChildRayResult(int child, btCollisionWorld::RayResultCallback& query) : child(child), query(query)
    {
        // Bullet reads the fraction and flags from the callback it is handed, not from the query
        // behind it. Without this copy each object would start again with a full-length ray, and a
        // farther hit could replace a nearer one.
        m_closestHitFraction = query.m_closestHitFraction;
        m_flags = query.m_flags;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.needsCollision(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Lives only for this call, so the query has to read the info inside addSingleResult and
        // must not keep the pointer.
        btCollisionWorld::LocalShapeInfo childInfo;
        childInfo.m_shapePart = -1;
        childInfo.m_triangleIndex = child;
        // A mesh child brings its own part and triangle, which the query needs for the face and
        // its coordinates; they must not be overwritten.
        if (!result.m_localShapeInfo)
            result.m_localShapeInfo = &childInfo;
        const btScalar fraction = query.addSingleResult(result, normalInWorldSpace);
        // Carries the query's decision back, so the rest of this child's test is cut at the new
        // limit, or at 0 once an any query is satisfied.
        m_closestHitFraction = query.m_closestHitFraction;
        return fraction;
    }

    int child;
    btCollisionWorld::RayResultCallback& query;
};

// The world's ray test, object by object along the broadphase, with one shortcut: every actor is a
// compound, and one with a single shape (a terrain, most colliders) has its shape tested at the child's
// pose directly, where Bullet would walk the compound's child tree (allocating its stack) for the one
// child. The same child at the same pose gets the same ray, so the hits are the same.
struct WorldRayTest : public btBroadphaseRayCallback
{
    WorldRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& query) : query(query)
    {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis)
        {
            // The broadphase reads these inherited fields for its box tests, so they must be
            // filled before the walk starts. An axis the ray does not move along gets a huge value
            // in place of a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // The direction has unit length by now, so this is the length of the segment and the
        // broadphase looks no farther than its end.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // An any query sets the fraction to 0 on its first hit. The remaining objects then cost
        // just this comparison, with no filtering and no exact test.
        if (query.m_closestHitFraction == 0)
            return false;
        btCollisionObject* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!query.needsCollision(object->getBroadphaseHandle()))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound())
        {
            const btCompoundShape* compound = static_cast<const btCompoundShape*>(shape);
            if (compound->getNumChildShapes() == 1)
            {
                // The child's world pose is the object's pose times the child's own. The wrapper
                // still names the actor's object, because ShapeOfRayHit finds the shape through
                // it.
                const btTransform childPose = object->getWorldTransform() * compound->getChildTransform(0);
                const btCollisionObjectWrapper child(nullptr, compound->getChildShape(0), object, childPose, -1, 0);
                CompoundChildRayResult result(0, query);
                btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &child, result);
                return true;
            }
        }
        // An actor with several shapes goes through Bullet's ordinary compound walk.
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(), query);
        return true;
    }

    btTransform fromPose;
    btTransform toPose;
    btCollisionWorld::RayResultCallback& query;
};

void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& query)
{
    WorldRayTest test(from, to, query);
    world.getBroadphase()->rayTest(from, to, test);
}

struct OverlapCollector : public btCollisionWorld::ContactResultCallback
{
    OverlapCollector(int shapes, uint32_t groups, bool stopAtFirst)
        : shapes(shapes), groups(groups), stopAtFirst(stopAtFirst)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // After the first find further objects are refused, so a yes-or-no check does not pay for
        // their contact tests.
        if (stopAtFirst && !found.empty())
            return false;
        const Actor* actor = ActorOfProxy(proxy);
        return ActorMatches(actor, shapes) && AnyShapeMatches(*actor, groups, false);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override
    {
        // Bullet may also report points of shapes that are merely near. A positive distance is a
        // gap and is dropped, while exact touching at 0 counts as overlap.
        if (point.getDistance() > 0)
            return 0;
        // The query object carries no actor; the other side is the hit.
        const bool otherIsFirst = wrapper0->getCollisionObject()->getUserPointer() != nullptr;
        const btCollisionObject* object =
            otherIsFirst ? wrapper0->getCollisionObject() : wrapper1->getCollisionObject();
        // The index belongs to the same side as the object, so it has to be picked with the same
        // flag; the other side's index would name the wrong child.
        const int child = object->getCollisionShape()->isCompound() ? (otherIsFirst ? index0 : index1) : 0;
        Shape& shape = ShapeOfChild(object, child);
        // One pair of shapes can yield several contact points, so a shape already listed is not
        // added again and the returned count is one of shapes.
        if (ShapeMatches(shape, groups, false) && std::find(found.begin(), found.end(), &shape) == found.end())
            found.push_back(&shape);
        return 0;
    }

    int shapes;
    uint32_t groups;
    bool stopAtFirst;
    std::vector<Shape*> found;
};

struct BoundsCollector : public btBroadphaseAabbCallback
{
    BoundsCollector(const Vector3f& minimum, const Vector3f& maximum, int shapes, uint32_t groups,
                    std::vector<Shape*>& found)
        : minimum(minimum), maximum(maximum), shapes(shapes), groups(groups), found(found)
    {
    }

    // The broadphase box spans a whole actor, so each shape's own bounds are compared again;
    // otherwise a far shape of a touched actor would be listed. The comparisons are inclusive: a
    // shape from x = 1 to 2 matches a query that ends at x = 1. This compares boxes only, so a
    // listed shape need not reach into the region with its real surface.
    bool process(const btBroadphaseProxy* proxy) override
    {
        const Actor* actor = ActorOfProxy(const_cast<btBroadphaseProxy*>(proxy));
        if (!ActorMatches(actor, shapes))
            return true;
        for (int i = 0; i < actor->GetShapeCount(); ++i)
        {
            Shape& shape = actor->GetShape(i);
            if (!ShapeMatches(shape, groups, false))
                continue;
            Vector3f low, high;
            shape.GetWorldBounds(low, high);
            if (low.x <= maximum.x && high.x >= minimum.x && low.y <= maximum.y && high.y >= minimum.y &&
                low.z <= maximum.z && high.z >= minimum.z)
                found.push_back(&shape);
        }
        return true;
    }

    Vector3f minimum, maximum;
    int shapes;
    uint32_t groups;
    std::vector<Shape*>& found;
};

struct SweepCollector : public btCollisionWorld::ConvexResultCallback
{
    SweepCollector(int shapes, uint32_t groups, bool all) : shapes(shapes), groups(groups), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Actor* actor = ActorOfProxy(proxy);
        // Exclusion is by actor, so all shapes of the excluded one are passed over. With exclude
        // left null, objects without an actor are still refused.
        return actor != exclude && ActorMatches(actor, shapes) && AnyShapeMatches(*actor, groups, false);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_hitCollisionObject;
        int child = 0;
        if (object->getCollisionShape()->isCompound() && result.m_localShapeInfo &&
            result.m_localShapeInfo->m_shapePart == -1)
            child = result.m_localShapeInfo->m_triangleIndex;
        Shape& shape = ShapeOfChild(object, child);
        if (!ShapeMatches(shape, groups, false))
            return m_closestHitFraction;
        SweepHit hit;
        hit.shape = &shape;
        // The point is taken over as it is, while the normal is turned by the object's rotation
        // when Bullet reports it in local space.
        hit.point = FromBullet(result.m_hitPointLocal);
        hit.normal = FromBullet(normalInWorldSpace ? result.m_hitNormalLocal
                                                   : object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        hit.t = result.m_hitFraction;
        // Each shape appears at most once, with its earliest contact: if a mesh reports t = 0.6
        // and then 0.3, the entry is replaced and not doubled. Without the all flag the list never
        // grows beyond one hit.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const SweepHit& h) { return h.shape == &shape; });
        if (same != hits.end())
        {
            if (hit.t < same->t)
                *same = hit;
        }
        else if (all || hits.empty())
            hits.push_back(hit);
        else if (hit.t < hits[0].t)
            hits[0] = hit;
        // As with rays, an unchanged fraction keeps the sweep at full length so that shapes
        // farther along are found too.
        if (all)
            return m_closestHitFraction;
        m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        return m_closestHitFraction;
    }

    int shapes;
    uint32_t groups;
    bool all;
    const Actor* exclude = nullptr;
    std::vector<SweepHit> hits;
};

bool IsFiniteVector(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The temporary object is never added to the world and has no user pointer, which is how the
// collector tells it from the actor it meets. It only borrows the shape, which must outlive the
// call.
void Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, OverlapCollector& collector)
{
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    world.contactTest(&query, collector);
}

// Bullet's capsule stands along its local Y axis, centred on the origin, so it is moved to the
// midpoint and Y is turned onto the axis. For ends (0,0,0) and (2,0,0) the centre is (1,0,0). Ends
// that coincide have no direction and keep the identity rotation, leaving a sphere.
btTransform CapsulePose(const Vector3f& p0, const Vector3f& p1)
{
    const btVector3 a = ToBullet(p0);
    const btVector3 b = ToBullet(p1);
    const btVector3 axis = b - a;
    btQuaternion rotation = btQuaternion::getIdentity();
    if (axis.length2() > 1e-12f)
        rotation = shortestArcQuat(btVector3(0, 1, 0), axis.normalized());
    return btTransform(rotation, (a + b) * 0.5f);
}
} // namespace

bool Scene::RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, int shapes, uint32_t groups,
                            float maxDistance) const
{
    // The distance is checked for NaN alone, so an infinite one is allowed and means a ray without
    // a practical limit.
    if (!IsFiniteVector(origin) || !IsFiniteVector(direction) || std::isnan(maxDistance))
        return false;
    // The cap keeps later arithmetic finite: infinity times a zero component of the direction
    // would be NaN, and a length near the float maximum would overflow when squared, while 1e18
    // squared still fits. The direction is not normalized, so a direction of length 2 with a
    // distance of 10 reaches 20 units.
    const float length = std::min(maxDistance, 1e18f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    RayCollector collector(from, to, shapes, groups, false, true);
    RayTest(m_World->world, from, to, collector);
    return collector.found;
}

Shape* Scene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, int shapes, RaycastHit& hit,
                                  uint32_t groups, float maxDistance) const
{
    if (!IsFiniteVector(origin) || !IsFiniteVector(direction) || std::isnan(maxDistance))
        return nullptr;
    const float length = std::min(maxDistance, 1e18f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    RayCollector collector(from, to, shapes, groups, false, false);
    RayTest(m_World->world, from, to, collector);
    if (!collector.found)
        return nullptr;
    // The caller's hit is written only on success and keeps its old content on a miss.
    hit = collector.closest;
    return hit.shape;
}

int Scene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, int shapes,
                            std::vector<RaycastHit>& hits, uint32_t groups, float maxDistance) const
{
    if (!IsFiniteVector(origin) || !IsFiniteVector(direction) || std::isnan(maxDistance))
        return 0;
    const float length = std::min(maxDistance, 1e18f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    RayCollector collector(from, to, shapes, groups, true, false);
    RayTest(m_World->world, from, to, collector);
    // Only the new hits are sorted; entries already in the caller's vector stay in front of them.
    // Unlike sweeps, hits are not merged by shape, so one shape can appear more than once.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
    return static_cast<int>(collector.hits.size());
}

int Scene::OverlapSphereShapes(const Vector3f& center, float radius, int shapes, std::vector<Shape*>& result,
                               uint32_t groups) const
{
    // Written as a negated comparison so that a NaN radius is refused along with negative ones.
    if (!IsFiniteVector(center) || !(radius >= 0) || !std::isfinite(radius))
        return 0;
    // A radius of zero is accepted and becomes a tiny sphere, in effect a test of the point.
    btSphereShape sphere(std::max(radius, 1e-6f));
    OverlapCollector collector(shapes, groups, false);
    Overlap(m_World->world, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), collector);
    result.insert(result.end(), collector.found.begin(), collector.found.end());
    return static_cast<int>(collector.found.size());
}

int Scene::OverlapBoxShapes(const Pose& pose, const Vector3f& halfExtents, int shapes, std::vector<Shape*>& result,
                            uint32_t groups) const
{
    if (!IsFiniteVector(pose.position) || !IsFiniteVector(halfExtents))
        return 0;
    btBoxShape box(ToBullet(halfExtents));
    OverlapCollector collector(shapes, groups, false);
    Overlap(m_World->world, box, ToBullet(pose), collector);
    result.insert(result.end(), collector.found.begin(), collector.found.end());
    return static_cast<int>(collector.found.size());
}

int Scene::ShapesTouchingBounds(const Vector3f& minimum, const Vector3f& maximum, int shapes,
                                std::vector<Shape*>& result, uint32_t groups) const
{
    if (!IsFiniteVector(minimum) || !IsFiniteVector(maximum))
        return 0;
    // The collector writes straight into the caller's vector, so the count is taken from its
    // growth.
    const size_t before = result.size();
    BoundsCollector collector(minimum, maximum, shapes, groups, result);
    m_World->world.getBroadphase()->aabbTest(ToBullet(minimum), ToBullet(maximum), collector);
    return static_cast<int>(result.size() - before);
}

bool Scene::CheckOverlapSphere(const Vector3f& center, float radius, int shapes, uint32_t groups) const
{
    if (!IsFiniteVector(center) || !(radius >= 0) || !std::isfinite(radius))
        return false;
    btSphereShape sphere(std::max(radius, 1e-6f));
    OverlapCollector collector(shapes, groups, true);
    Overlap(m_World->world, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), collector);
    return !collector.found.empty();
}

bool Scene::CheckOverlapCapsule(const Vector3f& p0, const Vector3f& p1, float radius, int shapes, uint32_t groups) const
{
    if (!IsFiniteVector(p0) || !IsFiniteVector(p1) || !(radius >= 0) || !std::isfinite(radius))
        return false;
    // The height is the distance between the two cap centres and leaves the caps out: ends 1 apart
    // with a radius of 0.5 make a capsule 2 long.
    btCapsuleShape capsule(std::max(radius, 1e-6f), (ToBullet(p1) - ToBullet(p0)).length());
    OverlapCollector collector(shapes, groups, true);
    Overlap(m_World->world, capsule, CapsulePose(p0, p1), collector);
    return !collector.found.empty();
}

int Scene::LinearCapsuleSweep(const Vector3f& p0, const Vector3f& p1, float radius, const Vector3f& motion,
                              uint32_t flags, std::vector<SweepHit>& hits, uint32_t groups) const
{
    // A sweep needs a radius above zero; it is not raised to a minimum as in the overlap checks.
    if (!IsFiniteVector(p0) || !IsFiniteVector(p1) || !IsFiniteVector(motion) || !(radius > 0) ||
        !std::isfinite(radius))
        return 0;
    // If neither statics nor dynamics are asked for, this stays 0 and every actor is refused.
    int shapes = 0;
    if (flags & kSweepStatics)
        shapes |= kQueryStaticShapes;
    if (flags & kSweepDynamics)
        shapes |= kQueryDynamicShapes;
    btCapsuleShape capsule(radius, (ToBullet(p1) - ToBullet(p0)).length());
    const btTransform start = CapsulePose(p0, p1);
    // Start and end share one rotation, so the capsule only slides. A hit's t is the fraction of
    // the motion covered: with a motion of 10 units, t = 0.3 is a contact after 3.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBullet(motion));
    SweepCollector collector(shapes, groups, (flags & kSweepAllHits) != 0);
    m_World->world.convexSweepTest(&capsule, start, end, collector);
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const SweepHit& a, const SweepHit& b) { return a.t < b.t; });
    hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
    return static_cast<int>(collector.hits.size());
}

// Takes its transforms as given, without the finite checks of the Scene methods, so the caller
// must pass valid ones. Hits are appended in the order found, not sorted by t, which matters when
// all of them are requested. The excluded actor lets a moving actor be swept without meeting its
// own shapes.
void SweepConvexShape(const SceneWorld& world, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, uint32_t flags, const Actor* exclude, std::vector<SweepHit>& hits,
                      uint32_t groups)
{
    int shapes = 0;
    if (flags & kSweepStatics)
        shapes |= kQueryStaticShapes;
    if (flags & kSweepDynamics)
        shapes |= kQueryDynamicShapes;
    SweepCollector collector(shapes, groups, (flags & kSweepAllHits) != 0);
    collector.exclude = exclude;
    world.world.convexSweepTest(&shape, from, to, collector);
    hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
}
} // namespace PhysicsKit
