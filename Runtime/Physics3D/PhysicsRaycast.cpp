/*
 * Casts single rays and batches of segments against the main scene and reports what they hit by
 * instance ID, not by pointer. A single ray is one locked kit query. A batch puts one box around
 * all its segments, asks the kit for the shapes in it, and copies their bounds and IDs; each
 * segment then passes a cheap bounds test before any exact cast. The lock covers the kit query,
 * the copying and the casts that read live shape data, while the rest works on scratch memory
 * owned by the thread.
 */
#include "Runtime/Physics3D/PhysicsRaycast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/ShapeRaycaster.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

namespace
{
// Widens boxes on every side, so that flat bounds or a contact exactly on a face still count as an
// overlap after rounding.
const float kBoundsMargin = 1e-5f;
// Segments no longer than this are skipped, since dividing by such a length gives no dependable
// direction.
const float kMinSegmentLength = 1e-6f;

// Takes the two corners in any order and builds the box from its midpoint and half size: (0, 0, 0)
// and (2, 4, 6) without a margin give (1, 2, 3) for both.
AABB BoxAround(const Vector3f& a, const Vector3f& b, float margin)
{
    const Vector3f low(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::min(a.z, b.z) - margin);
    const Vector3f high(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin, std::max(a.z, b.z) + margin);
    return AABB((low + high) * 0.5f, (high - low) * 0.5f);
}

// The body a hit belongs to: the attached rigid body, or the collider itself when it is static.
int BodyInstanceID(const Collider& collider)
{
    const Rigidbody* body = collider.GetAttachedRigidbody();
    return body ? body->GetInstanceID() : collider.GetInstanceID();
}
} // namespace

bool PhysicsRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit)
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return false;
    PhysicsKit::RaycastHit kitHit;
    m_Lock.Lock();
    PhysicsKit::Shape* shape = scene->RaycastClosestShape(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes,
                                                          kitHit, layerMask, maxDistance);
    m_Lock.Unlock();
    if (!shape)
        return false;
    hit.point = kitHit.point;
    hit.normal = kitHit.normal;
    hit.distance = kitHit.distance;
    // A shape's user data is its collider.
    Collider* collider = static_cast<Collider*>(shape->GetUserData());
    // An ID of 0 stands for a shape without a collider. For a collider with no rigid body, both
    // IDs are the same.
    hit.colliderInstanceID = collider ? collider->GetInstanceID() : 0;
    hit.rigidbodyInstanceID = collider ? BodyInstanceID(*collider) : 0;
    return true;
}

int PhysicsRaycast::BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits,
                                   uint32_t layerMask, bool staticOnly)
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene || !segments || !hits || count <= 0)
        return 0;
    // Starting from a real point and not from zero keeps the world origin out of the box. Segments
    // (1, 0, 0) to (3, 0, 0) and (2, 5, 0) to (2, 6, 0) give low (1, 0, 0) and high (3, 6, 0).
    Vector3f low = segments[0].start;
    Vector3f high = segments[0].start;
    for (int i = 0; i < count; ++i)
        for (const Vector3f& point : {segments[i].start, segments[i].end})
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], point[axis]);
                high[axis] = std::max(high[axis], point[axis]);
            }
    const AABB all = BoxAround(low, high, kBoundsMargin);

    // What every segment tests, gathered once under the lock: the casting shapes (triggers never
    // count) with their poses read for the whole batch, and their bounds axis by axis, so the
    // per-segment overlap test is a straight loop. The scratch is the thread's own and is kept, so
    // a batch allocates nothing once it has grown.
    struct Target
    {
        PhysicsKit::ShapeRaycaster caster;
        int colliderInstanceID;
        int bodyInstanceID;
    };
    struct Scratch
    {
        std::vector<PhysicsKit::Shape*> shapes;
        std::vector<Target> targets;
        std::vector<float> bounds[6];
        std::vector<uint32_t> touching;
    };
    static thread_local Scratch scratch;
    std::vector<PhysicsKit::Shape*>& shapes = scratch.shapes;
    std::vector<Target>& targets = scratch.targets;
    // The lists still hold this thread's previous batch, whose shape pointers may be stale by now,
    // so they are emptied before use.
    shapes.clear();
    targets.clear();
    for (std::vector<float>& axis : scratch.bounds)
        axis.clear();
    // Colliders whose bounds touch the segments' box: the broad phase alone, the casts below are exact.
    m_Lock.Lock();
    scene->ShapesTouchingBounds(all.GetMin(), all.GetMax(),
                                staticOnly ? PhysicsKit::kQueryStaticShapes : PhysicsKit::kQueryAllShapes, shapes,
                                layerMask);
    // Bounds the work of one batch: of 300 shapes, the first 256 in the kit's order are cast
    // against and the others can't be hit. Triggers are dropped only afterwards, so they use up
    // places too.
    if (shapes.size() > static_cast<size_t>(kMaxBatchShapes))
        shapes.resize(kMaxBatchShapes);
    for (PhysicsKit::Shape* shape : shapes)
    {
        const Collider* collider = static_cast<const Collider*>(shape->GetUserData());
        if (!collider || collider->GetIsTrigger())
            continue;
        // A target and its six bounds are added together, so one index means the same shape in all
        // these lists. Any further filter has to skip the shape before this point.
        targets.push_back({PhysicsKit::ShapeRaycaster(*shape), collider->GetInstanceID(), BodyInstanceID(*collider)});
        Vector3f minimum, maximum;
        shape->GetWorldBounds(minimum, maximum);
        for (int axis = 0; axis < 3; ++axis)
        {
            scratch.bounds[axis].push_back(minimum[axis] - kBoundsMargin);
            scratch.bounds[3 + axis].push_back(maximum[axis] + kBoundsMargin);
        }
    }
    m_Lock.Unlock();
    const int targetCount = static_cast<int>(targets.size());
    // Taken after the last push_back, because a growing vector may move its data.
    const float *minX = scratch.bounds[0].data(), *minY = scratch.bounds[1].data(), *minZ = scratch.bounds[2].data();
    const float *maxX = scratch.bounds[3].data(), *maxY = scratch.bounds[4].data(), *maxZ = scratch.bounds[5].data();
    // Padded to whole groups of kGroup, the padding never touching.
    const int kGroup = 8;
    // The count is rounded up to a multiple of 8: 13 targets get 16 flags, 16 keep 16 and 0 keep
    // 0. The zero padding lets the group test below read a full group past the last target.
    scratch.touching.assign((targets.size() + kGroup - 1) / kGroup * kGroup, 0u);
    uint32_t* touching = scratch.touching.data();

    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const Vector3f delta = segment.end - segment.start;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        // Written as a negated comparison so that a NaN length, for which every comparison is
        // false, is skipped too.
        if (!(length > kMinSegmentLength))
            continue;
        const Vector3f low(std::min(segment.start.x, segment.end.x), std::min(segment.start.y, segment.end.y),
                           std::min(segment.start.z, segment.end.z));
        const Vector3f high(std::max(segment.start.x, segment.end.x), std::max(segment.start.y, segment.end.y),
                            std::max(segment.start.z, segment.end.z));
        uint32_t any = 0;
        for (int s = 0; s < targetCount; ++s)
        {
            // The single & evaluates all six comparisons without branching. Boxes that merely
            // touch count as overlapping.
            touching[s] = (low.x <= maxX[s]) & (high.x >= minX[s]) & (low.y <= maxY[s]) & (high.y >= minY[s]) &
                          (low.z <= maxZ[s]) & (high.z >= minZ[s]);
            any |= touching[s];
        }
        if (!any)
            continue;
        const Vector3f direction = delta * (1.0f / length);
        bool found = false;
        float nearest = 0;
        RaycastSegmentHit best;
        // Which shapes a segment touches follows no pattern a guess could learn: a group of shapes that
        // none of them touches is passed over in one test.
        for (int s = 0; s < targetCount; ++s)
        {
            if (s % kGroup == 0)
            {
                uint32_t group = 0;
                for (int g = 0; g < kGroup; ++g)
                    group |= touching[s + g];
                if (!group)
                {
                    // The loop's own ++s adds the last step: from s = 8 this goes to 15, and the
                    // loop moves on to 16, the next group.
                    s += kGroup - 1;
                    continue;
                }
            }
            if (!touching[s])
                continue;
            PhysicsKit::RaycastHit kitHit;
            const PhysicsKit::ShapeRaycaster& caster = targets[s].caster;
            bool hit;
            // A caster that works from its own copy needs no lock, so threads can run such casts
            // side by side. The others read the kit's shape and are locked one cast at a time.
            if (caster.ReadsOnlyItsCopy())
                hit = caster.Raycast(segment.start, direction, length, kitHit);
            else
            {
                m_Lock.Lock();
                hit = caster.Raycast(segment.start, direction, length, kitHit);
                m_Lock.Unlock();
            }
            if (!hit)
                continue;
            // Hits are ranked by the squared distance from the segment's start, which gives the
            // same order as the distance without a square root. On a tie the earlier target stays.
            const Vector3f offset = kitHit.point - segment.start;
            const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
            if (found && squared >= nearest)
                continue;
            found = true;
            nearest = squared;
            best.segmentIndex = i;
            best.point = kitHit.point;
            best.normal = kitHit.normal;
            best.colliderInstanceID = targets[s].colliderInstanceID;
            best.rigidbodyInstanceID = targets[s].bodyInstanceID;
        }
        // Segments without a hit leave no entry, so the results are packed and segmentIndex leads
        // back to the input. If only segments 1 and 4 of five hit something, hits[0] and hits[1]
        // carry 1 and 4, and 2 is returned. The caller's array needs room for count entries, as
        // every segment may hit.
        if (found)
            hits[written++] = best;
    }
    return written;
}
