// One fixed step of 25 carts on a ground box through the physics manager: each cart a game object with a
// Rigidbody and a BoxCollider, and four child game objects with a WheelCollider, so the step runs 100
// wheels (a suspension ray, spring and tyre impulses each). Against it, the same step of the same 25
// bodies without wheels, floating where the wheeled ones ride (no gravity, so neither world has body
// contacts), plus the 100 kit ray casts the wheels would make, from each wheel's mount down its travel
// and radius. Every body is woken before each step in both, so none sleeps. The ratio prints at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/WheelCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "bench/Support/PhysicsBenchEngine.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kSide = 5;
const int kCarts = kSide * kSide;
const int kWheels = kCarts * 4;
const float kSpacing = 4.0f;
const float kRadius = 0.3f;
const float kTravel = 0.2f;
// Where a cart of 100 kg rests on four 5000 N/m springs.
const float kRideHeight = kRadius + kTravel - 0.049f;
const Vector3f kCorners[4] = {Vector3f(-0.6f, 0, -1), Vector3f(0.6f, 0, -1), Vector3f(-0.6f, 0, 1),
                              Vector3f(0.6f, 0, 1)};

Vector3f CartSpot(int i)
{
    return Vector3f((i % kSide) * kSpacing, kRideHeight, (i / kSide) * kSpacing);
}

struct World
{
    std::vector<Norvo::GameObject*> roots;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
};

World MakeWorld(bool wheels)
{
    World world;
    Norvo::GameObject* ground = Norvo::CreateGameObject("Ground", "Transform", "BoxCollider", nullptr);
    static_cast<Transform*>(ground->GetTransform())
        ->SetPosition(Vector3f(kSide * kSpacing * 0.5f, -0.5f, kSide * kSpacing * 0.5f));
    ground->QueryComponent<BoxCollider>()->SetSize(Vector3f(kSide * kSpacing + 10, 1, kSide * kSpacing + 10));
    world.roots.push_back(ground);
    for (int i = 0; i < kCarts; ++i)
    {
        Norvo::GameObject* cart = Norvo::CreateGameObject("Cart", "Transform", "Rigidbody", "BoxCollider", nullptr);
        Transform* transform = static_cast<Transform*>(cart->GetTransform());
        transform->SetPosition(CartSpot(i));
        cart->QueryComponent<BoxCollider>()->SetSize(Vector3f(1.2f, 0.2f, 2));
        Rigidbody* body = cart->QueryComponent<Rigidbody>();
        body->SetMass(100);
        body->SetUseGravity(wheels);
        world.bodies.push_back(body);
        world.roots.push_back(cart);
        if (!wheels)
            continue;
        for (const Vector3f& corner : kCorners)
        {
            Norvo::GameObject* mount = Norvo::CreateGameObject("Wheel", "Transform", nullptr);
            Transform* mountTransform = static_cast<Transform*>(mount->GetTransform());
            mountTransform->SetParent(transform);
            mountTransform->SetLocalPosition(corner);
            WheelCollider* wheel =
                static_cast<WheelCollider*>(Norvo::AddComponentUnchecked(*mount, ClassID::kWheelCollider));
            wheel->SetRadius(kRadius);
            wheel->SetSuspensionDistance(kTravel);
            JointSpring spring;
            spring.spring = 5000;
            spring.damper = 500;
            wheel->SetSuspensionSpring(spring);
            world.wheels.push_back(wheel);
        }
    }
    return world;
}

void DestroyWorld(const World& world)
{
    for (Norvo::GameObject* root : world.roots)
        Norvo::DestroyGameObjectHierarchy(*root);
}

void Settle(PhysicsManager& physics)
{
    for (int i = 0; i < 100; ++i)
        physics.StepSimulation();
}

void BM_FixedStepWith100Wheels(benchmark::State& state)
{
    PhysicsManager& physics = *StartPhysicsBenchEngine().physics;
    const World world = MakeWorld(true);
    Settle(physics);
    for (auto _ : state)
    {
        for (Rigidbody* body : world.bodies)
            body->WakeUp();
        physics.StepSimulation();
    }
    state.SetItemsProcessed(state.iterations());
    int grounded = 0;
    for (const WheelCollider* wheel : world.wheels)
        grounded += wheel->IsGrounded() ? 1 : 0;
    state.counters["hits"] = grounded; // as many as the other side's rays find
    DestroyWorld(world);
}

void BM_FixedStepWithoutWheelsPlus100Rays(benchmark::State& state)
{
    PhysicsManager& physics = *StartPhysicsBenchEngine().physics;
    const World world = MakeWorld(false);
    Settle(physics);
    const PhysicsKit::Scene& scene = *GetMainScene();
    int hits = 0;
    for (auto _ : state)
    {
        for (Rigidbody* body : world.bodies)
            body->WakeUp();
        physics.StepSimulation();
        hits = 0;
        for (int i = 0; i < kCarts; ++i)
            for (const Vector3f& corner : kCorners)
            {
                PhysicsKit::RaycastHit hit;
                hits += scene.RaycastClosestShape(CartSpot(i) + corner, Vector3f(0, -1, 0), PhysicsKit::kQueryAllShapes,
                                                  hit, ~0u, kTravel + kRadius)
                            ? 1
                            : 0;
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = hits;
    DestroyWorld(world);
}

BENCHMARK(BM_FixedStepWith100Wheels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStepWithoutWheelsPlus100Rays)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double wheels = reporter.RateStartingWith("BM_FixedStepWith100Wheels");
    const double plain = reporter.RateStartingWith("BM_FixedStepWithoutWheelsPlus100Rays");
    if (wheels > 0 && plain > 0)
        std::printf("Fixed step with %d wheels / without wheels plus %d kit rays %.3f (goal at most 1.2)\n", kWheels,
                    kWheels, plain / wheels);
    benchmark::Shutdown();
    return 0;
}
