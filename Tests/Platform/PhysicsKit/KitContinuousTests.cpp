/*
 * Fires a fast ball at a thin wall and tells from where it ends up whether the sweep of its
 * skeleton stopped it. The fixture turns gravity off and continuous collision on, and its helpers
 * build the wall and the ball, so a test varies a condition such as the skeleton, a flag or a
 * group and then steps the scene. An unhindered ball covers 40 m in ten steps and ends near x =
 * 35, so a large x means it passed. The last test checks which meshes are refused and what
 * releasing a skeleton does to a shape using it.
 */
#include <cmath>
#include <cstdint>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitCCDSkeleton.h"

using namespace PhysicsKit;

namespace
{
// An octahedron of half size a about the origin.
CCDSkeleton* MakeOctahedron(Sdk& sdk, float a)
{
    const float points[] = {0, -a, 0, -a, 0, 0, 0, 0, -a, a, 0, 0, 0, 0, a, 0, a, 0};
    // Each face is wound so that its normal points outwards: 0, 1, 2 gives a normal along (-1, -1,
    // -1), the side that face lies on.
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    SimpleTriangleMesh mesh;
    mesh.numVertices = 6;
    mesh.numTriangles = 8;
    // The mesh holds plain pointers to these local arrays, which are gone once this function
    // returns.
    mesh.points = points;
    mesh.triangles = triangles;
    return sdk.CreateCCDSkeleton(mesh);
}
} // namespace

class KitContinuous : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        // The base goes first, because the next lines use its scene and sdk.
        KitTestWorld::SetUp();
        // Without gravity the ball stays on the x axis, so x alone tells whether it was stopped.
        scene->SetGravity(Vector3f(0, 0, 0));
        sdk->SetParameter(kParamContinuousCD, 1.0f);
    }

    // A wall 0.1 m thick across the x axis at x = 0.
    Actor* AddWall(bool dynamic)
    {
        ActorDescription actor;
        actor.hasBody = dynamic;
        // A wall with a body is kinematic, so it counts as dynamic but the impact can't push it
        // out of the way.
        actor.body.kinematic = dynamic;
        ShapeDescription box;
        box.type = kShapeBox;
        box.dimensions = Vector3f(0.05f, 2, 2);
        actor.shapes.push_back(box);
        return scene->CreateActor(actor);
    }

    // A ball of radius 0.5 at x = -5 flying at +x at 200 m/s: 4 m a step of 0.02 s, so no step ends
    // with it touching the wall.
    Actor* AddFastBall(CCDSkeleton* skeleton, uint32_t flags = 0, float threshold = 0)
    {
        ActorDescription actor;
        actor.hasBody = true;
        actor.globalPose.position = Vector3f(-5, 0, 0);
        // The centre goes from -5 to -1 to 3: at -1 the ball's front is at -0.5, and at 3 its back
        // is at 2.5, on either side of the wall.
        actor.body.linearVelocity = Vector3f(200, 0, 0);
        // Measured against the distance moved in one step, 4 m here: 0 lets the sweep run, 5 keeps
        // it from running.
        actor.body.ccdMotionThreshold = threshold;
        ShapeDescription sphere;
        sphere.type = kShapeSphere;
        sphere.radius = 0.5f;
        sphere.ccdSkeleton = skeleton;
        sphere.flags = flags;
        actor.shapes.push_back(sphere);
        return scene->CreateActor(actor);
    }
};

TEST_F(KitContinuous, AFastBallStopsAtAThinWallOnlyWhenItsSkeletonIsSwept)
{
    struct Case
    {
        const char* name;
        bool skeleton;
        float continuousParameter;
        float threshold;
        bool stops;
    };
    const Case cases[] = {
        {"no skeleton", false, 1, 0, false},
        {"skeleton", true, 1, 0, true},
        {"skeleton, continuous collision off in the SDK", true, 0, 0, false},
        {"skeleton, motion below the body's threshold", true, 1, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the third turns it off and the fourth must be decided
        // by its threshold alone.
        sdk->SetParameter(kParamContinuousCD, c.continuousParameter);
        Actor* wall = AddWall(false);
        Actor* ball = AddFastBall(c.skeleton ? MakeOctahedron(*sdk, 0.25f) : nullptr, 0, c.threshold);
        Step(10);
        const float x = ball->GetGlobalPosition().x;
        if (c.stops)
        {
            // Held in front of the wall's near face (x = -0.05), never moving on through it.
            EXPECT_LT(x, -0.05f);
            EXPECT_GT(x, -1.0f);
            // Position alone could look right while the ball still carried its 200 m/s, so the
            // speed into the wall must be gone too; a rebound, with a negative x speed, passes.
            EXPECT_LE(ball->GetLinearVelocity().x, 1.0f);
        }
        else
            EXPECT_GT(x, 10.0f);
        EXPECT_TRUE(std::isfinite(ball->GetLinearVelocity().x));
        // Both actors go before the next case, so each ball meets a single wall and no ball left
        // over from an earlier case.
        scene->ReleaseActor(*ball);
        scene->ReleaseActor(*wall);
    }
}

TEST_F(KitContinuous, DynamicShapesHoldTheBallOnlyWithTheDynamicFlag)
{
    Actor* wall = AddWall(true);
    Actor* plain = AddFastBall(MakeOctahedron(*sdk, 0.25f));
    Step(10);
    EXPECT_GT(plain->GetGlobalPosition().x, 10.0f);
    scene->ReleaseActor(*plain);

    // Puts the wall back at the pose it was created with, so both balls face the same setup.
    wall->SetGlobalPose(Pose());
    Actor* flagged = AddFastBall(MakeOctahedron(*sdk, 0.25f), kShapeDynamicDynamicCCD);
    Step(10);
    EXPECT_LT(flagged->GetGlobalPosition().x, -0.05f);
}

TEST_F(KitContinuous, TriggersAndGroupsThatDoNotCollideLetTheBallThrough)
{
    ActorDescription trigger;
    ShapeDescription box;
    box.type = kShapeBox;
    box.dimensions = Vector3f(0.05f, 2, 2);
    box.flags = kShapeTriggerEnable;
    trigger.shapes.push_back(box);
    // push_back stored a copy, so the trigger keeps its flag while the same description is changed
    // for the second box.
    box.flags = 0;
    box.group = 3;
    ActorDescription other;
    other.globalPose.position = Vector3f(5, 0, 0);
    other.shapes.push_back(box);
    scene->CreateActor(trigger);
    scene->CreateActor(other);
    scene->SetGroupCollisionFlag(0, 3, false);
    Actor* ball = AddFastBall(MakeOctahedron(*sdk, 0.25f));
    Step(10);
    // Past both boxes, the trigger at x = 0 and the filtered one at x = 5.
    EXPECT_GT(ball->GetGlobalPosition().x, 20.0f);
}

TEST_F(KitContinuous, SkeletonsRefuseBadMeshesAndLeaveTheirShapesWhenReleased)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float badPoints[] = {0, 0, 0, 1, 0, 0, 0, std::nanf(""), 0};
    const uint32_t triangle[] = {0, 1, 2};
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    const uint32_t pastTheEnd[] = {0, 1, 3};
    struct Case
    {
        const char* name;
        const float* points;
        const uint32_t* triangles;
        uint32_t triangleCount;
    };
    const Case cases[] = {
        {"no triangles", points, triangle, 0},
        {"index past the vertices", points, pastTheEnd, 1},
        {"vertex not finite", badPoints, triangle, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SimpleTriangleMesh mesh;
        mesh.numVertices = 3;
        mesh.numTriangles = c.triangleCount;
        mesh.points = c.points;
        mesh.triangles = c.triangles;
        // Cleared so that the comparison below sees this case's error and no earlier one.
        output.codes.clear();
        EXPECT_EQ(sdk->CreateCCDSkeleton(mesh), nullptr);
        EXPECT_EQ(output.codes, std::vector<int>{kErrorInvalidParameter});
    }
    // A refused mesh must not leave a half-made skeleton registered in the SDK.
    EXPECT_EQ(sdk->GetCCDSkeletonCount(), 0);

    CCDSkeleton* skeleton = MakeOctahedron(*sdk, 0.25f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetVertexCount(), 6u);
    EXPECT_EQ(skeleton->GetTriangleCount(), 8u);
    Actor* ball = AddFastBall(skeleton);
    EXPECT_EQ(ball->GetShape(0).GetCCDSkeleton(), skeleton);
    // Released while a shape still refers to it: the shape's reference has to be cleared, or the
    // steps below would run with a dangling pointer.
    sdk->ReleaseCCDSkeleton(*skeleton);
    EXPECT_EQ(sdk->GetCCDSkeletonCount(), 0);
    EXPECT_EQ(ball->GetShape(0).GetCCDSkeleton(), nullptr);
    AddWall(false);
    Step(10); // nothing left to sweep: the ball flies on
    EXPECT_GT(ball->GetGlobalPosition().x, 10.0f);
}
