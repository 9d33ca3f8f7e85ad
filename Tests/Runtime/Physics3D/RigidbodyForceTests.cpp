// Forces on bodies: modes, kinematic bodies, explosions, bad input, sweeps and constant forces.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Physics3D/Bodies/ConstantForce.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Each axis is checked on its own, so a failure names the component that is off. A NaN component
// fails too, since no comparison with NaN holds.
void ExpectVector(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const float kStep = 0.02f; // the time manager's fixed step
} // namespace

class RigidbodyForces : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }

    // Gravity is switched off so that a velocity read after a step comes from the tested force
    // alone.
    Rigidbody& Weightless(const Vector3f& position)
    {
        Rigidbody& body = MakeBall(position);
        body.SetUseGravity(false);
        return body;
    }
};

TEST_F(RigidbodyForces, EachModeChangesTheVelocityByItsRule)
{
    // The push is 2 along x in every row. A force is divided by the mass and spread over the step:
    // 2 / 2 * 0.02 = 0.02. An impulse is divided by the mass only: 2 / 2 = 1, or 2 / 4 = 0.5 for
    // the mass of 4. An acceleration ignores the mass but not the step: 2 * 0.02 = 0.04. A
    // velocity change ignores both and gives 2.
    struct Case
    {
        int mode;
        float mass;
        float expectedVelocity; // after one step of a push of 2 along x
    } cases[] = {
        {PhysicsKit::kForce, 2, 2.0f / 2 * kStep}, {PhysicsKit::kImpulse, 2, 1.0f},
        {PhysicsKit::kVelocityChange, 2, 2.0f},    {PhysicsKit::kAcceleration, 2, 2.0f * kStep},
        {PhysicsKit::kSmoothImpulse, 4, 0.5f},     {PhysicsKit::kSmoothVelocityChange, 4, 2.0f},
    };
    for (const Case& row : cases)
    {
        Rigidbody& body = Weightless(Vector3f(0, 0, 0));
        body.SetMass(row.mass);
        body.AddForce(Vector3f(2, 0, 0), row.mode);
        manager->StepSimulation();
        EXPECT_NEAR(body.GetVelocity().x, row.expectedVelocity, 1e-4f) << "mode " << row.mode;
        // The next row puts its ball at the same origin, so this one has to leave the scene or the
        // two would overlap and push each other.
        body.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyForces, AKinematicBodyIgnoresForces)
{
    Rigidbody& body = Weightless(Vector3f(0, 0, 0));
    body.SetIsKinematic(true);
    body.AddForce(Vector3f(100, 0, 0), PhysicsKit::kVelocityChange);
    body.AddTorque(Vector3f(100, 0, 0), PhysicsKit::kVelocityChange);
    // With radius 0 there is no falloff, so a dynamic body at this distance would get the whole
    // push.
    body.AddExplosionForce(100, Vector3f(-2, 0, 0), 0, 0, PhysicsKit::kVelocityChange);
    manager->StepSimulation();
    ExpectVector(body.GetPosition(), Vector3f(0, 0, 0));
    ExpectVector(body.GetAngularVelocity(), Vector3f(0, 0, 0));
}

TEST_F(RigidbodyForces, AnExplosionPushesFromItsCentreWithItsFalloff)
{
    // In the third row the ball's surface, 0.5 from its middle, lies at x = -0.5, which is 2 from
    // the centre at -2.5. The falloff is 1 - 2 / 4 = 0.5, so a push of 10 gives 5.
    struct Case
    {
        Vector3f centre;
        float radius;
        Vector3f expectedVelocity;
    } cases[] = {
        {Vector3f(-5, 0, 0), 0, Vector3f(10, 0, 0)},           // radius 0: the full force at any distance
        {Vector3f(0, 0, 0), 3, Vector3f(0, 10, 0)},            // at the centre: straight up
        {Vector3f(-2.5f, 0, 0), 4, Vector3f(10 * 0.5f, 0, 0)}, // 2 from the bounds: half of it
    };
    for (const Case& row : cases)
    {
        Rigidbody& body = Weightless(Vector3f(0, 0, 0));
        body.AddExplosionForce(10, row.centre, row.radius, 0, PhysicsKit::kVelocityChange);
        // No step is needed here: the velocity change can be read back as soon as it is applied.
        ExpectVector(body.GetVelocity(), row.expectedVelocity, 1e-3f);
        body.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyForces, ValuesThatAreNotFiniteAreRefusedAndLeaveTheBody)
{
    // A start away from the origin tells a refused value from one that was replaced by zero.
    Rigidbody& body = Weightless(Vector3f(1, 2, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    body.AddForce(Vector3f(nan, 0, 0), PhysicsKit::kImpulse);
    body.SetPosition(Vector3f(0, nan, 0));
    body.MovePosition(Vector3f(0, 0, std::numeric_limits<float>::infinity()));
    body.SetVelocity(Vector3f(nan, nan, nan));
    // The message comes once for each refused call, not for each bad component: the velocity with
    // three NaNs counts as one of the four.
    EXPECT_EQ(log.CountContaining("Invalid parameter because it was infinity or nan."), 4u);
    manager->StepSimulation();
    ExpectVector(body.GetPosition(), Vector3f(1, 2, 3));
    ExpectVector(body.GetVelocity(), Vector3f(0, 0, 0));
}

TEST_F(RigidbodyForces, SweepsFindWhatLiesAheadAndStopAt128Hits)
{
    Rigidbody& body = Weightless(Vector3f(0, 0, 0));
    // Two boxes more than the limit of 128. They are 0.5 wide and 1 apart, so they do not touch
    // and each is a hit of its own.
    for (int i = 0; i < 130; ++i)
        MakeBox(Vector3f(2.0f + static_cast<float>(i), 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    RaycastHitRecord hit;
    ASSERT_TRUE(body.SweepTest(Vector3f(1, 0, 0), std::numeric_limits<float>::infinity(), hit));
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f); // the ball's surface at 0.5 meets the first box's at 1.75
    ASSERT_NE(hit.collider, nullptr);
    // A box has no triangles to give barycentric coordinates for, so the record holds zeros.
    EXPECT_EQ(hit.barycentric, Vector2f(0, 0));
    EXPECT_FALSE(body.SweepTest(Vector3f(-1, 0, 0), 100, hit));
    EXPECT_EQ(body.SweepTestAll(Vector3f(1, 0, 0), std::numeric_limits<float>::infinity()).size(), 128u);
}

TEST_F(RigidbodyForces, AConstantForceWithoutABodyLogsOnEveryFixedStep)
{
    // Added past the component rules, which would bring a body along.
    Norvo::GameObject& pusher = MakeObject("Pusher", Vector3f(0, 0, 0), nullptr);
    ASSERT_NE(Norvo::AddComponentUnchecked(pusher, ClassID::kConstantForce), nullptr);
    LogCapture log;
    for (int step = 0; step < 3; ++step)
        GetFixedBehaviourManager().Update();
    // Three updates give three messages: the warning is neither limited to the first time nor held
    // back later.
    EXPECT_EQ(log.CountContaining("ConstantForce requires a Rigidbody component, but non is present."), 3u);
}

TEST_F(RigidbodyForces, AConstantForcePushesAtTheNextStepButNotAKinematicBody)
{
    Rigidbody& body = Weightless(Vector3f(0, 0, 0));
    Norvo::GameObject& gameObject = *body.GetGameObject();
    ConstantForce* push =
        static_cast<ConstantForce*>(Norvo::AddComponentUnchecked(gameObject, ClassID::kConstantForce));
    ASSERT_NE(push, nullptr);
    // The body is not rotated, so the relative force along its own y axis points along world y and
    // the two forces can be told apart by axis.
    push->SetForce(Vector3f(1, 0, 0));
    push->SetRelativeForce(Vector3f(0, 1, 0));
    EXPECT_EQ(body.GetVelocity(), Vector3f(0, 0, 0)); // not at once
    GetFixedBehaviourManager().IntegrateLists();
    // The update hands the forces to the body and the step turns them into velocity. A force of 1
    // gives 1 * 0.02 = 0.02 on each of the two axes.
    GetFixedBehaviourManager().Update();
    manager->StepSimulation();
    ExpectVector(body.GetVelocity(), Vector3f(kStep, kStep, 0));

    // The body still has the velocity from the first push, so zero after this step shows that the
    // switch dropped it and that the new push added nothing.
    body.SetIsKinematic(true);
    GetFixedBehaviourManager().Update();
    manager->StepSimulation();
    ExpectVector(body.GetVelocity(), Vector3f(0, 0, 0));
}
