/*
 * Checks how a scene advances time and how SDK-wide parameters change the behaviour of bodies.
 * Most tests drop a box or ball, step a known number of times and compare its height or speed with
 * a value worked out from gravity, the step length and the resting height. Others set a parameter
 * and look for its effect on spin, bouncing or sleep, or pass bad values and count the errors
 * recorded by the fixture's output stream.
 */
#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitHeightField.h"

using namespace PhysicsKit;

// No extra setup is needed, so the alias merely gives these tests a suite name of their own.
typedef KitTestWorld KitStepping;

// Semi-implicit steps of exactly dt: after n steps a free body has fallen g dt^2 n (n + 1) / 2.
TEST_F(KitStepping, EachSimulateAdvancesByExactlyItsTime)
{
    Actor* body = AddBox(Vector3f(0, 100, 0), true);
    Step(50);
    // For 50 steps the sum n (n + 1) / 2 is 1275, which makes a fall of about 5.003.
    EXPECT_NEAR(100.0f - body->GetGlobalPosition().y, 9.81f * 0.02f * 0.02f * 1275.0f, 1e-3f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -9.81f * 0.02f * 50.0f, 1e-3f);
}

TEST_F(KitStepping, ALongStepIsSplitIntoSubStepsUpToTheLimit)
{
    scene->SetTiming(0.01f, 8, kTimingVariable);
    Actor* body = AddBox(Vector3f(0, 100, 0), true);
    Step(1, 0.04f); // four sub-steps of 0.01
    // Four sub-steps give 4 * 5 / 2 = 10 and a fall of 0.00981. One undivided step of 0.04 would
    // fall 0.0157, far outside the tolerance.
    EXPECT_NEAR(100.0f - body->GetGlobalPosition().y, 9.81f * 0.01f * 0.01f * 10.0f, 1e-4f);
}

TEST_F(KitStepping, ABoxComesToRestOnAPlane)
{
    AddPlane();
    Actor* body = AddBox(Vector3f(0, 2, 0), true);
    // Three seconds are ample for the 1.5 drop and for settling with the centre half a box above
    // the plane.
    Step(150);
    EXPECT_NEAR(body->GetGlobalPosition().y, 0.5f, 0.05f);
}

TEST_F(KitStepping, ZeroTimeMovesNothingAndBadTimeIsRefused)
{
    Actor* body = AddBox(Vector3f(0, 5, 0), true);
    Step(1, 0.0f);
    EXPECT_EQ(body->GetGlobalPosition().y, 5.0f);
    Step(1, std::nanf(""));
    Step(1, -1.0f);
    EXPECT_EQ(body->GetGlobalPosition().y, 5.0f);
    // The NaN and the negative time add one error each, and the zero step adds none, since zero is
    // a valid time.
    EXPECT_EQ(output.codes, (std::vector<int>{kErrorInvalidParameter, kErrorInvalidParameter}));
}

TEST_F(KitStepping, SleepingActorsWakeWithACounter)
{
    Actor* body = AddBox(Vector3f(0, 5, 0), true);
    body->PutToSleep();
    EXPECT_TRUE(body->IsSleeping());
    Step(5);
    // The comparison is exact because a sleeping body must not be integrated at all, not even by a
    // tiny amount.
    EXPECT_EQ(body->GetGlobalPosition().y, 5.0f);
    body->WakeUp(0.4f);
    EXPECT_FALSE(body->IsSleeping());
    Step(5);
    EXPECT_LT(body->GetGlobalPosition().y, 5.0f);
}

TEST_F(KitStepping, ParametersAreKeptAndUnknownNumbersRefused)
{
    const int kept[] = {kParamMinPenetrationForPenalty,
                        kParamSleepLinearVelocitySquared,
                        kParamSleepAngularVelocitySquared,
                        kParamBounceThreshold,
                        kParamMaxAngularVelocity,
                        8,
                        73,
                        98};
    for (int parameter : kept)
    {
        // Multiples of 0.125 this small are exact in a float, such as 73 * 0.125 = 9.125, so the
        // value can be compared without a tolerance.
        EXPECT_TRUE(sdk->SetParameter(parameter, 0.125f * static_cast<float>(parameter)));
        EXPECT_EQ(sdk->GetParameter(parameter), 0.125f * static_cast<float>(parameter)) << parameter;
    }
    // Zero and kParamCount lie just outside the accepted numbers, and each refusal must also
    // record an error.
    EXPECT_FALSE(sdk->SetParameter(0, 1.0f));
    EXPECT_FALSE(sdk->SetParameter(kParamCount, 1.0f));
    EXPECT_EQ(output.codes.size(), 2u);
}

TEST_F(KitStepping, MaxAngularVelocityLimitsSpin)
{
    sdk->SetParameter(kParamMaxAngularVelocity, 3.0f);
    scene->SetGravity(Vector3f(0, 0, 0));
    Actor* body = AddBox(Vector3f(0, 5, 0), true);
    body->SetAngularVelocity(Vector3f(0, 50, 0));
    Step(1);
    EXPECT_NEAR(body->GetAngularVelocity().y, 3.0f, 0.05f);
}

// A ball dropped 1 m hits at about 4.4 m/s: it bounces back under a threshold of 1, not under 100.
TEST_F(KitStepping, BounceThresholdStopsSlowBounces)
{
    MaterialDescription bouncy;
    bouncy.restitution = 1.0f;
    // Combining by maximum lets the ball's restitution of 1 win whatever the plane's own material
    // has.
    bouncy.restitutionCombineMode = kCombineMax;
    Material* material = scene->CreateMaterial(bouncy);
    ASSERT_NE(material, nullptr);
    AddPlane();
    auto highestAfterImpact = [&](float threshold, float x)
    {
        // The parameter takes the threshold as a negative number, hence the sign.
        sdk->SetParameter(kParamBounceThreshold, -threshold);
        ActorDescription description;
        description.hasBody = true;
        description.globalPose.position = Vector3f(x, 1.5f, 0);
        ShapeDescription sphere;
        sphere.type = kShapeSphere;
        sphere.radius = 0.5f;
        sphere.materialIndex = material->GetMaterialIndex();
        description.shapes.push_back(sphere);
        Actor* ball = scene->CreateActor(description);
        float highest = 0;
        for (int i = 0; i < 60; ++i)
        {
            Step(1);
            // The ball lands after about 23 steps. Earlier heights are skipped, because the
            // starting height of 1.5 would otherwise count as the highest bounce.
            if (i > 25)
                highest = std::max(highest, ball->GetGlobalPosition().y);
        }
        // The ball is removed so that the next run starts with just the plane.
        scene->ReleaseActor(*ball);
        return highest;
    };
    // A ball at rest has its centre at 0.5, so staying below 0.6 means no real bounce, and rising
    // above 0.8 means a clear one.
    EXPECT_LT(highestAfterImpact(100.0f, 0), 0.6f);
    EXPECT_GT(highestAfterImpact(1.0f, 5), 0.8f);
}

// Bodies fall asleep after two seconds below both sleep velocities; squared velocities of 0 keep
// them awake.
TEST_F(KitStepping, SleepVelocitiesDecideWhenRestingBodiesSleep)
{
    AddPlane();
    sdk->SetParameter(kParamSleepLinearVelocitySquared, 0.15f * 0.15f);
    Actor* sleeper = AddBox(Vector3f(0, 0.5f, 0), true);
    // The second box is created while both limits are zero. If bodies copied the limits at
    // creation, it would never fall asleep below.
    sdk->SetParameter(kParamSleepLinearVelocitySquared, 0.0f);
    sdk->SetParameter(kParamSleepAngularVelocitySquared, 0.0f);
    Actor* waker = AddBox(Vector3f(3, 0.5f, 0), true);
    sdk->SetParameter(kParamSleepLinearVelocitySquared, 0.15f * 0.15f);
    sdk->SetParameter(kParamSleepAngularVelocitySquared, 0.14f * 0.14f);
    Step(150);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_TRUE(waker->IsSleeping()); // the parameters apply to bodies that exist already
    sdk->SetParameter(kParamSleepLinearVelocitySquared, 0.0f);
    sdk->SetParameter(kParamSleepAngularVelocitySquared, 0.0f);
    sleeper->WakeUp(0.4f);
    // Three seconds outlast both the wake counter of 0.4 and the two seconds of rest, so only the
    // zero limits can keep the body awake.
    Step(150);
    EXPECT_FALSE(sleeper->IsSleeping());
}

// A grid whose origin is its first sample: every height 2 at 0.5 m a unit puts the ground at y = 1.
TEST_F(KitStepping, ABoxRestsOnAHeightField)
{
    HeightFieldDescription grid;
    grid.rows = 3;
    grid.columns = 3;
    grid.samples.assign(9, 2);
    HeightField* field = sdk->CreateHeightField(grid);
    ASSERT_NE(field, nullptr);
    ActorDescription ground;
    ShapeDescription shape;
    shape.type = kShapeHeightField;
    shape.heightField = field;
    // With three samples a side spaced 2 apart, the field covers 0 to 4 in x and z, so the box at
    // (2, 2) comes down on the middle sample.
    shape.heightFieldScale = Vector3f(2, 0.5f, 2);
    ground.shapes.push_back(shape);
    // On failure the first recorded SDK error is printed, which tells why the actor was refused.
    ASSERT_NE(scene->CreateActor(ground), nullptr) << (output.messages.empty() ? "" : output.messages[0]);
    Actor* box = AddBox(Vector3f(2, 3, 2), true);
    Step(100);
    // Ground at 1 plus the half extent of 0.5 gives 1.5. An unchanged x shows that the flat field
    // did not push the box sideways.
    EXPECT_NEAR(box->GetGlobalPosition().y, 1.5f, 0.05f);
    EXPECT_NEAR(box->GetGlobalPosition().x, 2.0f, 0.05f);
}
