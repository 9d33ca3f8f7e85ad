// One fixed step of 1,000 box bodies resting on a ground box, through the physics manager: every body a
// game object with a Rigidbody, a BoxCollider and a component that asks for and hears the collision
// messages (enter and stay), so each step writes 1,000 poses back and sends about 2,000 messages. Against
// it, the kit step (simulate and fetch) of the same world built straight in the manager's scene, with
// what a user of the kit alone does to see the same: the same ground, the same 1,000 boxes in the actor
// group that asks for touch reports, a contact report that only counts the pairs, and every box's pose
// read back after the step. No body sleeps in either world, so every step simulates, writes back and
// reports all of them. bench/compare prints the ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Physics3DModule.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
const int kColumns = 40;
const int kRows = 25;
const float kSpacing = 1.5f;
const float kStep = 0.02f;

int s_Heard = 0;

// Stands in for a script with OnCollisionEnter and OnCollisionStay.
class CollisionListener : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(CollisionListener, 2057, Norvo::Component)

  public:
    explicit CollisionListener(MemLabel label) : Norvo::Component(label) {}
    uint32_t GetMessageMask() override { return 0x3; }
};

NORVO_IMPLEMENT_OBJECT_CLASS(CollisionListener)

void Hear(Object*, int, MessagePayload&)
{
    ++s_Heard;
}

void RegisterBenchClasses()
{
    NORVO_REGISTER_CLASS(CollisionListener);
}

void RegisterBenchMessages()
{
    for (const MessageDescriptor* message :
         {&Messages::kOnCollisionEnter, &Messages::kOnCollisionExit, &Messages::kOnCollisionStay})
        RegisterMessageHandler(CollisionListener::kClassID, *message, &Hear, kMessageParamCollision);
}

PhysicsManager* StartEngine()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterBenchClasses;
    hooks.registerMessages = &RegisterBenchMessages;
    return StartPhysicsBenchEngine(hooks).physics;
}

Vector3f BoxPosition(int i)
{
    return Vector3f((i % kColumns) * kSpacing, 0.5f, (i / kColumns) * kSpacing);
}

const Vector3f kGroundSize(kColumns* kSpacing + 2.0f, 1.0f, kRows* kSpacing + 2.0f);
const Vector3f kGroundCentre((kColumns - 1) * kSpacing * 0.5f, -0.5f, (kRows - 1) * kSpacing * 0.5f);

// A kit user's contact report: hears each reported pair and keeps only the count.
class CountingContactReport : public PhysicsKit::ContactReport
{
  public:
    void OnContactNotify(const PhysicsKit::ContactPair&, uint32_t) override { ++pairs; }
    int pairs = 0;
};

void BM_RigidbodyStepWithMessages(benchmark::State& state)
{
    PhysicsManager& manager = *StartEngine();
    std::vector<Norvo::GameObject*> objects;
    objects.push_back(Norvo::CreateGameObject("Ground", "Transform", "BoxCollider", nullptr));
    static_cast<Transform*>(objects.back()->GetTransform())->SetPosition(kGroundCentre);
    objects.back()->QueryComponent<BoxCollider>()->SetSize(kGroundSize);
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        Norvo::GameObject* box = Norvo::CreateGameObject("Box", "Transform", "Rigidbody", "BoxCollider", nullptr);
        static_cast<Transform*>(box->GetTransform())->SetPosition(BoxPosition(i));
        Rigidbody& body = *box->QueryComponent<Rigidbody>();
        body.SetSleepVelocity(0.0f);
        body.SetSleepAngularVelocity(0.0f);
        Norvo::AddComponentUnchecked(*box, CollisionListener::kClassID);
        box->UpdateMessageMask();
        objects.push_back(box);
    }
    manager.StepSimulation();
    s_Heard = 0;
    int steps = 0;
    for (auto _ : state)
    {
        manager.StepSimulation();
        ++steps;
    }
    state.counters["bodies"] = kColumns * kRows;
    state.counters["messages_per_step"] = steps ? static_cast<double>(s_Heard) / steps : 0.0;
    int sleeping = 0;
    for (size_t i = 1; i < objects.size(); ++i)
        sleeping += objects[i]->QueryComponent<Rigidbody>()->IsSleeping() ? 1 : 0;
    state.counters["sleeping"] = sleeping;
    for (Norvo::GameObject* object : objects)
        Norvo::DestroyGameObjectHierarchy(*object);
}

void BM_KitStepAlone(benchmark::State& state)
{
    PhysicsManager& manager = *StartEngine();
    PhysicsKit::Scene& scene = *GetMainScene();
    std::vector<PhysicsKit::Actor*> actors;
    PhysicsKit::ActorDescription ground;
    ground.globalPose.position = kGroundCentre;
    PhysicsKit::ShapeDescription groundShape;
    groundShape.type = PhysicsKit::kShapeBox;
    groundShape.dimensions = kGroundSize * 0.5f;
    ground.shapes.push_back(groundShape);
    actors.push_back(scene.CreateActor(ground));
    for (int i = 0; i < kColumns * kRows; ++i)
    {
        PhysicsKit::ActorDescription box;
        box.hasBody = true;
        box.globalPose.position = BoxPosition(i);
        box.body.sleepLinearVelocity = 0.0f;
        box.body.sleepAngularVelocity = 0.0f;
        box.body.solverIterationCount = manager.GetSolverIterationCount(); // as a Rigidbody has it
        box.group = 2; // touches reported every step, as for a body whose script hears "stay"
        PhysicsKit::ShapeDescription shape;
        shape.type = PhysicsKit::kShapeBox;
        shape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        box.shapes.push_back(shape);
        actors.push_back(scene.CreateActor(box));
    }
    // The manager's own report would queue records nobody sends: the kit user's report stands in.
    PhysicsKit::ContactReport* engineReport = scene.GetUserContactReport();
    CountingContactReport report;
    scene.SetUserContactReport(&report);
    std::vector<PhysicsKit::Pose> poses(actors.size());
    const auto step = [&]
    {
        scene.Simulate(kStep);
        scene.FlushStream();
        scene.FetchResults(true);
        for (size_t i = 1; i < actors.size(); ++i)
        {
            poses[i].position = actors[i]->GetGlobalPosition();
            poses[i].rotation = actors[i]->GetGlobalOrientation();
        }
        benchmark::DoNotOptimize(poses.data());
    };
    step();
    report.pairs = 0;
    int steps = 0;
    for (auto _ : state)
    {
        step();
        ++steps;
    }
    scene.SetUserContactReport(engineReport);
    state.counters["bodies"] = kColumns * kRows;
    state.counters["pairs_per_step"] = steps ? static_cast<double>(report.pairs) / steps : 0.0;
    int sleeping = 0;
    for (size_t i = 1; i < actors.size(); ++i)
        sleeping += actors[i]->IsSleeping() ? 1 : 0;
    state.counters["sleeping"] = sleeping;
    for (PhysicsKit::Actor* actor : actors)
        scene.ReleaseActor(*actor);
}
} // namespace

BENCHMARK(BM_RigidbodyStepWithMessages);
BENCHMARK(BM_KitStepAlone);
BENCHMARK_MAIN();
