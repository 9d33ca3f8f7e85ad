// One crowd update of 1,000 members walking across an open floor of 32 x 32 tiles, with 2 job workers
// against none. Goals: the update with 2 workers takes at most 0.7 times the one without, timed in turn
// in one run, and no allocation per update after warm-up. The benchmark plans each member's path
// itself and hands it over: the crowd's path queue, at 100 search iterations per update, would take
// thousands of updates to serve a thousand paths across the floor, and until then nearly every member
// would stand waiting while the few served ones did all the work.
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
// Enough search nodes for a path from corner to corner of the floor.
const int kPlannerNodes = 32768;

struct CrowdBench
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* planner = nullptr;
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
    g_Crowd.planner = createNavMeshQuery(g_Crowd.mesh, kPlannerNodes);
}

// Sends the member to the point mirrored through the floor's centre on a path planned here.
void SendAcross(dtAgentCrowd& crowd, int h)
{
    const float size = kFloorTiles * kFloorTileSize;
    const float ext[] = {1, 1, 1};
    dtQueryFilter filter;
    const dtCrowdMember& m = crowd.GetMember(h);
    const float goal[] = {size - m.position[0], 0, size - m.position[2]};
    PolyRef start = m.corridor.firstPoly(), end = 0;
    float target[3];
    g_Crowd.planner->findNearestPoly(goal, ext, &filter, &end, target);
    PolyRef path[kCrowdMaxPath];
    int count = 0;
    if (!start || !end || NavFailed(g_Crowd.planner->beginPathSearch(start, end, m.position, target, &filter)))
        return;
    while (NavInProgress(g_Crowd.planner->continuePathSearch(kPlannerNodes, nullptr)))
    {
    }
    const NavStatus status = g_Crowd.planner->finishPathSearch(path, &count, kCrowdMaxPath);
    if (NavSucceeded(status) && count > 0)
        crowd.AssignPath(h, m.position, target, path, count, NavHasDetail(status, kNavPartialResult));
}

// Members on a grid over the floor, each sent to the mirrored point, so that they cross in the middle.
std::unique_ptr<dtAgentCrowd> MakeCrowd(JobScheduler* scheduler)
{
    std::unique_ptr<dtAgentCrowd> crowd(new dtAgentCrowd());
    crowd->Init(4, 100);
    crowd->AttachNavMesh(g_Crowd.mesh, 5.0f);
    crowd->SetJobScheduler(scheduler);
    dtCrowdMemberParams params;
    params.radius = 0.4f;
    params.maxSpeed = 3.0f;
    params.updateFlags = kCrowdAvoid | kCrowdAutoBrake | kCrowdAutoTraverse;
    params.avoidanceType = 4;
    for (int i = 0; i < kMembers; ++i)
    {
        const float pos[] = {4.5f + (i % 40) * 3.0f, 0, 4.5f + (i / 40) * 3.0f};
        int h = -1;
        if (crowd->AddMember(pos, params, h))
            SendAcross(*crowd, h);
    }
    return crowd;
}

// Members that arrived turn back toward the mirrored point, so that the work stays the same over a run.
void KeepWalking(dtAgentCrowd& crowd)
{
    for (int h = 0; h < crowd.capacity(); ++h)
        if (crowd.GetMember(h).active && crowd.GetDistanceLeft(h) <= 1.0f)
            SendAcross(crowd, h);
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
// Wall-clock time: the main thread mostly waits for the workers. A fixed count, so that both crowds take
// the same updates from the same state and stay alike for what follows.
BENCHMARK(BM_CrowdUpdate)->Arg(0)->Arg(1)->Iterations(64)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    int walking = 0;
    for (int h = 0; h < g_Crowd.slicedCrowd->capacity(); ++h)
        walking += g_Crowd.slicedCrowd->GetMember(h).active && g_Crowd.slicedCrowd->GetDistanceLeft(h) > 1.0f;
    std::printf("members on their way after warm-up: %d of %d\n", walking, kMembers);
    // Both crowds take every update, so that they stay alike (sliced updates match inline ones).
    const AllocationCounts before = GetProcessAllocationCounts();
    for (int i = 0; i < 10; ++i)
    {
        g_Crowd.inlineCrowd->Update(kDt, nullptr);
        g_Crowd.slicedCrowd->Update(kDt, nullptr);
    }
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    const unsigned long long allocations = (during.Engine() + during.heap) / 20;
    std::printf("allocations per crowd update of %d members after warm-up: %llu (goal 0: %s)\n", kMembers, allocations,
                allocations == 0 ? "met" : "missed");
    const double ratio = TimeInTurn(10, 5);

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("crowd update of %d members: 2 workers / none, in turn %.2f (goal at most 0.7: %s)\n", kMembers, ratio,
                ratio <= 0.7 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
