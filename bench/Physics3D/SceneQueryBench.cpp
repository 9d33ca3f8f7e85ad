// Scene queries over 1,000 static box colliders (game objects with a BoxCollider in a 40 x 25 grid, each
// its own height). Closest-hit rays, one straight down onto every box, through the physics manager's
// query (the entry point of the scripts' Physics.Raycast) against the same rays cast on the kit's scene
// directly: the same world, the same shapes, so the ratio is the engine's own cost. Then 256 short
// segments falling through one corner of the grid (as a particle system's collision casts do) in one
// batch through IRaycast, against the same 256 segments as single closest-hit casts through IRaycast.
// Both pairs report how many rays hit, which must agree. The ratios print at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "bench/Support/PhysicsBenchEngine.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kColumns = 40;
const int kRows = 25;
const int kBoxes = kColumns * kRows;
const float kSpacing = 2.0f;
const int kSegments = 256;
const float kInfinity = std::numeric_limits<float>::infinity();

float BoxHeight(int i)
{
    return 0.5f + float(i % 7) * 0.25f;
}

Vector3f BoxCentre(int i)
{
    return Vector3f((i % kColumns) * kSpacing, BoxHeight(i) * 0.5f, (i / kColumns) * kSpacing);
}

PhysicsManager& World()
{
    static PhysicsManager* manager = nullptr;
    if (manager)
        return *manager;
    manager = StartPhysicsBenchEngine().physics;
    for (int i = 0; i < kBoxes; ++i)
    {
        Norvo::GameObject* box = Norvo::CreateGameObject("Box", "Transform", "BoxCollider", nullptr);
        static_cast<Transform*>(box->GetTransform())->SetPosition(BoxCentre(i));
        box->QueryComponent<BoxCollider>()->SetSize(Vector3f(1.0f, BoxHeight(i), 1.0f));
    }
    manager->StepSimulation();
    return *manager;
}

std::vector<Ray> DownwardRays()
{
    std::vector<Ray> rays;
    for (int i = 0; i < kBoxes; ++i)
    {
        // Off the centre by a varying amount, still on the box.
        const Vector3f centre = BoxCentre(i);
        const float dx = 0.4f * std::sin(float(i)), dz = 0.4f * std::cos(float(i));
        Ray ray;
        ray.m_Origin = Vector3f(centre.x + dx, 10.0f, centre.z + dz);
        ray.m_Direction = Vector3f(0, -1, 0);
        rays.push_back(ray);
    }
    return rays;
}

// Short segments through the 4 x 4 boxes of the grid's corner, each ending inside a box or just above.
std::vector<RaycastSegment> FallingSegments()
{
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < kSegments; ++i)
    {
        RaycastSegment segment;
        const float x = float(i % 16) * 0.5f - 0.5f, z = float(i / 16) * 0.5f - 0.5f;
        segment.start = Vector3f(x, 2.2f, z);
        segment.end = Vector3f(x + 0.05f, (i % 3 == 0) ? 2.0f : 0.2f, z);
        segments.push_back(segment);
    }
    return segments;
}

void BM_ClosestRaysThroughThePhysicsManager(benchmark::State& state)
{
    PhysicsManager& manager = World();
    const std::vector<Ray> rays = DownwardRays();
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const Ray& ray : rays)
        {
            RaycastHitRecord hit;
            hits += manager.Raycast(ray, kInfinity, hit, ~0u) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rays.size()));
    state.counters["hits"] = hits;
}

void BM_ClosestRaysOnTheKit(benchmark::State& state)
{
    World();
    const PhysicsKit::Scene& scene = *GetMainScene();
    const std::vector<Ray> rays = DownwardRays();
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const Ray& ray : rays)
        {
            PhysicsKit::RaycastHit hit;
            hits += scene.RaycastClosestShape(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes, hit, ~0u,
                                              std::numeric_limits<float>::max())
                        ? 1
                        : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rays.size()));
    state.counters["hits"] = hits;
}

void BM_SegmentsInOneBatch(benchmark::State& state)
{
    World();
    IRaycast& raycast = *GetIRaycast();
    const std::vector<RaycastSegment> segments = FallingSegments();
    std::vector<RaycastSegmentHit> hits(segments.size());
    int hitCount = 0;
    for (auto _ : state)
    {
        hitCount = raycast.BatchIntersect(segments.data(), int(segments.size()), hits.data(), ~0u, true);
        benchmark::DoNotOptimize(hitCount);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(segments.size()));
    state.counters["hits"] = hitCount;
}

void BM_SegmentsAsSingleCasts(benchmark::State& state)
{
    World();
    IRaycast& raycast = *GetIRaycast();
    const std::vector<RaycastSegment> segments = FallingSegments();
    int hitCount = 0;
    for (auto _ : state)
    {
        hitCount = 0;
        for (const RaycastSegment& segment : segments)
        {
            const Vector3f along = segment.end - segment.start;
            const float length = Magnitude(along);
            Ray ray;
            ray.m_Origin = segment.start;
            ray.m_Direction = along / length;
            RaycastHit hit;
            hitCount += raycast.Raycast(ray, length, ~0u, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hitCount);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(segments.size()));
    state.counters["hits"] = hitCount;
}

BENCHMARK(BM_ClosestRaysThroughThePhysicsManager)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestRaysOnTheKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentsInOneBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentsAsSingleCasts)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.RateStartingWith("BM_ClosestRaysThroughThePhysicsManager");
    const double kit = reporter.RateStartingWith("BM_ClosestRaysOnTheKit");
    if (engine > 0 && kit > 0)
        std::printf("Closest rays over %d colliders: physics manager/kit %.3f (goal at most 1.2)\n", kBoxes,
                    kit / engine);
    const double batch = reporter.RateStartingWith("BM_SegmentsInOneBatch");
    const double single = reporter.RateStartingWith("BM_SegmentsAsSingleCasts");
    if (batch > 0 && single > 0)
        std::printf("%d segments: one batch/single casts %.3f (goal at most 1)\n", kSegments, single / batch);
    benchmark::Shutdown();
    return 0;
}
