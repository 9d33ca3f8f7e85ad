// One fixed step of 400 balls flying about a closed room of thin walls, through the physics manager,
// with every ball's Rigidbody in one collision detection mode: 0 (discrete), 1 (continuous: every
// sub-step sweeps each ball's CCD skeleton against the walls) or 2 (continuous, against the other balls
// too). The balls start at 30 m/s in scattered directions and keep their speed (no gravity, no drag,
// no sleeping), so every step sweeps all of them. The argument is the mode; compare the three times
// for the cost of continuous collision on the same scene (no goal).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
const int kSide = 20;
const int kBalls = kSide * kSide;
const float kRoom = 40.0f;   // metres across, centred on the origin
const float kWall = 0.1f;    // metres thick
const float kSpeed = 30.0f;  // metres per second
const float kSpacing = 1.8f; // between the balls' starting spots

Norvo::GameObject* MakeWall(const Vector3f& position, const Vector3f& size)
{
    Norvo::GameObject* wall = Norvo::CreateGameObject("Wall", "Transform", "BoxCollider", nullptr);
    static_cast<Transform*>(wall->GetTransform())->SetPosition(position);
    wall->QueryComponent<BoxCollider>()->SetSize(size);
    return wall;
}

// A fixed scatter of directions, the same for every mode.
Vector3f Direction(int i)
{
    const float x = static_cast<float>((i * 37) % 17) - 8.0f;
    const float y = static_cast<float>((i * 53) % 13) - 6.0f;
    const float z = static_cast<float>((i * 29) % 11) - 5.0f;
    const Vector3f d(x + 0.5f, y + 0.5f, z + 0.5f);
    return d / Magnitude(d);
}

void BM_BallsInARoom(benchmark::State& state)
{
    PhysicsManager& manager = *StartPhysicsBenchEngine().physics;
    manager.SetGravity(Vector3f(0, 0, 0));
    const float half = kRoom * 0.5f;
    std::vector<Norvo::GameObject*> objects;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-half, half})
        {
            Vector3f position(0, 0, 0);
            Vector3f size(kRoom, kRoom, kRoom);
            position[axis] = side;
            size[axis] = kWall;
            objects.push_back(MakeWall(position, size));
        }
    for (int i = 0; i < kBalls; ++i)
    {
        Norvo::GameObject* ball = Norvo::CreateGameObject("Ball", "Transform", "Rigidbody", "SphereCollider", nullptr);
        const float x = (static_cast<float>(i % kSide) - kSide * 0.5f) * kSpacing;
        const float z = (static_cast<float>(i / kSide) - kSide * 0.5f) * kSpacing;
        static_cast<Transform*>(ball->GetTransform())->SetPosition(Vector3f(x, 0, z));
        Rigidbody& body = *ball->QueryComponent<Rigidbody>();
        body.SetCollisionDetectionMode(static_cast<int>(state.range(0)));
        body.SetSleepVelocity(0.0f);
        body.SetSleepAngularVelocity(0.0f);
        body.SetAngularDrag(0.0f);
        body.SetVelocity(Direction(i) * kSpeed);
        objects.push_back(ball);
    }
    manager.StepSimulation();
    for (auto _ : state)
        manager.StepSimulation();
    int escaped = 0;
    for (size_t i = 6; i < objects.size(); ++i)
    {
        const Vector3f p = static_cast<Transform*>(objects[i]->GetTransform())->GetPosition();
        escaped += (std::fabs(p.x) > half || std::fabs(p.y) > half || std::fabs(p.z) > half) ? 1 : 0;
    }
    state.counters["balls"] = kBalls;
    state.counters["escaped"] = escaped;
    for (Norvo::GameObject* object : objects)
        Norvo::DestroyGameObjectHierarchy(*object);
}
} // namespace

BENCHMARK(BM_BallsInARoom)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK_MAIN();
