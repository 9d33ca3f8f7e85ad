// The crowd against DetourCrowd on the same polygons (the 40 x 40 m yard of pillars, baked), at 100 and
// 400 members with the same settings: radius 0.4 m, height 2 m, speed 3 m/s, acceleration 8 m/s²,
// avoiding one another with the same velocity sampling, separating, and planning through their own path
// queues at 100 search iterations an update. The engine's crowd runs as the navigation manager sets it
// up, on the main thread alone (DetourCrowd has no workers). Members start on a grid and walk to the
// point mirrored through the yard's centre; every 150 updates each turns to the mirror of where it
// stands, on both sides at once. Each iteration: 30 updates of the engine's crowd, then 30 of Detour's.
// Goal: at most 1.1 times DetourCrowd.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "DetourMeshes.h"
#include "DetourSide.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
const float kDt = 1.0f / 30.0f;
const int kUpdatesPerBlock = 30;
const int kUpdatesPerTurn = 150;
const float kYard = 40.0f;
// As the navigation manager attaches its crowd: ten agent radii of the bake.
const float kQueryRadius = 5.0f;
const int kPathIterations = 100;
// DetourCrowd's flags for the engine's avoidance: obstacle avoidance and separation; both sides
// straighten their corridors by sight and by topology.
const uint8_t kDetourFlags = 2 | 4 | 8 | 16;

struct Pair
{
    std::unique_ptr<dtAgentCrowd> engine;
    void* detour = nullptr;
    std::vector<int> engineHandles, detourIds;
    int updates = 0;
};

struct Bench
{
    const DetourSide* side = nullptr;
    std::vector<unsigned char> set;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    void* detourMesh = nullptr;
    std::unique_ptr<JobScheduler> none;
    Pair pairs[2];
};
Bench g_Bench;

bool Snap(const float* point, PolyRef& engineRef, float* enginePos, uint64_t& detourRef, float* detourPos)
{
    const float extents[] = {2.0f, 4.0f, 2.0f};
    dtQueryFilter filter;
    g_Bench.query->findNearestPoly(point, extents, &filter, &engineRef, enginePos);
    return engineRef && g_Bench.side->findNearestPoly(g_Bench.detourMesh, point, extents, &detourRef, detourPos);
}

// Each member of both crowds to the mirror of where it stands in the engine's crowd.
void TurnAround(Pair& pair)
{
    for (size_t i = 0; i < pair.engineHandles.size(); ++i)
    {
        const float* at = pair.engine->GetMember(pair.engineHandles[i]).position;
        const float mirror[] = {kYard - at[0], 0.0f, kYard - at[2]};
        PolyRef ref = 0;
        uint64_t detourRef = 0;
        float pos[3], detourPos[3];
        if (!Snap(mirror, ref, pos, detourRef, detourPos))
            continue;
        pair.engine->RequestGoal(pair.engineHandles[i], ref, pos);
        g_Bench.side->setTarget(pair.detour, pair.detourIds[i], detourRef, detourPos);
    }
}

void Update(Pair& pair, bool engine)
{
    if (engine)
        pair.engine->Update(kDt, nullptr);
    else
        g_Bench.side->updateCrowd(pair.detour, kDt);
}

bool MakePair(Pair& pair, int members)
{
    pair.engine.reset(new dtAgentCrowd());
    if (!pair.engine->Init(4, kPathIterations) || !pair.engine->AttachNavMesh(g_Bench.mesh, kQueryRadius))
        return false;
    pair.engine->SetJobScheduler(g_Bench.none.get());
    dtCrowdMemberParams params;
    params.radius = 0.4f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.0f;
    params.updateFlags = kCrowdAvoid | kCrowdAutoBrake;
    params.avoidanceType = 0;

    const dtVelocitySamplerParams sampler;
    DetourSideCrowdParams detour = {};
    detour.maxAgents = members;
    detour.maxAgentRadius = params.radius;
    detour.radius = params.radius;
    detour.height = params.height;
    detour.maxAcceleration = params.maxAcceleration;
    detour.maxSpeed = params.maxSpeed;
    // The ranges DetourCrowd's own demonstration gives its agents.
    detour.collisionQueryRange = 12.0f * params.radius;
    detour.pathOptimizationRange = 30.0f * params.radius;
    detour.separationWeight = 0.7f;
    detour.updateFlags = kDetourFlags;
    detour.velocityBias = sampler.velocityBias;
    detour.desiredVelocityWeight = sampler.desiredVelocityWeight;
    detour.currentVelocityWeight = sampler.currentVelocityWeight;
    detour.sideWeight = sampler.sideWeight;
    detour.timeOfImpactWeight = sampler.timeOfImpactWeight;
    detour.horizonTime = sampler.horizonTime;
    detour.divisions = sampler.divisions;
    detour.rings = sampler.rings;
    detour.depth = sampler.depth;
    pair.detour = g_Bench.side->createCrowd(g_Bench.detourMesh, &detour);
    if (!pair.detour)
        return false;

    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
    const float spacing = (kYard - 4.0f) / static_cast<float>(columns);
    for (int i = 0; i < members; ++i)
    {
        const float point[] = {2.0f + (i % columns + 0.5f) * spacing, 0.0f, 2.0f + (i / columns + 0.5f) * spacing};
        PolyRef ref = 0;
        uint64_t detourRef = 0;
        float pos[3], detourPos[3];
        if (!Snap(point, ref, pos, detourRef, detourPos))
            continue;
        int handle = -1;
        const int id = g_Bench.side->addAgent(pair.detour, detourPos);
        if (!pair.engine->AddMember(pos, params, handle) || id < 0)
            return false;
        pair.engineHandles.push_back(handle);
        pair.detourIds.push_back(id);
    }
    TurnAround(pair);
    return true;
}

void BM_CrowdAndDetourCrowdInTurn(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Pair& pair = g_Bench.pairs[state.range(0) == 100 ? 0 : 1];
    if (!pair.detour)
    {
        state.SkipWithError("the crowds were not made");
        return;
    }
    double engine = 0.0, detour = 0.0;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            const Clock::time_point t0 = Clock::now();
            for (int i = 0; i < kUpdatesPerBlock; ++i)
                Update(pair, side == 0);
            (side == 0 ? engine : detour) += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        }
        pair.updates += kUpdatesPerBlock;
        if (pair.updates % kUpdatesPerTurn == 0)
            TurnAround(pair);
    }
    const double updates = static_cast<double>(state.iterations()) * kUpdatesPerBlock;
    state.counters["engine_ns"] = engine / updates;
    state.counters["detour_ns"] = detour / updates;
    state.counters["members"] = static_cast<double>(pair.engineHandles.size());
}
BENCHMARK(BM_CrowdAndDetourCrowdInTurn)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Bench& b = g_Bench;
    b.side = LoadDetourSide();
    b.set = BakePillarYard();
    if (!b.side || b.set.empty())
        return 1;
    b.mesh = createNavMesh();
    if (NavFailed(b.mesh->initFromTileSet(b.set.data(), static_cast<int>(b.set.size()))))
        return std::printf("the pillar yard did not load\n"), 1;
    b.query = createNavMeshQuery(b.mesh, 2048);
    b.detourMesh = CreateDetourCopy(*b.side, *b.mesh, b.set.data(), 2048);
    b.none.reset(new JobScheduler(0, JobScheduler::kMaxJobGroups, -1));
    const int members[] = {100, 400};
    for (int i = 0; i < 2; ++i)
    {
        if (!b.detourMesh || !MakePair(b.pairs[i], members[i]))
        {
            std::printf("the crowds of %d were not made\n", members[i]);
            continue;
        }
        // Warm-up: the first paths served on both sides.
        for (int u = 0; u < 60; ++u)
        {
            Update(b.pairs[i], true);
            Update(b.pairs[i], false);
        }
        // How far the members walked from their starts on each side.
        Pair& pair = b.pairs[i];
        std::vector<float> starts(pair.engineHandles.size() * 3), engineStarts(pair.engineHandles.size() * 3);
        for (size_t k = 0; k < pair.engineHandles.size(); ++k)
        {
            b.side->agentPosition(pair.detour, pair.detourIds[k], &starts[k * 3]);
            const float* at = pair.engine->GetMember(pair.engineHandles[k]).position;
            std::copy(at, at + 3, &engineStarts[k * 3]);
        }
        for (int u = 0; u < 60; ++u)
        {
            Update(pair, true);
            Update(pair, false);
        }
        float engineWalk = 0.0f, detourWalk = 0.0f;
        for (size_t k = 0; k < pair.engineHandles.size(); ++k)
        {
            float at[3];
            b.side->agentPosition(pair.detour, pair.detourIds[k], at);
            const float* mine = pair.engine->GetMember(pair.engineHandles[k]).position;
            const float* start = &starts[k * 3];
            const float* engineStart = &engineStarts[k * 3];
            engineWalk += std::hypot(mine[0] - engineStart[0], mine[2] - engineStart[2]);
            detourWalk += std::hypot(at[0] - start[0], at[2] - start[2]);
        }
        // A member whose search waits in the path queue stands still until its path arrives (the queue spends
        // 100 search iterations an update on all of them); DetourCrowd walks a short partial path meanwhile.
        // The circles each side's members avoid: the engine keeps up to 8 neighbours that it would meet within
        // 2 s, DetourCrowd up to 6 of the nearest within its collision query range.
        int waiting = 0, engineNeighbours = 0, detourNeighbours = 0;
        for (size_t k = 0; k < pair.engineHandles.size(); ++k)
        {
            const dtCrowdMember& member = pair.engine->GetMember(pair.engineHandles[k]);
            waiting += member.requestPending ? 1 : 0;
            engineNeighbours += member.neighbourCount;
            detourNeighbours += b.side->agentNeighbours(pair.detour, pair.detourIds[k]);
        }
        const float count = std::fmax(1.0f, static_cast<float>(pair.engineHandles.size()));
        std::printf("%zu members: in 2 s the engine's walked %.2f m on average (%d still waiting for their paths), "
                    "DetourCrowd's %.2f m; neighbours avoided a member, the engine's %.2f, DetourCrowd's %.2f\n",
                    pair.engineHandles.size(), engineWalk / count, waiting, detourWalk / count,
                    engineNeighbours / count, detourNeighbours / count);
        pair.updates = 120;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
