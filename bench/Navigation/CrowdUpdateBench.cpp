// One crowd update of 1,000 members walking across an open floor of 32 x 32 tiles, with 2 job workers
// against none. Goals: the update with 2 workers takes at most 0.7 times the one without, timed in turn
// in one run, and no allocation per update after warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchGridTiles.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "bench/Support/AllocationCounting.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kFloorTiles = 32;
const int kFloorCells = 4;
const float kFloorTileSize = 4.0f;
const int kMembers = 1000;
const float kDt = 1.0f / 30.0f;

struct CrowdBench
{
    dtNavMesh* mesh = nullptr;
    std::unique_ptr<JobScheduler> none, two;
    std::unique_ptr<dtAgentCrowd> inlineCrowd, slicedCrowd;
};
CrowdBench g_Crowd;

void BuildFloor()
{
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = kFloorTileSize;
    params.maxTiles = kFloorTiles * kFloorTiles;
    params.maxPolys = kFloorCells * kFloorCells;
    std::vector<TileSetRecord> records;
    for (int ty = 0; ty < kFloorTiles; ++ty)
        for (int tx = 0; tx < kFloorTiles; ++tx)
        {
            const uint32_t slot = static_cast<uint32_t>(records.size());
            records.push_back({(1u << 14) | (slot << 4), MakeBenchGridTile(tx, ty, kFloorCells, kFloorTileSize, -1)});
        }
    const std::vector<unsigned char> set = BuildTileSet(params, records);
    g_Crowd.mesh = createNavMesh();
    if (NavFailed(g_Crowd.mesh->initFromTileSet(set.data(), static_cast<int>(set.size()))))
        std::printf("the bench floor did not load\n");
}

// Members on a grid over the floor, each sent to the mirrored point, so that they cross in the middle.
std::unique_ptr<dtAgentCrowd> MakeCrowd(JobScheduler* scheduler)
{
    std::unique_ptr<dtAgentCrowd> crowd(new dtAgentCrowd());
    crowd->Init(4, 100);
    crowd->AttachNavMesh(g_Crowd.mesh, 5.0f);
    crowd->SetJobScheduler(scheduler);
    const float size = kFloorTiles * kFloorTileSize;
    dtCrowdMemberParams params;
    params.radius = 0.4f;
    params.maxSpeed = 3.0f;
    params.updateFlags = kCrowdAvoid | kCrowdAutoBrake | kCrowdAutoTraverse;
    params.avoidanceType = 4;
    dtQueryFilter filter;
    for (int i = 0; i < kMembers; ++i)
    {
        const float x = 4.5f + (i % 40) * 3.0f, z = 4.5f + (i / 40) * 3.0f;
        const float pos[] = {x, 0, z}, goal[] = {size - x, 0, size - z}, ext[] = {1, 1, 1};
        int h = -1;
        if (!crowd->AddMember(pos, params, h))
            continue;
        PolyRef ref = 0;
        float nearest[3];
        crowd->query()->findNearestPoly(goal, ext, &filter, &ref, nearest);
        crowd->RequestGoal(h, ref, nearest);
    }
    return crowd;
}

// Members that arrived turn back toward the mirrored point, so that the work stays the same over a run.
void KeepWalking(dtAgentCrowd& crowd)
{
    const float size = kFloorTiles * kFloorTileSize;
    const float ext[] = {1, 1, 1};
    dtQueryFilter filter;
    for (int h = 0; h < crowd.capacity(); ++h)
    {
        const dtCrowdMember& m = crowd.GetMember(h);
        if (!m.active || m.requestPending || crowd.GetDistanceLeft(h) > 1.0f)
            continue;
        const float goal[] = {size - m.position[0], 0, size - m.position[2]};
        PolyRef ref = 0;
        float nearest[3];
        crowd.query()->findNearestPoly(goal, ext, &filter, &ref, nearest);
        if (ref)
            crowd.RequestGoal(h, ref, nearest);
    }
}

void BM_CrowdUpdate(benchmark::State& state)
{
    dtAgentCrowd& crowd = state.range(0) ? *g_Crowd.slicedCrowd : *g_Crowd.inlineCrowd;
    int64_t n = 0;
    for (auto _ : state)
    {
        crowd.Update(kDt, nullptr);
        if (++n % 64 == 0)
        {
            state.PauseTiming();
            KeepWalking(crowd);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
// Wall-clock time: the main thread mostly waits for the workers.
BENCHMARK(BM_CrowdUpdate)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

double TimeInTurn(int rounds, int perBlock)
{
    using Clock = std::chrono::steady_clock;
    double sliced = 0.0, inlined = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            g_Crowd.slicedCrowd->Update(kDt, nullptr);
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            g_Crowd.inlineCrowd->Update(kDt, nullptr);
        Clock::time_point t2 = Clock::now();
        KeepWalking(*g_Crowd.slicedCrowd);
        KeepWalking(*g_Crowd.inlineCrowd);
        sliced += std::chrono::duration<double>(t1 - t0).count();
        inlined += std::chrono::duration<double>(t2 - t1).count();
    }
    return sliced / inlined;
}
} // namespace

int main(int argc, char** argv)
{
    BuildFloor();
    g_Crowd.none.reset(new JobScheduler(0, JobScheduler::kMaxJobGroups, -1));
    g_Crowd.two.reset(new JobScheduler(2, JobScheduler::kMaxJobGroups, -1));
    g_Crowd.inlineCrowd = MakeCrowd(g_Crowd.none.get());
    g_Crowd.slicedCrowd = MakeCrowd(g_Crowd.two.get());
    // Warm-up: the searches run and every growable list reaches its size.
    for (int i = 0; i < 60; ++i)
    {
        g_Crowd.inlineCrowd->Update(kDt, nullptr);
        g_Crowd.slicedCrowd->Update(kDt, nullptr);
    }
    const AllocationCounts before = GetProcessAllocationCounts();
    for (int i = 0; i < 10; ++i)
        g_Crowd.slicedCrowd->Update(kDt, nullptr);
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    const unsigned long long allocations = (during.Engine() + during.heap) / 10;
    std::printf("allocations per crowd update of %d members after warm-up: %llu (goal 0: %s)\n", kMembers, allocations,
                allocations == 0 ? "met" : "missed");

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = TimeInTurn(10, 5);
    std::printf("crowd update of %d members: 2 workers / none, in turn %.2f (goal at most 0.7: %s)\n", kMembers, ratio,
                ratio <= 0.7 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
