#include "PhysicsTestFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
struct RecordingTriggers : public PhysicsKit::TriggerReport
{
    void OnTrigger(PhysicsKit::Shape&, PhysicsKit::Shape&, uint32_t status) override { statuses.push_back(status); }
    std::vector<uint32_t> statuses;
};

PhysicsKit::Actor* AddBox(const Vector3f& position, bool dynamic, uint32_t flags = 0)
{
    PhysicsKit::ActorDescription description;
    description.hasBody = dynamic;
    description.globalPose.position = position;
    PhysicsKit::ShapeDescription box;
    box.type = PhysicsKit::kShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    box.flags = flags;
    description.shapes.push_back(box);
    return GetMainScene()->CreateActor(description);
}
// Doubles around the module's five hooks: each records its name, then runs the module's own.
PlayerLoopHooks s_ModuleHooks;
std::vector<std::string> s_Calls;

void WrapModuleHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    s_ModuleHooks = hooks;
    s_Calls.clear();
    hooks.physicsIdleUpdate = [] { s_Calls.push_back("zero-time"), s_ModuleHooks.physicsIdleUpdate(); };
    hooks.physicsBeforeFixedSteps = [] { s_Calls.push_back("restore"), s_ModuleHooks.physicsBeforeFixedSteps(); };
    hooks.physicsFixedStep = [] { s_Calls.push_back("step"), s_ModuleHooks.physicsFixedStep(); };
    hooks.physicsAfterFixedSteps = [] { s_Calls.push_back("interpolate"), s_ModuleHooks.physicsAfterFixedSteps(); };
    hooks.physicsClothUpdate = [] { s_Calls.push_back("cloth"), s_ModuleHooks.physicsClothUpdate(); };
}
} // namespace

class PhysicsLoop : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
        // Past the time manager's start-up frames: from here on frames follow the clock.
        SetClock(0.0);
        PlayerLoop();
        PlayerLoop();
    }

    // The manager writes the actor's pose to a transform of its own through `body`, interpolated or
    // extrapolated by `record`; both stay linked until the test unlinks them.
    void Track(PhysicsKit::Actor* actor, int mode, PhysicsBodyLink& body, InterpolationRecord& record)
    {
        body.actor = actor;
        body.transform = static_cast<Transform*>(Norvo::CreateGameObject("Body", "Transform", nullptr)->GetTransform());
        body.interpolation = mode;
        record.body = &body;
        manager->GetInterpolationList().PushBack(record.node);
        manager->AddRigidbodyByDepth(0, body);
    }
};

// Each fixed step the loop takes advances the world by the fixed delta; interpolation then puts the
// body's transform between its last two poses, and the next frame starts from the real pose.
TEST_F(PhysicsLoop, FixedStepsOfTheLoopStepTheWorldAndInterpolateBetween)
{
    PhysicsKit::Actor* actor = AddBox(Vector3f(0, 100, 0), true);
    PhysicsBodyLink body;
    InterpolationRecord record;
    Track(actor, kInterpolateInterpolate, body, record);

    const double fixedBefore = time->GetFixedTime();
    for (int frame = 0; frame < 40; ++frame)
    {
        SetClock(Clock() + 0.025); // one and a quarter fixed steps a frame
        PlayerLoop();
        const float fraction = static_cast<float>((time->GetCurTime() - time->GetFixedTime()) / 0.02);
        const float expected = record.previousPosition.y * (1 - fraction) + actor->GetGlobalPosition().y * fraction;
        ASSERT_NEAR(body.transform->GetPosition().y, expected, 1e-4f) << frame;
    }
    const int steps = static_cast<int>((time->GetFixedTime() - fixedBefore) / 0.02 + 0.5);
    EXPECT_GE(steps, 49);
    const float n = static_cast<float>(steps);
    EXPECT_NEAR(100.0f - actor->GetGlobalPosition().y, 9.81f * 0.02f * 0.02f * n * (n + 1) / 2, 1e-3f);
    record.node.Unlink();
    body.depthNode.Unlink();
}

// Extrapolation carries the transform past the last pose by the body's velocities over the time since
// the last fixed step: position by the linear velocity, rotation turned about the world angular
// velocity, before the actor's own rotation.
TEST_F(PhysicsLoop, ExtrapolationRunsAheadOfThePoseByTheVelocities)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    PhysicsKit::Actor* actor = AddBox(Vector3f(0, 0, 0), true);
    PhysicsKit::Pose start;
    start.rotation = Quaternionf(0.70710677f, 0, 0, 0.70710677f); // a quarter turn about x
    actor->SetGlobalPose(start);
    actor->SetLinearDamping(0);
    actor->SetAngularDamping(0);
    actor->SetLinearVelocity(Vector3f(3, 0, 0));
    actor->SetAngularVelocity(Vector3f(0, 2, 0));
    PhysicsBodyLink body;
    InterpolationRecord record;
    Track(actor, kInterpolateExtrapolate, body, record);

    float longest = 0;
    for (int frame = 0; frame < 12; ++frame)
    {
        SCOPED_TRACE(frame);
        SetClock(Clock() + 0.025);
        PlayerLoop();
        const float elapsed = static_cast<float>(time->GetCurTime() - time->GetFixedTime());
        const Vector3f expected = actor->GetGlobalPosition() + Vector3f(3, 0, 0) * elapsed;
        const Vector3f position = body.transform->GetPosition();
        EXPECT_NEAR(position.x, expected.x, 1e-4f);
        EXPECT_NEAR(position.y, expected.y, 1e-4f);
        const float half = elapsed; // half of 2 rad/s x elapsed
        const Quaternionf turned = Quaternionf(0, std::sin(half), 0, std::cos(half)) * actor->GetGlobalOrientation();
        const Quaternionf rotation = body.transform->GetRotation();
        const float dot =
            std::fabs(turned.x * rotation.x + turned.y * rotation.y + turned.z * rotation.z + turned.w * rotation.w);
        EXPECT_NEAR(dot, 1.0f, 1e-4f);
        longest = std::max(longest, elapsed);
    }
    EXPECT_GT(longest, 0.01f) << "some frames run well past their last fixed step";
    record.node.Unlink();
    body.depthNode.Unlink();
}

// While time stands still no fixed step runs, but the zero-time step keeps the reports coming.
TEST_F(PhysicsLoop, AStoppedClockStillReportsTriggers)
{
    RecordingTriggers triggers;
    GetMainScene()->SetUserTriggerReport(&triggers);
    AddBox(Vector3f(0, 0, 0), false, PhysicsKit::kShapeTriggerEnable);
    PhysicsKit::Actor* visitor = AddBox(Vector3f(0, 0.3f, 0), true);
    time->SetTimeScale(0);
    for (int frame = 0; frame < 3; ++frame)
    {
        SetClock(Clock() + 0.02);
        PlayerLoop();
    }
    EXPECT_EQ(visitor->GetGlobalPosition().y, 0.3f);
    ASSERT_FALSE(triggers.statuses.empty());
    EXPECT_EQ(triggers.statuses[0], PhysicsKit::kTriggerOnEnter);
    GetMainScene()->SetUserTriggerReport(nullptr);
}

TEST_F(PhysicsLoop, TheFiveHooksRunInTheirPlacesOfTheFrame)
{
    WrapModuleHooks();
    SetClock(Clock() + 0.045); // two fixed steps are due
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"restore", "step", "step", "interpolate", "cloth"}));
    s_Calls.clear();
    SetClock(Clock() + 0.001); // none due
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"interpolate", "cloth"}));
    s_Calls.clear();
    time->SetTimeScale(0);
    SetClock(Clock() + 0.05);
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"zero-time", "interpolate", "cloth"}));
    GetPlayerLoopHooks() = s_ModuleHooks;
}
