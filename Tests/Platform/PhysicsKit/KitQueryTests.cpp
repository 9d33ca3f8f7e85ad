/*
 * Checks ray casts, overlap tests and capsule sweeps against a small scene whose answers can be
 * worked out by hand. The fixture puts two unit boxes on the z axis: a static one in group 2
 * spanning z 4.5 to 5.5, and a sleeping dynamic one in group 3 spanning 9.5 to 10.5. Tests vary
 * the distance limit, group mask and static or dynamic filter so that one box, both or neither
 * should answer, and identify the shape by its user data pointer. Two tests add turned boxes of
 * their own, and the last one casts against shapes directly instead of through the scene.
 */
#include "KitTestWorld.h"

#include <cmath>

using namespace PhysicsKit;

class KitQueries : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because it creates the scene that AddBox adds to.
        KitTestWorld::SetUp();
        near = AddBox(Vector3f(0, 0, 5), false, 2, &tagNear);
        far = AddBox(Vector3f(0, 0, 10), true, 3, &tagFar);
        far->PutToSleep();
        // A zero-time step runs a whole simulation cycle without moving the boxes, so the
        // positions above stay exact for the queries.
        Step(1, 0.0f);
    }
    // Only the addresses of these tags matter: they become user data and are compared as pointers,
    // so each must be a distinct object that lives as long as the test.
    int tagNear = 1, tagFar = 2;
    Actor* near = nullptr;
    Actor* far = nullptr;
};

TEST_F(KitQueries, ClosestRayHitsTheNearestShapeInTheMask)
{
    RaycastHit hit;
    Shape* shape =
        scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 0xFFFFFFFF, 100);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetUserData(), &tagNear);
    // The ray starts at z 0 and the box centred at 5 has a half extent of 0.5, so the front face
    // is at 5 - 0.5 = 4.5, with its normal pointing back along the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The mask has one bit per shape group: 1u << 3 admits group 3 alone, so the ray passes
    // through the nearer box of group 2 and reports the one behind it.
    shape = scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 1u << 3, 100);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetUserData(), &tagFar);
    // A limit of 4.0 ends the ray half a unit short of the face at 4.5.
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 0xFFFFFFFF, 4.0f),
              nullptr);
    // The mask admits the far box, but that box is dynamic and the query asks for statics, so both
    // filters must agree before a shape counts.
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryStaticShapes, hit, 1u << 3, 100),
              nullptr);
}

// A static actor with one shape is tested through that shape alone, one with more through the whole
// compound: a turned box off the actor's origin answers a ray the same either way.
TEST_F(KitQueries, ARayMeetsAnOffsetShapeAloneAsInACompound)
{
    int tagAlone = 3, tagInCompound = 4;
    // Builds the same turned box at a chosen x, alone or with a companion. With the actor at (x,
    // 2, 20) and the local offset (0.5, -2, 1), the box centre lands at (x + 0.5, 0, 21).
    auto addTurnedBox = [&](float x, void* tag, bool withSecond)
    {
        ActorDescription actor;
        actor.globalPose.position = Vector3f(x, 2, 20);
        ShapeDescription box;
        box.type = kShapeBox;
        box.dimensions = Vector3f(1, 0.5f, 2);
        box.localPose.position = Vector3f(0.5f, -2, 1);
        box.localPose.rotation = Quaternionf(0, 0.3826834f, 0, 0.9238795f); // 45 degrees about y
        box.userData = tag;
        actor.shapes.push_back(box);
        if (withSecond)
        {
            ShapeDescription other = box;
            // The companion sits at world y 32 while the rays start at y 10 and go down, so it
            // makes the actor a compound without ever being hit.
            other.localPose.position = Vector3f(0, 30, 0);
            other.userData = nullptr;
            actor.shapes.push_back(other);
        }
        return scene->CreateActor(actor);
    };
    ASSERT_NE(addTurnedBox(10, &tagAlone, false), nullptr);
    ASSERT_NE(addTurnedBox(20, &tagInCompound, true), nullptr);
    Step(1, 0.0f);
    // One ray is straight and one slanted. Over the 9.5 units down to the box's top the slanted
    // one drifts about 0.29 in x and 0.19 in z, so it still lands on the top face.
    for (const Vector3f& direction : {Vector3f(0, -1, 0), Normalize(Vector3f(0.03f, -1, 0.02f))})
    {
        RaycastHit alone, inCompound;
        ASSERT_NE(scene->RaycastClosestShape(Vector3f(10.2f, 10, 21), direction, kQueryAllShapes, alone, ~0u, 100),
                  nullptr);
        ASSERT_NE(scene->RaycastClosestShape(Vector3f(20.2f, 10, 21), direction, kQueryAllShapes, inCompound, ~0u, 100),
                  nullptr);
        EXPECT_EQ(alone.shape->GetUserData(), &tagAlone);
        EXPECT_EQ(inCompound.shape->GetUserData(), &tagInCompound);
        EXPECT_NEAR(alone.distance, inCompound.distance, 1e-4f);
        // The two actors and their rays are 10 apart in x and otherwise alike, so that shift is
        // the one difference allowed between the hits.
        EXPECT_NEAR(alone.point.x + 10, inCompound.point.x, 1e-4f);
        EXPECT_NEAR(alone.point.y, inCompound.point.y, 1e-4f);
        EXPECT_NEAR(alone.point.z, inCompound.point.z, 1e-4f);
        EXPECT_NEAR(Dot(alone.normal, inCompound.normal), 1.0f, 1e-4f);
        EXPECT_EQ(alone.faceID, inCompound.faceID);
        // The box's top lies 1.5 below the actor's origin.
        EXPECT_NEAR(alone.point.y, 0.5f, 1e-3f);
    }
}

TEST_F(KitQueries, AllHitsComeNearestFirstAndUnraycastableShapesAreSkipped)
{
    std::vector<RaycastHit> hits;
    EXPECT_EQ(scene->RaycastAllShapes(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hits, 0xFFFFFFFF, 100), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagNear);
    EXPECT_EQ(hits[1].shape->GetUserData(), &tagFar);

    // Nothing is stepped after this change, so the flag has to act on the very next query. The far
    // box still answers the full mask, while the mask for group 2 is left with no shape.
    near->GetShape(0).SetFlags(kShapeDisableRaycasting);
    EXPECT_TRUE(scene->RaycastAnyShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, 0xFFFFFFFF, 100));
    EXPECT_FALSE(scene->RaycastAnyShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, 1u << 2, 100));
}

TEST_F(KitQueries, OverlapsFindShapesInTheMask)
{
    std::vector<Shape*> shapes;
    // The sphere covers z 5.3 to 6.3 and so reaches into the near box, which ends at 5.5, but
    // stays well short of the far one at 9.5.
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5.8f), 0.5f, kQueryAllShapes, shapes, 0xFFFFFFFF), 1);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->GetUserData(), &tagNear);
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5.8f), 0.5f, kQueryAllShapes, shapes, 1u << 3), 0);
    EXPECT_TRUE(scene->CheckOverlapSphere(Vector3f(0, 0, 9.2f), 0.5f, kQueryAllShapes, 0xFFFFFFFF));
    // Here the sphere covers 7 to 8, inside the empty gap between 5.5 and 9.5.
    EXPECT_FALSE(scene->CheckOverlapSphere(Vector3f(0, 0, 7.5f), 0.5f, kQueryAllShapes, 0xFFFFFFFF));
    // The radius extends the capsule past its end points: 6.0 - 0.6 = 5.4 and 9.2 + 0.6 = 9.8
    // reach both boxes, whereas the next capsule covers 5.9 to 9.1 and touches neither.
    EXPECT_TRUE(
        scene->CheckOverlapCapsule(Vector3f(0, 0, 6.0f), Vector3f(0, 0, 9.2f), 0.6f, kQueryAllShapes, 0xFFFFFFFF));
    EXPECT_FALSE(scene->CheckOverlapCapsule(Vector3f(0, 0, 6.5f), Vector3f(0, 0, 8.5f), 0.6f, kQueryAllShapes, ~0u));
    Pose pose;
    pose.position = Vector3f(0, 0, 7.5f);
    shapes.clear();
    // The dimensions are half extents: 3 about z 7.5 gives 4.5 to 10.5, which takes in both boxes.
    // Read as full lengths they would give 6 to 9 and find none.
    EXPECT_EQ(scene->OverlapBoxShapes(pose, Vector3f(1, 1, 3), kQueryAllShapes, shapes, 0xFFFFFFFF), 2);
}

TEST_F(KitQueries, CapsuleSweepsReportTheFirstOrEveryHit)
{
    std::vector<SweepHit> hits;
    const Vector3f p0(0, -0.5f, 0), p1(0, 0.5f, 0);
    EXPECT_EQ(
        scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20), kSweepStatics | kSweepDynamics, hits, 0xFFFFFFFF),
        1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagNear);
    // The time of impact is a fraction of the motion, not a distance: the capsule's side travels
    // 4.25 of 20 units before contact, so t is 0.2125.
    EXPECT_NEAR(hits[0].t, (4.5f - 0.25f) / 20.0f, 1e-3f);
    hits.clear();
    EXPECT_EQ(scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20),
                                        kSweepStatics | kSweepDynamics | kSweepAllHits, hits, 0xFFFFFFFF),
              2);
    hits.clear();
    EXPECT_EQ(scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20), kSweepDynamics, hits, 0xFFFFFFFF), 1);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagFar);
}

TEST_F(KitQueries, BadQueryInputFindsNothing)
{
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(nan, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, ~0u, 100),
              nullptr);
    std::vector<Shape*> shapes;
    // The centre lies inside the near box, so the negative radius is what must make this come back
    // empty.
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5), -1.0f, kQueryAllShapes, shapes, ~0u), 0);
}

TEST_F(KitQueries, AShapesOwnCastHitsABoxFaceExactly)
{
    // The near box spans z 4.5..5.5 and x, y -0.5..0.5; tolerances are float rounding, not an iteration's.
    const Shape& box = near->GetShape(0);
    const struct
    {
        Vector3f origin, direction;
        float maxDistance;
        bool hits;
        Vector3f point, normal;
    } cases[] = {
        {Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100, true, Vector3f(0, 0, 4.5f), Vector3f(0, 0, -1)},
        {Vector3f(2, 0.2f, 5), Vector3f(-1, 0, 0), 100, true, Vector3f(0.5f, 0.2f, 5), Vector3f(1, 0, 0)},
        {Vector3f(0, 0, 0), Vector3f(0, 0, 1), 4.4f, false, Vector3f(), Vector3f()},   // ends before the face
        {Vector3f(0, 0, 0), Vector3f(0, 0, 1), 4.5f, false, Vector3f(), Vector3f()},   // reaches it only at its end
        {Vector3f(0, 0.6f, 0), Vector3f(0, 0, 1), 100, false, Vector3f(), Vector3f()}, // passes beside it
        {Vector3f(0, 0, 5), Vector3f(0, 0, 1), 100, false, Vector3f(), Vector3f()},    // starts inside
    };
    for (const auto& c : cases)
    {
        RaycastHit hit;
        ASSERT_EQ(box.Raycast(c.origin, c.direction, c.maxDistance, hit), c.hits) << c.origin.x << " " << c.origin.z;
        if (!c.hits)
            continue;
        EXPECT_EQ(hit.shape, &box);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(hit.point[axis], c.point[axis], 1e-5f);
            EXPECT_NEAR(hit.normal[axis], c.normal[axis], 1e-5f);
        }
        // The directions in the table have unit length, so the hit distance equals the length from
        // origin to point, such as 2 - 0.5 = 1.5 for the sideways ray.
        EXPECT_NEAR(hit.distance, Magnitude(c.point - c.origin), 1e-5f);
    }

    // Turned 45 degrees about y: the ray meets the face whose normal points half back, half sideways.
    ActorDescription turned;
    turned.globalPose.position = Vector3f(0, 0, 20);
    // A quaternion takes half the turning angle, so 45 degrees goes in as 22.5.
    const float half = 0.5f * 0.78539816f;
    turned.globalPose.rotation = Quaternionf(0, std::sin(half), 0, std::cos(half));
    ShapeDescription shape;
    shape.type = kShapeBox;
    shape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    turned.shapes.push_back(shape);
    Actor* actor = scene->CreateActor(turned);
    ASSERT_NE(actor, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(actor->GetShape(0).Raycast(Vector3f(0.2f, 0, 0), Vector3f(0, 0, 1), 100, hit));
    // The vertical edge facing the ray is half a diagonal, 0.7071, in front of the centre at z 20.
    // The face recedes by one unit of z per unit of x, so at x 0.2 the hit is at about 19.4929.
    EXPECT_NEAR(hit.point.z, 20.0f + 0.2f - 0.70710678f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -0.70710678f, 1e-5f);
}
