/*
 * Moves capsule controllers through small scenes of planes and boxes and checks the flags Move
 * returns, the position reached and the shapes reported. Create gives the capsules one size, skin
 * and step offset, so the expected heights follow one rule: a standing capsule's centre is 1 above
 * its support, plus at most about the skin. The tests never step the scene, so positions change
 * through Move alone. The last two cover refused descriptions and the lifetime of the actor behind
 * each controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitController.h"
#include "Platform/PhysicsKit/KitControllerManager.h"

using namespace PhysicsKit;

namespace
{
// Collects the shapes a controller runs into, in order, and asks for no action in return. Hits on
// other controllers are not recorded, so an empty list means that no shape was hit.
struct RecordingHits : public UserControllerHitReport
{
    int OnShapeHit(const ControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        return kControllerActionNone;
    }
    int OnControllerHit(CapsuleController&, CapsuleController&) override { return kControllerActionNone; }
    std::vector<Shape*> shapes;
};

// Radius 0.5, cylinder 1: the capsule's bottom is 1 below its centre.
class KitControllerTest : public KitTestWorld
{
  protected:
    // Controllers go before the scene that holds their actors.
    void TearDown() override
    {
        manager.PurgeControllers();
        KitTestWorld::TearDown();
    }
    CapsuleController* Create(const Vector3f& at)
    {
        CapsuleControllerDescription d;
        d.position[0] = at.x;
        d.position[1] = at.y;
        d.position[2] = at.z;
        d.radius = 0.5f;
        d.height = 1.0f;
        d.skinWidth = 0.02f;
        // Lies between the 0.2 and 1.0 high boxes of the step test, so one is climbed and the
        // other blocks.
        d.stepOffset = 0.3f;
        // The recorder belongs to the fixture, and TearDown purges the controllers while it still
        // exists.
        d.callback = &hits;
        return manager.CreateController(*scene, d);
    }
    Actor* AddStaticBox(const Vector3f& center, const Vector3f& halfExtents)
    {
        ActorDescription actor;
        actor.globalPose.position = center;
        ShapeDescription box;
        box.type = kShapeBox;
        box.dimensions = halfExtents;
        actor.shapes.push_back(box);
        return scene->CreateActor(actor);
    }

    ControllerManager manager{nullptr};
    RecordingHits hits;
};
} // namespace

TEST_F(KitControllerTest, FallingOntoTheFloorStopsAboveItAndReportsBelow)
{
    AddPlane();
    CapsuleController* c = Create(Vector3f(0, 3, 0));
    ASSERT_NE(c, nullptr);
    // The centre goes from 3 to 2, which leaves the bottom 1 above the floor, so no flag is set.
    EXPECT_EQ(c->Move(Vector3f(0, -1, 0), 0xFFFFFFFFu, 0, 1), 0u);
    EXPECT_NEAR(c->GetPositionf().y, 2.0f, 1e-4f);
    // Unhindered this would end at y = -3. The flags are compared as a whole, so a stray side or
    // up flag fails as well.
    EXPECT_EQ(c->Move(Vector3f(0, -5, 0), 0xFFFFFFFFu, 0, 1), uint32_t(kControllerCollisionDown));
    EXPECT_NEAR(c->GetPositionf().y, 1.0f, 0.03f); // within the skin of the floor
    EXPECT_GT(c->GetPositionf().y, 1.0f);
    ASSERT_FALSE(hits.shapes.empty());
    // The plane was added before the controller, so it is actor 0 and the controller's own actor
    // comes after it.
    EXPECT_EQ(&hits.shapes.back()->GetActor(), &scene->GetActor(0));
    // Resting there, a small fall still finds the ground.
    EXPECT_EQ(c->Move(Vector3f(0.1f, -0.001f, 0), 0xFFFFFFFFu, 0, 1), uint32_t(kControllerCollisionDown));
    EXPECT_NEAR(c->GetPositionf().x, 0.1f, 1e-4f);
}

TEST_F(KitControllerTest, WallsStopAndSlideTheSideMove)
{
    AddPlane();
    AddStaticBox(Vector3f(2, 1, 0), Vector3f(0.5f, 1, 5)); // wall face at x = 1.5
    CapsuleController* c = Create(Vector3f(0, 1.01f, 0));
    // The wall stops x at 1.5 - 0.5 = 1, less the skin, while z may go its full 3. The bottom
    // starts 0.01 above the floor, so the small downward part is enough to report the ground.
    const uint32_t flags = c->Move(Vector3f(3, -0.01f, 3), 0xFFFFFFFFu, 0, 1);
    EXPECT_TRUE(flags & kControllerCollisionSides);
    EXPECT_TRUE(flags & kControllerCollisionDown);
    EXPECT_NEAR(c->GetPositionf().x, 1.0f, 0.03f);
    EXPECT_LT(c->GetPositionf().x, 1.0f);
    EXPECT_GT(c->GetPositionf().z, 2.0f); // slid along the wall
}

TEST_F(KitControllerTest, StepsBelowTheOffsetAreClimbedHigherOnesBlock)
{
    AddPlane();
    AddStaticBox(Vector3f(2, 0.1f, 0), Vector3f(0.5f, 0.1f, 2)); // 0.2 high
    AddStaticBox(Vector3f(2, 0.5f, 4), Vector3f(0.5f, 0.5f, 1)); // 1.0 high
    // The two capsules are 4 apart in z, so each meets its own box and they stay clear of each
    // other.
    CapsuleController* low = Create(Vector3f(0, 1.01f, 0));
    CapsuleController* high = Create(Vector3f(0, 1.01f, 4));
    // Twenty moves of 0.1 reach x = 2, the middle of the low box, whose top at 0.2 puts the centre
    // at 1.2. The downward part of each move keeps the capsule on its support.
    for (int i = 0; i < 20; ++i)
    {
        low->Move(Vector3f(0.1f, -0.05f, 0), 0xFFFFFFFFu, 0, 1);
        high->Move(Vector3f(0.1f, -0.05f, 0), 0xFFFFFFFFu, 0, 1);
    }
    EXPECT_NEAR(low->GetPositionf().x, 2.0f, 0.01f);
    EXPECT_NEAR(low->GetPositionf().y, 1.2f, 0.03f);
    // The high box's face at x = 1.5 less the radius gives 1.
    EXPECT_LT(high->GetPositionf().x, 1.0f);
    EXPECT_NEAR(high->GetPositionf().y, 1.0f, 0.03f);
}

TEST_F(KitControllerTest, CeilingsReportAbove)
{
    AddStaticBox(Vector3f(0, 3, 0), Vector3f(2, 0.5f, 2)); // underside at 2.5
    CapsuleController* c = Create(Vector3f(0, 0, 0));
    // The capsule's top is 1 above its centre, so the ceiling stops the centre at 1.5 instead of
    // 3.
    EXPECT_EQ(c->Move(Vector3f(0, 3, 0), 0xFFFFFFFFu, 0, 1), uint32_t(kControllerCollisionUp));
    EXPECT_NEAR(c->GetPositionf().y, 1.5f, 0.03f);
}

TEST_F(KitControllerTest, SteepGroundIsNotBelow)
{
    ActorDescription actor;
    // The turn is 1 radian about z; a quaternion is built from half the angle.
    actor.globalPose.rotation = Quaternionf(0, 0, std::sin(0.5f), std::cos(0.5f)); // about 57 degrees
    ShapeDescription box;
    box.type = kShapeBox;
    box.dimensions = Vector3f(5, 0.5f, 5);
    actor.shapes.push_back(box);
    scene->CreateActor(actor);
    CapsuleController* c = Create(Vector3f(0, 4, 0));
    ASSERT_NE(c, nullptr);
    // The capsule lands on the slope from above, yet ground this steep has to count as a side, or
    // a caller would take the capsule to be standing.
    const uint32_t flags = c->Move(Vector3f(0, -5, 0), 0xFFFFFFFFu, 0, 1);
    EXPECT_FALSE(flags & kControllerCollisionDown);
    EXPECT_TRUE(flags & kControllerCollisionSides);
}

TEST_F(KitControllerTest, ShortMovesAndOtherGroupsAreIgnored)
{
    Actor* floor = AddPlane(3);
    (void)floor;
    CapsuleController* c = Create(Vector3f(0, 1.01f, 0));
    // 0.05 is shorter than the minimum distance of 0.1, so the move is dropped and y stays the
    // same.
    EXPECT_EQ(c->Move(Vector3f(0, -0.05f, 0), 0xFFFFFFFFu, 0.1f, 1), 0u);
    EXPECT_NEAR(c->GetPositionf().y, 1.01f, 1e-5f);
    // The mask has one bit per group. Clearing bit 3 hides the floor, so the capsule sinks through
    // it: 1.01 - 0.5 = 0.51, with its bottom at -0.49.
    EXPECT_EQ(c->Move(Vector3f(0, -0.5f, 0), ~(1u << 3), 0, 1), 0u);
    EXPECT_NEAR(c->GetPositionf().y, 0.51f, 1e-4f);
    EXPECT_TRUE(hits.shapes.empty());
}

TEST_F(KitControllerTest, InvalidDescriptionsMakeNoController)
{
    CapsuleControllerDescription d;
    EXPECT_EQ(manager.CreateController(*scene, d), nullptr); // radius and height 0
    d.radius = 0.5f;
    d.height = 1;
    // Radius and height are valid by now, so the negative skin alone has to cause the refusal.
    d.skinWidth = -1;
    EXPECT_EQ(manager.CreateController(*scene, d), nullptr);
    EXPECT_EQ(scene->GetActorCount(), 0);
}

TEST_F(KitControllerTest, ControllersOwnAKinematicActorReleasedWithThem)
{
    CapsuleController* c = Create(Vector3f(0, 1, 0));
    ASSERT_EQ(scene->GetActorCount(), 1);
    EXPECT_TRUE(c->GetActor().IsKinematic());
    EXPECT_EQ(c->GetActor().GetShape(0).GetType(), kShapeCapsule);
    EXPECT_TRUE(c->SetRadius(1.0f));
    // The resized capsule must replace the old shape; with both present the old size would still
    // collide.
    EXPECT_EQ(c->GetActor().GetShapeCount(), 1);
    Create(Vector3f(5, 1, 0));
    // Releasing one controller takes its own actor and leaves the second controller's in the
    // scene.
    manager.ReleaseController(*c);
    EXPECT_EQ(manager.GetNbControllers(), 1);
    EXPECT_EQ(scene->GetActorCount(), 1);
    manager.PurgeControllers();
    EXPECT_EQ(scene->GetActorCount(), 0);
}
