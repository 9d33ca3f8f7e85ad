/*
 * Checks the physics manager against a live kit scene: layer masks, gravity, fixed steps, pose
 * write-back, interpolation, scene rebuilding, the raycast service and cloth steps. Tests put
 * actors straight into the main scene and, where a transform has to follow, join actor and
 * transform through a body link that they hand to the manager. Those links and the interpolation
 * records are locals that the manager's lists point to, so each test unlinks its own before it
 * ends. Steps are started by calling the manager or its loop hook directly, without running the
 * player loop.
 */
#include "PhysicsTestFixture.h"

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Adds a box with sides of length 1, as its dimensions are half sizes. Without a body the actor is
// static. The main scene has to exist already.
PhysicsKit::Actor* AddBody(const Vector3f& position, bool dynamic = true)
{
    PhysicsKit::ActorDescription description;
    description.hasBody = dynamic;
    description.globalPose.position = position;
    PhysicsKit::ShapeDescription box;
    box.type = PhysicsKit::kShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    description.shapes.push_back(box);
    return GetMainScene()->CreateActor(description);
}

// The new transform stays at the origin until something writes to it, which the write-back tests
// rely on.
Transform& MakeTransform(const char* name)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject(name, "Transform", nullptr);
    return *static_cast<Transform*>(gameObject->GetTransform());
}
} // namespace

class PhysicsWorld : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(PhysicsWorld, IgnoringALayerPairClearsBothMaskBitsAndTheSceneFlag)
{
    manager->IgnoreLayerCollision(3, 7, true);
    // Layer 3 loses bit 7, leaving 0xFFFFFF7F, and layer 7 loses bit 3, leaving 0xFFFFFFF7, so the
    // matrix stays symmetric.
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[3], ~(1u << 7));
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[7], ~(1u << 3));
    EXPECT_TRUE(manager->GetIgnoreLayerCollision(7, 3));
    EXPECT_FALSE(GetMainScene()->GetGroupCollisionFlag(3, 7));
    // Undone with the layers swapped, which has to restore the same pair.
    manager->IgnoreLayerCollision(7, 3, false);
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[3], 0xFFFFFFFFu);
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(3, 7));
}

TEST_F(PhysicsWorld, LayersOutsideTheRangeAreRefused)
{
    // One layer just above the range as the second argument, one just below it as the first.
    const int cases[][2] = {{5, 32}, {-1, 3}};
    for (const auto& c : cases)
    {
        LogCapture log;
        manager->IgnoreLayerCollision(c[0], c[1], true);
        EXPECT_FALSE(manager->GetIgnoreLayerCollision(c[0], c[1]));
        // Two lines, one from the setter and one from the getter; the capture is made anew for
        // each row.
        EXPECT_EQ(log.CountContaining("layer numbers must be between 0 and 31"), 2u) << c[0] << "," << c[1];
    }
    EXPECT_EQ(manager->GetLayerCollisionMatrix(), std::vector<uint32_t>(32, 0xFFFFFFFFu));
}

TEST_F(PhysicsWorld, TheMainSceneIsSetUpForTheEngine)
{
    PhysicsKit::Scene* scene = GetMainScene();
    EXPECT_EQ(scene->GetGravity(), Vector3f(0, -9.81f, 0));
    // Two actors of group 0 report nothing to each other, while group 0 against group 1 reports
    // the start and the end of a touch.
    EXPECT_EQ(scene->GetActorGroupPairFlags(0, 0), 0u);
    EXPECT_EQ(scene->GetActorGroupPairFlags(0, 1), PhysicsKit::kNotifyOnStartTouch | PhysicsKit::kNotifyOnEndTouch);
    EXPECT_EQ(scene->GetActorGroupPairFlags(1, 2), 14u);
    // Materials 0 and 2 are there from the start, before a test has made one.
    EXPECT_EQ(scene->GetMaterialFromIndex(0)->GetDescription().dynamicFriction, 0.6f);
    ASSERT_NE(scene->GetMaterialFromIndex(2), nullptr);
    EXPECT_EQ(scene->GetMaterialFromIndex(2)->GetDescription().flags, PhysicsKit::kMaterialDisableFriction);
    EXPECT_NE(GetInactiveScene(), nullptr);
    EXPECT_FALSE(GetClothScenes().empty());
    EXPECT_LE(GetClothScenes().size(), 32u);
}

TEST_F(PhysicsWorld, OnlyAChangedGravityWakesTheDynamicActors)
{
    PhysicsKit::Actor* first = AddBody(Vector3f(0, 5, 0));
    PhysicsKit::Actor* second = AddBody(Vector3f(3, 5, 0));
    first->PutToSleep();
    second->PutToSleep();
    // The value gravity already has, so the sleeping actors must not be disturbed.
    manager->SetGravity(Vector3f(0, -9.81f, 0));
    EXPECT_TRUE(first->IsSleeping());
    EXPECT_TRUE(second->IsSleeping());
    manager->SetGravity(Vector3f(0, -5, 0));
    EXPECT_FALSE(first->IsSleeping());
    EXPECT_FALSE(second->IsSleeping());
    EXPECT_EQ(GetMainScene()->GetGravity(), Vector3f(0, -5, 0));
}

TEST_F(PhysicsWorld, TheFixedStepAdvancesByTheFixedDeltaAndWritesPosesBack)
{
    PhysicsKit::Actor* actor = AddBody(Vector3f(0, 100, 0));
    PhysicsBodyLink link;
    // An actor made directly in the scene has no component behind it; this link alone tells the
    // manager which transform to write.
    link.actor = actor;
    link.transform = &MakeTransform("Falling");
    manager->AddRigidbodyByDepth(0, link);
    for (int i = 0; i < 50; ++i)
        GetPlayerLoopHooks().physicsFixedStep();
    // Velocity grows before the position moves, so step n falls by 9.81 x 0.02 x 0.02 x n. The
    // numbers 1 to 50 add up to 1275, which gives about 5.003 in all.
    EXPECT_NEAR(100.0f - actor->GetGlobalPosition().y, 9.81f * 0.02f * 0.02f * 1275.0f, 1e-3f);
    EXPECT_NEAR(link.transform->GetPosition().y, actor->GetGlobalPosition().y, 1e-5f);
    // Transform changes are accepted again once the step has written its poses.
    EXPECT_TRUE(manager->AcceptsTransformChanges());
    // The link is about to leave scope and must not stay in the manager's list.
    link.depthNode.Unlink();
}

TEST_F(PhysicsWorld, SuppressedOrSleepingBodiesKeepTheirTransforms)
{
    PhysicsBodyLink suppressed, sleeping;
    suppressed.actor = AddBody(Vector3f(0, 10, 0));
    suppressed.transform = &MakeTransform("Suppressed");
    suppressed.writeBackSuppression = 1;
    sleeping.actor = AddBody(Vector3f(5, 10, 0));
    // Put to sleep at (5, 10, 0) while its transform is at the origin, so a write-back would show
    // at once.
    sleeping.actor->PutToSleep();
    sleeping.transform = &MakeTransform("Sleeping");
    manager->AddRigidbodyByDepth(1, suppressed);
    manager->AddRigidbodyByDepth(1, sleeping);
    manager->StepSimulation();
    // The suppressed actor itself still falls; only its transform is left alone.
    EXPECT_EQ(suppressed.transform->GetPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(sleeping.transform->GetPosition(), Vector3f(0, 0, 0));
    suppressed.depthNode.Unlink();
    sleeping.depthNode.Unlink();
}

TEST_F(PhysicsWorld, TooDeepBodiesGoToTheLastListWithAnError)
{
    PhysicsBodyLink deep, last, fine;
    LogCapture log;
    // 62 is the deepest level accepted without an error; 63 already logs, just as 70 does.
    manager->AddRigidbodyByDepth(62, fine);
    EXPECT_EQ(log.Count(), 0u);
    manager->AddRigidbodyByDepth(63, last);
    manager->AddRigidbodyByDepth(70, deep);
    EXPECT_EQ(log.CountContaining("Too deep hierarchy to perform rigidbody ordering"), 2u);
    // An error does not drop the body: it is still linked and so has to be unlinked like the
    // others.
    EXPECT_TRUE(deep.depthNode.IsLinked());
    deep.depthNode.Unlink();
    last.depthNode.Unlink();
    fine.depthNode.Unlink();
}

TEST_F(PhysicsWorld, InterpolationBlendsBetweenTheLastTwoFixedPoses)
{
    PhysicsBodyLink body;
    body.actor = AddBody(Vector3f(0, 10, 0));
    body.transform = &MakeTransform("Interpolated");
    body.interpolation = kInterpolateInterpolate;
    InterpolationRecord record;
    record.body = &body;
    manager->GetInterpolationList().PushBack(record.node);
    manager->StepSimulation();
    // The step clears the skip mark and keeps the pose from before it, height 10, as the previous
    // one.
    EXPECT_EQ(record.skip, 0);
    const float before = record.previousPosition.y;
    const float after = body.actor->GetGlobalPosition().y;
    EXPECT_EQ(before, 10.0f);
    // Half a fixed step past the last one.
    time->SetTime(time->GetFixedTime() + 0.01);
    // 0.01 past a fixed step of 0.02 is a fraction of 0.5, so the height is the mean of the two
    // poses.
    manager->InterpolateBodyPoses();
    EXPECT_NEAR(body.transform->GetPosition().y, 0.5f * (before + after), 1e-5f);
    // A pose set directly since the last step is left alone.
    record.skip = 1;
    body.transform->SetPosition(Vector3f(1, 2, 3));
    manager->InterpolateBodyPoses();
    EXPECT_EQ(body.transform->GetPosition(), Vector3f(1, 2, 3));
    // The next frame's fixed steps start from the real pose.
    manager->RestoreBodyPoses();
    // The directly set height of 2 is replaced as well: the actor's pose wins here.
    EXPECT_NEAR(body.transform->GetPosition().y, after, 1e-5f);
    record.node.Unlink();
}

TEST_F(PhysicsWorld, RecreatingAnEmptySceneRestoresItsMaterialsAndSettings)
{
    manager->IgnoreLayerCollision(3, 7, true);
    manager->SetGravity(Vector3f(0, -4, 0));
    PhysicsKit::Scene* before = GetMainScene();
    // Loads a plain description over material 0, so that its static friction of 0.6 has to be set
    // up again by the rebuild.
    before->GetMaterialFromIndex(0)->LoadFromDesc(PhysicsKit::MaterialDescription());
    // Goes through the level unload callback instead of calling RecreateScene, which also shows
    // that the manager is registered there.
    GetGlobalCallbacks()[GlobalCallbacks::kAfterLevelUnloadCallbacks].Invoke();
    PhysicsKit::Scene* after = GetMainScene();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetMaterialFromIndex(0)->GetDescription().staticFriction, 0.6f);
    ASSERT_NE(after->GetMaterialFromIndex(1), nullptr);
    EXPECT_EQ(after->GetMaterialFromIndex(1)->GetDescription().dynamicFriction, 0.0f);
    ASSERT_NE(after->GetMaterialFromIndex(2), nullptr);
    // Just the three built-in materials, 0 to 2, come back; a fourth would mean that some were
    // made twice.
    EXPECT_EQ(after->GetMaterialFromIndex(3), nullptr);
    // Gravity and the ignored pair come from the manager, which outlives the scene, so the new
    // scene has to be given both.
    EXPECT_EQ(after->GetGravity(), Vector3f(0, -4, 0));
    EXPECT_FALSE(after->GetGroupCollisionFlag(3, 7));
}

TEST_F(PhysicsWorld, ASceneWithActorsIsNotRecreated)
{
    // A static actor is enough to keep the scene from being replaced.
    AddBody(Vector3f(0, 0, 0), false);
    PhysicsKit::Scene* before = GetMainScene();
    PhysicsManager::RecreateScene();
    EXPECT_EQ(GetMainScene(), before);
    EXPECT_EQ(GetMainScene()->GetActorCount(), 1);
}

TEST_F(PhysicsWorld, TheModuleFillsItsHooksAndServicesAndItsCleanUpEmptiesThem)
{
    // A reference to the live hooks, so the checks after the shutdown see them emptied.
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_NE(hooks.physicsIdleUpdate, nullptr);
    EXPECT_NE(hooks.physicsBeforeFixedSteps, nullptr);
    EXPECT_NE(hooks.physicsFixedStep, nullptr);
    EXPECT_NE(hooks.physicsAfterFixedSteps, nullptr);
    EXPECT_NE(hooks.physicsClothUpdate, nullptr);
    EXPECT_NE(GetIPhysics(), nullptr);
    EXPECT_NE(GetIRaycast(), nullptr);
    PhysicsManager::ShutdownModule();
    EXPECT_EQ(hooks.physicsFixedStep, nullptr);
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
}

TEST_F(PhysicsWorld, TheRaycastServiceFindsTheClosestBody)
{
    AddBody(Vector3f(0, 0, 5), false);
    AddBody(Vector3f(0, 0, 9), false);
    GetMainScene()->Simulate(0);
    RaycastHit hit;
    Ray ray;
    ray.m_Origin = Vector3f(0, 0, 0);
    ray.m_Direction = Vector3f(0, 0, 1);
    ASSERT_TRUE(GetIRaycast()->Raycast(ray, 100, 0xFFFFFFFFu, hit));
    // The near box is centred at 5 and its face is half a unit closer, at 4.5; the far box would
    // give 8.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // An empty layer mask lets no body be hit.
    EXPECT_FALSE(GetIRaycast()->Raycast(ray, 100, 0, hit));
}

// Worker threads may cast through the service at once; its lock keeps the kit's queries apart.
TEST_F(PhysicsWorld, TheRaycastServiceServesSeveralThreads)
{
    AddBody(Vector3f(0, 0, 5), false);
    GetMainScene()->Simulate(0);
    std::atomic<int> hits{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back(
            [&hits]
            {
                // Ray and hit belong to the thread; the counter is the only local of the test that
                // the workers share, and it is atomic.
                Ray ray;
                ray.m_Origin = Vector3f(0, 0, 0);
                ray.m_Direction = Vector3f(0, 0, 1);
                for (int i = 0; i < 200; ++i)
                {
                    RaycastHit hit;
                    if (GetIRaycast()->Raycast(ray, 100, 0xFFFFFFFFu, hit))
                        ++hits;
                }
            });
    // The count is complete only after the workers have joined: 4 threads x 200 casts = 800 hits.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(hits.load(), 800);
}

TEST_F(PhysicsWorld, ClothStepsSmoothTheFrameTimeAndReturnIdleScenes)
{
    ASSERT_NE(manager->GetClothScene(), nullptr);
    time->SetTime(0.04);
    manager->StepClothScenes();
    // The first frame has nothing to be smoothed against, so its 0.04 is taken whole.
    EXPECT_FLOAT_EQ(manager->GetSmoothedDeltaTime(), 0.04f);
    time->SetTime(0.06);
    manager->StepClothScenes();
    // The new frame lasts 0.06 - 0.04 = 0.02 and weighs one hundredth: 0.0002 + 0.0396 = 0.0398.
    EXPECT_FLOAT_EQ(manager->GetSmoothedDeltaTime(), 0.01f * 0.02f + 0.99f * 0.04f);
    // No cloth was put into the scene, so stepping gives it up and leaves its slot empty.
    EXPECT_EQ(GetClothScenes()[0], nullptr);
}
