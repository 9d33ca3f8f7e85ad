// One fixed step of 1,000 box bodies resting on a ground box, through the physics manager: every body a
// game object with a Rigidbody, a BoxCollider and a component that asks for and hears the collision
// messages (enter and stay), so each step writes 1,000 poses back and sends about 2,000 messages. Against
// it, the kit step (simulate and fetch) of the same world built straight in the manager's scene, with
// what a user of the kit alone does to see the same: the same ground, the same 1,000 boxes in the actor
// group that asks for touch reports, a contact report that only counts the pairs, and every box's pose
// read back after the step. No body sleeps in either world, so every step simulates, writes back and
// reports all of them. The engine's world is also set against Bullet alone on the same scene (see
// BareBulletWorld) and against the floor of any engine that tells its scripts of collisions and gives
// the poses back (see FloorBoxWorld), a step of each in turn. bench/compare prints the ratios.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include <btBulletDynamicsCommon.h>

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
#include "bench/Support/BareBulletWorld.h"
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

std::vector<Norvo::GameObject*> BuildEngineWorld()
{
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
    return objects;
}

int CountSleeping(const std::vector<Norvo::GameObject*>& objects)
{
    int sleeping = 0;
    for (size_t i = 1; i < objects.size(); ++i)
        sleeping += objects[i]->QueryComponent<Rigidbody>()->IsSleeping() ? 1 : 0;
    return sleeping;
}

void DestroyObjects(const std::vector<Norvo::GameObject*>& objects)
{
    for (Norvo::GameObject* object : objects)
        Norvo::DestroyGameObjectHierarchy(*object);
}

void BM_RigidbodyStepWithMessages(benchmark::State& state)
{
    PhysicsManager& manager = *StartEngine();
    const std::vector<Norvo::GameObject*> objects = BuildEngineWorld();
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
    state.counters["sleeping"] = CountSleeping(objects);
    DestroyObjects(objects);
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

// The same ground and boxes in a Bullet world of their own, with the kit's settings (see BareBulletWorld),
// and what a user of Bullet alone does after each step to see what the engine's side shows: every box's
// pose read, and the touching pairs counted from the dispatcher's contact manifolds.
// With compoundBoxes, each box body's shape is a compound of the one box: a figure for scale, of
// Bullet's own cost of that wrapping, which the kit spares a body whose one shape sits at its centre
// of mass.
struct BareBoxWorld
{
    BareBoxWorld(const KitDefaults& kit, bool compoundBoxes) : bare(kit)
    {
        bare.AddBox(ToBullet(kGroundSize * 0.5f), ToBullet(kGroundCentre), 0.0f);
        btBoxShape& boxShape = *new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
        bare.shapes.emplace_back(&boxShape);
        btCompoundShape& compound = *new btCompoundShape(true, 1);
        bare.shapes.emplace_back(&compound);
        compound.addChildShape(btTransform::getIdentity(), &boxShape);
        btCollisionShape& shape = compoundBoxes ? static_cast<btCollisionShape&>(compound) : boxShape;
        for (int i = 0; i < kColumns * kRows; ++i)
            bare.AddBody(shape, ToBullet(BoxPosition(i)), 1.0f).setSleepingThresholds(0.0f, 0.0f);
        poses.resize(bare.bodies.size());
    }
    static btVector3 ToBullet(const Vector3f& v) { return btVector3(v.x, v.y, v.z); }
    void Step()
    {
        bare.world.stepSimulation(kStep, 0);
        for (size_t i = 1; i < bare.bodies.size(); ++i)
            poses[i] = bare.bodies[i]->getWorldTransform();
        benchmark::DoNotOptimize(poses.data());
        btDispatcher& dispatcher = *bare.world.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            pairs += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
    }
    BareBulletWorld bare;
    std::vector<btTransform> poses;
    int pairs = 0;
};

// The floor of any engine that tells its scripts of collisions and gives the poses back: Bullet alone on
// the same scene, and after each step what such an engine must at least do. Every awake body's position
// and rotation (a quaternion, as a transform holds it) are read; the dispatcher's manifolds are walked
// and each touching pair kept in a table of its own with what a collision message carries: the two
// bodies, the relative velocity, the summed normal force and each touching point with its normal. A point
// counts as touching within the same millimetre as the kit's reports.
struct FloorBoxWorld
{
    struct KeptPoint
    {
        btVector3 position, normal;
    };
    struct KeptPair
    {
        const btCollisionObject* bodies[2];
        btVector3 relativeVelocity, normalForce;
        int firstPoint, pointCount;
    };
    struct Pose
    {
        btVector3 position;
        btQuaternion rotation;
    };

    // The scene is built as for Bullet alone; only what follows each step differs.
    explicit FloorBoxWorld(const KitDefaults& kit) : boxes(kit, false), bare(boxes.bare)
    {
        poses.resize(bare.bodies.size());
    }
    static btVector3 VelocityOf(const btCollisionObject& object)
    {
        const btRigidBody* body = btRigidBody::upcast(&object);
        return body ? body->getLinearVelocity() : btVector3(0, 0, 0);
    }
    void Step()
    {
        bare.world.stepSimulation(kStep, 0);
        for (size_t i = 1; i < bare.bodies.size(); ++i)
        {
            const btRigidBody& body = *bare.bodies[i];
            if (body.isActive())
                poses[i] = Pose{body.getWorldTransform().getOrigin(), body.getWorldTransform().getRotation()};
        }
        benchmark::DoNotOptimize(poses.data());
        keptPairs.clear();
        keptPoints.clear();
        btDispatcher& dispatcher = *bare.world.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            KeptPair* pair = nullptr;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                if (point.getDistance() > 1e-3f)
                    continue;
                if (!pair)
                {
                    pair = &keptPairs.emplace_back();
                    pair->bodies[0] = manifold.getBody0();
                    pair->bodies[1] = manifold.getBody1();
                    pair->relativeVelocity = VelocityOf(*pair->bodies[0]) - VelocityOf(*pair->bodies[1]);
                    pair->normalForce = btVector3(0, 0, 0);
                    pair->firstPoint = int(keptPoints.size());
                    pair->pointCount = 0;
                }
                keptPoints.push_back(KeptPoint{point.getPositionWorldOnB(), point.m_normalWorldOnB});
                pair->normalForce += point.m_normalWorldOnB * (point.getAppliedImpulse() / kStep);
                ++pair->pointCount;
            }
        }
        benchmark::DoNotOptimize(keptPairs.data());
        benchmark::DoNotOptimize(keptPoints.data());
        pairs += int(keptPairs.size());
    }
    BareBoxWorld boxes;
    BareBulletWorld& bare;
    std::vector<Pose> poses;
    std::vector<KeptPair> keptPairs;
    std::vector<KeptPoint> keptPoints;
    int pairs = 0;
};

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The engine's world, Bullet alone and the floor (see FloorBoxWorld) on the same scene, a step of each in
// turn (the order rotated every iteration) so that all three see the same load; each side's thread CPU
// time is summed.
void BM_RigidbodyAndBulletStepInTurn(benchmark::State& state)
{
    PhysicsManager& manager = *StartEngine();
    const std::vector<Norvo::GameObject*> objects = BuildEngineWorld();
    const KitDefaults kit = ReadKitDefaults(*GetPhysicsSDK());
    BareBoxWorld bare(kit, state.range(0) != 0);
    FloorBoxWorld floor(kit);
    manager.StepSimulation();
    bare.Step();
    floor.Step();
    s_Heard = 0;
    bare.pairs = 0;
    floor.pairs = 0;
    double seconds[3] = {0.0, 0.0, 0.0};
    int first = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 3; ++turn)
        {
            const int side = (first + turn) % 3;
            const double start = ThreadSeconds();
            if (side == 0)
                manager.StepSimulation();
            else if (side == 1)
                bare.Step();
            else
                floor.Step();
            seconds[side] += ThreadSeconds() - start;
        }
        first = (first + 1) % 3;
    }
    const double steps = double(state.iterations());
    state.counters["engine_ns"] = seconds[0] * 1e9 / steps;
    state.counters["bullet_ns"] = seconds[1] * 1e9 / steps;
    state.counters["floor_ns"] = seconds[2] * 1e9 / steps;
    state.counters["messages_per_step"] = static_cast<double>(s_Heard) / steps;
    state.counters["pairs_per_step"] = static_cast<double>(bare.pairs) / steps;
    state.counters["floor_pairs_per_step"] = static_cast<double>(floor.pairs) / steps;
    state.counters["sleeping"] = CountSleeping(objects);
    DestroyObjects(objects);
}
} // namespace

BENCHMARK(BM_RigidbodyStepWithMessages);
BENCHMARK(BM_KitStepAlone);
BENCHMARK(BM_RigidbodyAndBulletStepInTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
