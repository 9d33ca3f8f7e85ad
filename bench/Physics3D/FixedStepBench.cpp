// One simulated second (50 fixed steps of 0.02 s) of 500 boxes dropped onto a plane: through our kit,
// and the same world built and stepped by Bullet directly, in the same run. Both worlds use the same
// solver settings, sleep thresholds, spin limit, damping and surface friction, so they do the same work; the kit
// adds its pair filter, material combination and contact bookkeeping. Only the stepping is timed
// (building the worlds is not). One item = one fixed step. The ratio printed at the end is kit time
// over Bullet time, each the fastest of rounds that alternate the two worlds, so a busy machine slows
// both alike (goal: at most 1.1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "bench/Support/BareBulletWorld.h"

namespace
{
const int kBoxes = 500;
const int kSteps = 50;
const float kStep = 0.02f;

// A 10 x 10 grid, five layers high, a little apart so the boxes land unevenly.
Vector3f BoxPosition(int i)
{
    const int layer = i / 100;
    const int cell = i % 100;
    return Vector3f(static_cast<float>(cell % 10) * 1.2f, 1.0f + static_cast<float>(layer) * 1.3f,
                    static_cast<float>(cell / 10) * 1.2f + 0.1f * static_cast<float>(layer));
}

struct QuietOutput : public PhysicsKit::OutputStream
{
    void ReportError(int, const char*, const char*, int) override {}
    int ReportAssertViolation(const char*, const char*, int) override { return 0; }
    void Print(const char*) override {}
};

// Builds the kit's world, steps it one simulated second and answers the seconds the steps took.
double RunKitSecond(PhysicsKit::Sdk& sdk)
{
    PhysicsKit::SceneDescription description;
    description.gravity = Vector3f(0, -9.81f, 0);
    PhysicsKit::Scene* scene = sdk.CreateScene(description);
    scene->SetTiming(1.0f, 8, PhysicsKit::kTimingVariable);
    PhysicsKit::ActorDescription plane;
    PhysicsKit::ShapeDescription planeShape;
    planeShape.type = PhysicsKit::kShapePlane;
    plane.shapes.push_back(planeShape);
    scene->CreateActor(plane);
    for (int i = 0; i < kBoxes; ++i)
    {
        PhysicsKit::ActorDescription box;
        box.hasBody = true;
        box.globalPose.position = BoxPosition(i);
        PhysicsKit::ShapeDescription shape;
        shape.type = PhysicsKit::kShapeBox;
        shape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        box.shapes.push_back(shape);
        scene->CreateActor(box);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step)
    {
        scene->Simulate(kStep);
        scene->FlushStream();
        scene->FetchResults(true);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(scene->GetActor(kBoxes).GetGlobalPosition());
    sdk.ReleaseScene(*scene);
    return seconds;
}

double RunBulletSecond(const KitDefaults& kit)
{
    BareBulletWorld bare(kit);
    btStaticPlaneShape planeShape(btVector3(0, 1, 0), 0);
    bare.AddBody(planeShape, btVector3(0, 0, 0), 0.0f);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < kBoxes; ++i)
    {
        const Vector3f p = BoxPosition(i);
        bare.AddBody(boxShape, btVector3(p.x, p.y, p.z), 1.0f);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step)
        bare.world.stepSimulation(kStep, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bare.bodies[1]->getWorldTransform().getOrigin());
    return seconds;
}

void BM_KitFixedSteps(benchmark::State& state)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    for (auto _ : state)
        state.SetIterationTime(RunKitSecond(*sdk));
    sdk->Release();
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_KitFixedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BulletFixedSteps(benchmark::State& state)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    const KitDefaults kit = ReadKitDefaults(*sdk);
    sdk->Release();
    for (auto _ : state)
        state.SetIterationTime(RunBulletSecond(kit));
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_BulletFixedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

// Fastest of alternating rounds of each world.
void PrintAlternatingRatio(int rounds)
{
    QuietOutput output;
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
    const KitDefaults kit = ReadKitDefaults(*sdk);
    double kitBest = 1e30, bulletBest = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        kitBest = std::min(kitBest, RunKitSecond(*sdk));
        bulletBest = std::min(bulletBest, RunBulletSecond(kit));
    }
    sdk->Release();
    std::printf("500 boxes, fixed steps through the kit / Bullet directly (fastest of %d alternating rounds): "
                "%.1f ms / %.1f ms = %.3f (goal at most 1.1)\n",
                rounds, kitBest * 1e3, bulletBest * 1e3, kitBest / bulletBest);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintAlternatingRatio(30);
    benchmark::Shutdown();
    return 0;
}
