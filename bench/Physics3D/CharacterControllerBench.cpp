// One frame of 100 character controllers walking on a floor between posts: every controller a game
// object with a CharacterController, moved once through CharacterController::Move (the scripts' Move:
// the kit's collide-and-slide, the hit list drained, the velocity and the transform written back).
// Against it, the same 100 moves made on the kit directly: kit capsule controllers of the same size
// and skin, made by a controller manager of their own in the same scene, on a copy of the floor and
// posts 1 km away, moved by the same displacements with the same groups. Each side steps forward on
// even frames and back on odd ones, so the walkers stay where they started. The ratio prints at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Platform/PhysicsKit/KitController.h"
#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/CharacterController.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/PhysicsBenchEngine.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kSide = 10;
const int kControllers = kSide * kSide;
const float kSpacing = 3.0f;
const float kKitOffset = 1000.0f; // the kit's copy of the world, along X
// Half the default controller's height: its centre stands this high above the floor.
const float kStandHeight = 1.0f;
const float kRadius = 0.5f;
const float kHeight = 1.0f; // between the cap centres
const float kSkin = 0.08f;  // the controllers' default skin and step offset
const float kStepOffset = 0.3f;
const float kSlopeLimit = 0.7071068f; // cos 45 degrees

Vector3f Spot(int i, float offset)
{
    return Vector3f(offset + (i % kSide) * kSpacing, kStandHeight + kSkin, (i / kSide) * kSpacing);
}

// A frame's step: along X and Z on even frames, back on odd ones, always a little down.
Vector3f Displacement(int frame, int i)
{
    const float sign = (frame & 1) ? -1.0f : 1.0f;
    return Vector3f(sign * (0.05f + 0.002f * (i % 7)), -0.02f, sign * 0.03f);
}

Norvo::GameObject* MakeBox(const Vector3f& position, const Vector3f& size)
{
    Norvo::GameObject* box = Norvo::CreateGameObject("Box", "Transform", "BoxCollider", nullptr);
    static_cast<Transform*>(box->GetTransform())->SetPosition(position);
    box->QueryComponent<BoxCollider>()->SetSize(size);
    return box;
}

// A floor under the grid and a post beside every walker, for the sweeps to meet and slide along.
std::vector<Norvo::GameObject*> MakeArena(float offset)
{
    std::vector<Norvo::GameObject*> boxes;
    const float extent = kSide * kSpacing;
    boxes.push_back(
        MakeBox(Vector3f(offset + extent * 0.5f, -0.5f, extent * 0.5f), Vector3f(extent + 10, 1, extent + 10)));
    for (int i = 0; i < kControllers; ++i)
    {
        const Vector3f spot = Spot(i, offset);
        boxes.push_back(MakeBox(Vector3f(spot.x + 0.72f, 1, spot.z), Vector3f(0.2f, 2, 0.6f)));
    }
    return boxes;
}

void DestroyAll(const std::vector<Norvo::GameObject*>& objects)
{
    for (Norvo::GameObject* object : objects)
        Norvo::DestroyGameObjectHierarchy(*object);
}

void BM_ControllerMovesThroughTheEngine(benchmark::State& state)
{
    PhysicsBenchEngine& engine = StartPhysicsBenchEngine();
    std::vector<Norvo::GameObject*> objects = MakeArena(0);
    std::vector<CharacterController*> controllers;
    for (int i = 0; i < kControllers; ++i)
    {
        Norvo::GameObject* walker = Norvo::CreateGameObject("Walker", "Transform", "CharacterController", nullptr);
        static_cast<Transform*>(walker->GetTransform())->SetPosition(Spot(i, 0));
        CharacterController* controller = walker->QueryComponent<CharacterController>();
        controller->SetRadius(kRadius);
        controller->SetHeight(kHeight + 2 * kRadius);
        controller->SetStepOffset(kStepOffset);
        controllers.push_back(controller);
        objects.push_back(walker);
    }
    engine.time->Update();
    int frame = 0;
    uint32_t flags = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kControllers; ++i)
            flags |= controllers[static_cast<size_t>(i)]->Move(Displacement(frame, i));
        ++frame;
        benchmark::DoNotOptimize(flags);
    }
    state.SetItemsProcessed(state.iterations() * kControllers);
    state.counters["flags"] = flags;
    DestroyAll(objects);
}

void BM_ControllerMovesOnTheKit(benchmark::State& state)
{
    StartPhysicsBenchEngine();
    const std::vector<Norvo::GameObject*> objects = MakeArena(kKitOffset);
    PhysicsKit::ControllerManager manager(nullptr);
    std::vector<PhysicsKit::CapsuleController*> controllers;
    for (int i = 0; i < kControllers; ++i)
    {
        PhysicsKit::CapsuleControllerDescription description;
        const Vector3f spot = Spot(i, kKitOffset);
        description.position[0] = spot.x;
        description.position[1] = spot.y;
        description.position[2] = spot.z;
        description.radius = kRadius;
        description.height = kHeight;
        description.skinWidth = kSkin;
        description.stepOffset = kStepOffset;
        description.slopeLimit = kSlopeLimit;
        description.interactionFlag = 2; // as the engine makes them
        controllers.push_back(manager.CreateController(*GetMainScene(), description));
    }
    int frame = 0;
    uint32_t flags = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kControllers; ++i)
            flags |= controllers[static_cast<size_t>(i)]->Move(Displacement(frame, i), ~0u, 0.0f, 1.0f);
        ++frame;
        benchmark::DoNotOptimize(flags);
    }
    state.SetItemsProcessed(state.iterations() * kControllers);
    state.counters["flags"] = flags;
    manager.PurgeControllers();
    DestroyAll(objects);
}

BENCHMARK(BM_ControllerMovesThroughTheEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerMovesOnTheKit)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.RateStartingWith("BM_ControllerMovesThroughTheEngine");
    const double kit = reporter.RateStartingWith("BM_ControllerMovesOnTheKit");
    if (engine > 0 && kit > 0)
        std::printf("%d controllers' Move: engine/kit %.3f (goal at most 1.3)\n", kControllers, kit / engine);
    benchmark::Shutdown();
    return 0;
}
