// One fixed step and one interpolation pass of 1,000 interpolated bodies at hierarchy depths 0-3 (250
// chains of four), against the same b2World::Step of a world with 1,000 bodies alike on a hierarchy of
// the same shape without physics components, whose loop gives the transforms what the engine's passes
// give them: after the step each transform gets its body's position and angle (as a z rotation), and
// then the blend halfway between the last two stepped poses, kept per body. The engine's side also tells
// the rigid bodies below a written transform of the change (a kinematic child follows its parent); the
// bare side has nobody to tell. bench/compare prints the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
const int kChains = 250;
const int kDepths = 4;
const float kStep = 0.02f;

void StartRegistry()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics2DModuleDescriptor());
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
}

Transform* NewTransform(const char* componentName, Transform* parent, float x)
{
    Norvo::GameObject* object = Norvo::CreateGameObjectUnchecked("node", "Transform", componentName, nullptr);
    Transform* transform = static_cast<Transform*>(object->GetTransform());
    if (parent)
        transform->SetParent(parent);
    transform->SetPosition(Vector3f(x, 0.5f, 0.0f));
    return transform;
}

// The library runs each benchmark function several times: every run takes its objects with it.
void FinishRun(benchmark::State& state, const std::vector<Transform*>& roots)
{
    state.counters["bodies"] = kChains * kDepths;
    for (Transform* root : roots)
        Norvo::DestroyGameObjectHierarchy(*root->GetGameObject());
}

void BM_Physics2DStepAndInterpolate(benchmark::State& state)
{
    StartRegistry();
    std::vector<Transform*> roots;
    for (int chain = 0; chain < kChains; ++chain)
    {
        Transform* parent = nullptr;
        for (int depth = 0; depth < kDepths; ++depth)
        {
            parent = NewTransform("Rigidbody2D", parent, 3.0f * chain + depth);
            if (depth == 0)
                roots.push_back(parent);
            Rigidbody2D* body =
                static_cast<Rigidbody2D*>(parent->GetGameObject()->FindComponentByClassID(ClassID::kRigidbody2D));
            body->SetInterpolation(Rigidbody2D::kInterpolate);
            body->SetSleepMode(Rigidbody2D::kNeverSleep);
        }
    }
    Physics2DManager& manager = *GetPhysics2DManager();
    manager.StepWith(kStep);
    double fixedTime = 0.0;
    for (auto _ : state)
    {
        manager.StepWith(kStep);
        fixedTime += kStep;
        manager.InterpolatePosesAt(fixedTime + 0.5 * kStep, fixedTime, kStep);
    }
    FinishRun(state, roots);
}

void BM_BareWorldStepAndSetPose(benchmark::State& state)
{
    StartRegistry();
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> bodies;
    std::vector<Transform*> transforms, roots;
    for (int chain = 0; chain < kChains; ++chain)
    {
        Transform* parent = nullptr;
        for (int depth = 0; depth < kDepths; ++depth)
        {
            parent = NewTransform(nullptr, parent, 3.0f * chain + depth);
            if (depth == 0)
                roots.push_back(parent);
            transforms.push_back(parent);
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(3.0f * chain + depth, 0.5f);
            definition.allowSleep = false;
            definition.angularDamping = 0.05f;
            bodies.push_back(world.CreateBody(&definition));
        }
    }
    world.Step(kStep, 8, 3);
    struct BarePose
    {
        float x, y, angle;
    };
    std::vector<BarePose> previous(bodies.size()), current(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i)
        current[i] = BarePose{bodies[i]->GetPosition().x, bodies[i]->GetPosition().y, bodies[i]->GetAngle()};
    const float blend = 0.5f;
    for (auto _ : state)
    {
        previous.swap(current);
        world.Step(kStep, 8, 3);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            const b2Vec2& p = bodies[i]->GetPosition();
            const float angle = bodies[i]->GetAngle();
            current[i] = BarePose{p.x, p.y, angle};
            transforms[i]->SetPositionAndRotation(
                Vector3f(p.x, p.y, 0.0f), Quaternionf(0.0f, 0.0f, std::sin(0.5f * angle), std::cos(0.5f * angle)));
        }
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            const BarePose& a = previous[i];
            const BarePose& b = current[i];
            const float half = 0.5f * (a.angle + (b.angle - a.angle) * blend);
            transforms[i]->SetPositionAndRotation(Vector3f(a.x + (b.x - a.x) * blend, a.y + (b.y - a.y) * blend, 0.0f),
                                                  Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)));
        }
    }
    FinishRun(state, roots);
}
} // namespace

BENCHMARK(BM_Physics2DStepAndInterpolate);
BENCHMARK(BM_BareWorldStepAndSetPose);
BENCHMARK_MAIN();
