/*
 * Builds small scenes of box and sphere colliders and checks what the physics manager and IRaycast
 * report for rays, overlaps, capsule sweeps and batches of segments. PhysicsQueries starts the
 * engine's classes before each test body, and PlaceCollider then adds one collider and hands back
 * its component. The expected distances follow from boxes that reach 0.5 from their center along
 * each axis. Batch results are packed: a segment that misses leaves no record, and segmentIndex
 * leads from a record back to its segment.
 */
#include "PhysicsTestFixture.h"

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// className must name the component type T, because the pointer QueryComponent returns is
// dereferenced unchecked. The objects are not deleted by the tests; the fixture's TearDown
// collects what remains.
template <class T> T& PlaceCollider(const char* className, const Vector3f& position, int layer = 0)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Collider", "Transform", className, nullptr);
    gameObject->SetLayer(layer);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    return *gameObject->QueryComponent<T>();
}

const float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

class PhysicsQueries : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp must run first: it stops the engine host and resets the globals, which
        // would undo StartClasses.
        PhysicsTest::SetUp();
        StartClasses();
    }

    // Starts at z = -10 and heads towards +z, so a box at the origin is met at z = -0.5; x shifts
    // the whole ray sideways.
    Ray AlongZ(float x = 0) const
    {
        Ray ray;
        ray.m_Origin = Vector3f(x, 0, -10);
        ray.m_Direction = Vector3f(0, 0, 1);
        return ray;
    }
};

TEST_F(PhysicsQueries, RaycastAllReportsEveryColliderOnTheRay)
{
    BoxCollider& near = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    BoxCollider& far = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 5));
    const std::vector<RaycastHitRecord>& hits = GetPhysicsManager().RaycastAll(AlongZ(), kInfinity, ~0u);
    ASSERT_EQ(hits.size(), 2u);
    // No order is assumed between the two hits: if the near box is at index 0 the far one must be
    // at 1, otherwise at 0.
    const bool nearFirst = hits[0].collider == &near;
    EXPECT_EQ(hits[nearFirst ? 1 : 0].collider, &far);
    // At x = 3 the ray passes the boxes, which end at x = 0.5.
    EXPECT_TRUE(GetPhysicsManager().RaycastAll(AlongZ(3), kInfinity, ~0u).empty());
    EXPECT_TRUE(GetPhysicsManager().RaycastTest(AlongZ(), 100, ~0u));
    // A layer mask of 0 selects no layer, so the same ray that just hit now reports nothing.
    EXPECT_FALSE(GetPhysicsManager().RaycastTest(AlongZ(), 100, 0));
}

// The first probe's center is about 0.78 from the sphere's, and the probe reaches in to about
// 0.73, so a check of bounds alone would report it and an exact one does not.
TEST_F(PhysicsQueries, OverlapSphereTestsExactGeometryOnEveryLayer)
{
    SphereCollider& sphere = PlaceCollider<SphereCollider>("SphereCollider", Vector3f(0, 0, 0), 2);
    // Inside the sphere's bounds near their corner, but outside the sphere itself.
    EXPECT_TRUE(GetPhysicsManager().OverlapSphere(Vector3f(0.45f, 0.45f, 0.45f), 0.05f, ~0u).empty());
    // This probe spans x = 0.4 to 0.8 and so cuts into the sphere.
    const std::vector<Collider*>& found = GetPhysicsManager().OverlapSphere(Vector3f(0.6f, 0, 0), 0.2f, ~0u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &sphere);
    // The same probe with only layer 2, the sphere's own, masked out finds nothing.
    EXPECT_FALSE(GetPhysicsManager().CheckSphere(Vector3f(0.6f, 0, 0), 0.2f, ~(1u << 2)));
}

TEST_F(PhysicsQueries, UnlimitedSweepsTravelAMillionUnits)
{
    BoxCollider& box = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    RaycastHitRecord hit;
    // The capsule's front starts at z = -10 + 0.25 = -9.75 and the box face is at z = -0.5, which
    // gives the distance of 9.25.
    ASSERT_TRUE(GetPhysicsManager().CapsuleCast(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1),
                                                kInfinity, hit, ~0u));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 9.25f, 0.05f); // the kit's fraction of the 1e6 sweep, times 1e6
    EXPECT_EQ(hit.barycentric.x, 0);
    // A limit of 5 ends the sweep short of the 9.25 needed to touch the box.
    EXPECT_FALSE(GetPhysicsManager().CapsuleCast(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1),
                                                 5, hit, ~0u));
    EXPECT_EQ(GetPhysicsManager()
                  .CapsuleCastAll(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1), kInfinity, ~0u)
                  .size(),
              1u);
}

TEST_F(PhysicsQueries, IgnoreCollisionNeedsTwoLiveColliders)
{
    BoxCollider& a = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    BoxCollider& b = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 5));
    b.SetEnabled(false);
    // The capture has to be in place before the call that logs the message.
    LogCapture log;
    GetPhysicsManager().IgnoreCollision(a, b, true);
    EXPECT_TRUE(
        log.Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"));
}

namespace
{
RaycastSegment Segment(const Vector3f& start, const Vector3f& end)
{
    RaycastSegment segment;
    segment.start = start;
    segment.end = end;
    return segment;
}
} // namespace

// Four segments go in and two records come out, so hits[1] belongs to segment 3, not segment 1.
// The trigger and the segment without length yield no record.
TEST_F(PhysicsQueries, BatchSegmentCastsKeepTheNearestSolidHitPerSegment)
{
    BoxCollider& near = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 3));
    BoxCollider& trigger = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(4, 0, 0));
    trigger.SetIsTrigger(true);
    const RaycastSegment segments[] = {
        Segment(Vector3f(0, 0, 10), Vector3f(0, 0, -10)), // through both boxes: the far one is nearer its start
        Segment(Vector3f(4, 0, -5), Vector3f(4, 0, 5)),   // only the trigger
        Segment(Vector3f(0, 0, -5), Vector3f(0, 0, -5)),  // no length
        Segment(Vector3f(0, 0, -5), Vector3f(0, 0, 5)),
    };
    RaycastSegmentHit hits[4];
    IRaycast* raycast = GetIRaycast();
    ASSERT_NE(raycast, nullptr);
    ASSERT_EQ(raycast->BatchIntersect(segments, 4, hits, ~0u, false), 2);
    EXPECT_EQ(hits[0].segmentIndex, 0);
    // Coming from z = 10, the segment first meets the box at z = 3 on its far face, 3 + 0.5.
    EXPECT_NEAR(hits[0].point.z, 3.5f, 1e-3f);
    EXPECT_EQ(hits[1].segmentIndex, 3);
    EXPECT_NEAR(hits[1].point.z, -0.5f, 1e-3f);
    EXPECT_EQ(hits[1].colliderInstanceID, near.GetInstanceID());
    // A collider without a Rigidbody reports its own ID in the rigidbody field too.
    EXPECT_EQ(hits[1].rigidbodyInstanceID, near.GetInstanceID());
    EXPECT_EQ(raycast->BatchIntersect(segments, 4, hits, 0, false), 0);
}

TEST_F(PhysicsQueries, ABatchOverManyCollidersAgreesWithClosestHitRays)
{
    // 21 boxes in a row along x, every third one a step higher, and segments over each, along the row
    // through several boxes, and beside it: the batch's nearest hit is the single ray's.
    std::vector<int> ids;
    // Centers run from x = 0 to 40. Low boxes span y = -0.5 to 0.5 and raised ones 0 to 1, so a
    // height of 0.25 crosses both kinds and 0.75 only the raised.
    for (int i = 0; i < 21; ++i)
        ids.push_back(
            PlaceCollider<BoxCollider>("BoxCollider", Vector3f(static_cast<float>(i) * 2, i % 3 == 0 ? 0.5f : 0, 0))
                .GetInstanceID());
    std::vector<RaycastSegment> segments;
    // Each slanted segment stays within 0.25 of its box's center in x, so it can meet only that
    // box, whose half width is 0.5.
    for (int i = 0; i < 21; ++i)
        segments.push_back(Segment(Vector3f(static_cast<float>(i) * 2 + 0.25f, 3, 0.1f),
                                   Vector3f(static_cast<float>(i) * 2 - 0.25f, -3, -0.1f)));
    segments.push_back(Segment(Vector3f(41, 0.25f, 0), Vector3f(-1, 0.25f, 0))); // along the row, from the end
    segments.push_back(Segment(Vector3f(13, 0.75f, 0), Vector3f(29, 0.75f, 0))); // only the raised ones
    segments.push_back(Segment(Vector3f(-1, 0, 5), Vector3f(41, 0, 5)));         // beside the row
    segments.push_back(Segment(Vector3f(39.5f, 3, 0), Vector3f(40.5f, -3, 0)));  // the last box
    IRaycast* raycast = GetIRaycast();
    std::vector<RaycastSegmentHit> hits(segments.size());
    const int hitCount =
        raycast->BatchIntersect(segments.data(), static_cast<int>(segments.size()), hits.data(), ~0u, false);
    // Walks the packed batch records in step with the segments. It advances only on a hit, so the
    // comparison also requires the records to be in segment order.
    int next = 0;
    for (int i = 0; i < static_cast<int>(segments.size()); ++i)
    {
        const Vector3f delta = segments[i].end - segments[i].start;
        Ray ray;
        ray.m_Origin = segments[i].start;
        // The division is sound because no segment here has zero length.
        ray.m_Direction = delta / Magnitude(delta);
        RaycastHit closest;
        const bool hit = raycast->Raycast(ray, Magnitude(delta), ~0u, closest);
        // Fails both when the batch misses a hit of the single ray and when it reports an extra
        // one. Once it passes with a hit, hits[next] is a filled record.
        ASSERT_EQ(hit, next < hitCount && hits[next].segmentIndex == i) << "segment " << i;
        if (!hit)
            continue;
        EXPECT_EQ(hits[next].colliderInstanceID, closest.colliderInstanceID) << "segment " << i;
        // The scene's ray meets the shape's collision margin, a few thousandths out; the batch the face.
        EXPECT_NEAR(hits[next].point.x, closest.point.x, 1e-2f) << "segment " << i;
        EXPECT_NEAR(hits[next].point.y, closest.point.y, 1e-2f) << "segment " << i;
        ++next;
    }
    EXPECT_EQ(next, hitCount);
    // Segments 0 to 20 all hit, so records 21 and 22 still match their segment numbers. The miss
    // beside the row comes later, at segment 23.
    EXPECT_EQ(hits[21].colliderInstanceID, ids[20]) << "along the row from its end";
    // Starting at x = 13, the segment is already past raised box 6, which ends at 12.5, so box 9
    // at x = 18 comes first.
    EXPECT_EQ(hits[22].colliderInstanceID, ids[9]) << "the first raised box on the way";
}

TEST_F(PhysicsQueries, ABatchHitOnABodysColliderNamesTheBody)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Body", "Transform", "BoxCollider", "Rigidbody", nullptr);
    Rigidbody* body = gameObject->QueryComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetIsKinematic(true);
    const RaycastSegment segment = Segment(Vector3f(0, 0, -5), Vector3f(0, 0, 5));
    RaycastSegmentHit hit;
    ASSERT_EQ(GetIRaycast()->BatchIntersect(&segment, 1, &hit, ~0u, false), 1);
    EXPECT_EQ(hit.colliderInstanceID, gameObject->QueryComponent<BoxCollider>()->GetInstanceID());
    EXPECT_EQ(hit.rigidbodyInstanceID, body->GetInstanceID());
    // The last argument limits the batch to static colliders, and a collider on a body does not
    // count as one even when the body is kinematic.
    EXPECT_EQ(GetIRaycast()->BatchIntersect(&segment, 1, &hit, ~0u, true), 0) << "static colliders only";
}

// The workers share the segments and the raycast interface, which are set up before the threads
// start, while each has its own hit buffer.
TEST_F(PhysicsQueries, BatchSegmentCastsRunOnSeveralWorkersAtOnce)
{
    for (int i = 0; i < 8; ++i)
        PlaceCollider<SphereCollider>("SphereCollider", Vector3f(static_cast<float>(i) * 2, 0, 0));
    std::vector<RaycastSegment> segments;
    // Segment i aims at the center of sphere i % 8, so all 64 hit in every round.
    for (int i = 0; i < 64; ++i)
        segments.push_back(
            Segment(Vector3f(static_cast<float>(i % 8) * 2, 0, -5), Vector3f(static_cast<float>(i % 8) * 2, 0, 5)));
    IRaycast* raycast = GetIRaycast();
    std::atomic<int> total{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back(
            [&]
            {
                std::vector<RaycastSegmentHit> hits(segments.size());
                for (int round = 0; round < 10; ++round)
                    total += raycast->BatchIntersect(segments.data(), static_cast<int>(segments.size()), hits.data(),
                                                     ~0u, true);
            });
    // The threads hold references to this function's locals, so they must be joined before it
    // returns and before the total is read.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(total.load(), 4 * 10 * 64);
}
