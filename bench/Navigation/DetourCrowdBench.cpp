// The crowd against DetourCrowd on the same polygons (the 40 x 40 m yard of pillars, baked), at 100, 400 and
// 1,000 members with the same settings: radius 0.4 m, height 2 m, speed 3 m/s, acceleration 8 m/s², avoiding
// one another with the same velocity sampling, separating, and planning through their own path queues at 100
// search iterations an update. The engine's crowd runs as the navigation manager sets it up, on the main
// thread alone (DetourCrowd has no workers). Members start on a grid; before every update two members, taken
// in turn, are sent to random points of the yard, the same on both sides, so that the queues serve a few new
// paths an update as a game's agents ask for them, never the whole crowd at once.
// Each iteration: 30 updates of the engine's crowd, then 30 of Detour's, each timed alone. Goal: at most 1.1
// times DetourCrowd. Between the timed updates each side's distance walked and members waiting for a path are
// counted: a crowd that is cheaper because its members stand still is not doing the same work, so both are
// compared too (within 10 %).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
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
const int kRetargetsPerUpdate = 2;
const float kYard = 40.0f;
// As the navigation manager attaches its crowd: ten agent radii of the bake.
const float kQueryRadius = 5.0f;
const int kPathIterations = 100;
// DetourCrowd's flags for the engine's avoidance: obstacle avoidance and separation; both sides
// straighten their corridors by sight and by topology.
const uint8_t kDetourFlags = 2 | 4 | 8 | 16;
const int kCrowdSizes[] = {100, 400, 1000};
const int kCrowds = 3;
const int kGoals = 4096;

// One side's schedule and tallies: which member turns next, and what its members did between updates.
struct Side
{
    int next = 0, sent = 0;
    std::vector<float> last;
    double walked = 0.0, waiting = 0.0, updates = 0.0;
};

struct Pair
{
    std::unique_ptr<dtAgentCrowd> engine;
    void* detour = nullptr;
    std::vector<int> engineHandles, detourIds;
    Side sides[2];
};

struct Bench
{
    const DetourSide* side = nullptr;
    std::vector<unsigned char> set;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    void* detourMesh = nullptr;
    std::unique_ptr<JobScheduler> none;
    std::vector<float> goals;
    Pair pairs[kCrowds];
};
Bench g_Bench;

const float kExtents[] = {2.0f, 4.0f, 2.0f};

bool Snap(const float* point, PolyRef& engineRef, float* enginePos, uint64_t& detourRef, float* detourPos)
{
    dtQueryFilter filter;
    g_Bench.query->findNearestPoly(point, kExtents, &filter, &engineRef, enginePos);
    return engineRef && g_Bench.side->findNearestPoly(g_Bench.detourMesh, point, kExtents, &detourRef, detourPos);
}

void Position(const Pair& pair, bool engine, size_t k, float* at)
{
    if (engine)
        std::copy(pair.engine->GetMember(pair.engineHandles[k]).position,
                  pair.engine->GetMember(pair.engineHandles[k]).position + 3, at);
    else
        g_Bench.side->agentPosition(pair.detour, pair.detourIds[k], at);
}

// Member k of one side to the point given to it; the same points in the same order on both sides.
void SendMember(Pair& pair, bool engine, size_t k, const float* goal)
{
    float pos[3];
    if (engine)
    {
        PolyRef ref = 0;
        dtQueryFilter filter;
        g_Bench.query->findNearestPoly(goal, kExtents, &filter, &ref, pos);
        if (ref)
            pair.engine->RequestGoal(pair.engineHandles[k], ref, pos);
    }
    else
    {
        uint64_t ref = 0;
        if (g_Bench.side->findNearestPoly(g_Bench.detourMesh, goal, kExtents, &ref, pos))
            g_Bench.side->setTarget(pair.detour, pair.detourIds[k], ref, pos);
    }
}

// One update of one side, after its few turns; the update alone is timed, in ns.
double Update(Pair& pair, bool engine)
{
    using Clock = std::chrono::steady_clock;
    Side& side = pair.sides[engine ? 0 : 1];
    const size_t members = pair.engineHandles.size();
    for (int i = 0; i < kRetargetsPerUpdate && members > 0; ++i)
    {
        const float* goal = &g_Bench.goals[(side.sent++ % kGoals) * 3];
        SendMember(pair, engine, static_cast<size_t>(side.next), goal);
        side.next = (side.next + 1) % static_cast<int>(members);
    }
    const Clock::time_point t0 = Clock::now();
    if (engine)
        pair.engine->Update(kDt, nullptr);
    else
        g_Bench.side->updateCrowd(pair.detour, kDt);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    side.last.resize(members * 3);
    for (size_t k = 0; k < members; ++k)
    {
        float at[3];
        Position(pair, engine, k, at);
        float* last = &side.last[k * 3];
        side.walked += std::hypot(at[0] - last[0], at[2] - last[2]);
        std::copy(at, at + 3, last);
        side.waiting += engine ? pair.engine->GetMember(pair.engineHandles[k]).requestPending
                               : g_Bench.side->agentWaiting(pair.detour, pair.detourIds[k]);
    }
    side.updates += 1.0;
    return ns;
}

void ClearTallies(Pair& pair)
{
    for (Side& side : pair.sides)
        side.walked = side.waiting = side.updates = 0.0;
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
    return true;
}

void BM_CrowdAndDetourCrowdInTurn(benchmark::State& state)
{
    Pair* pair = nullptr;
    for (int i = 0; i < kCrowds; ++i)
        pair = kCrowdSizes[i] == state.range(0) ? &g_Bench.pairs[i] : pair;
    if (!pair || !pair->detour)
    {
        state.SkipWithError("the crowds were not made");
        return;
    }
    ClearTallies(*pair);
    double engine = 0.0, detour = 0.0;
    for (auto _ : state)
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kUpdatesPerBlock; ++i)
                (side == 0 ? engine : detour) += Update(*pair, side == 0);
    const double updates = static_cast<double>(state.iterations()) * kUpdatesPerBlock;
    const double members = static_cast<double>(pair->engineHandles.size());
    const Side& mine = pair->sides[0];
    const Side& theirs = pair->sides[1];
    state.counters["engine_ns"] = engine / updates;
    state.counters["detour_ns"] = detour / updates;
    state.counters["members"] = members;
    // Metres a member walked a second, and the share of the members waiting for a path in an update, on average.
    state.counters["engine_walked_m_per_s"] = mine.walked / (members * mine.updates * kDt);
    state.counters["detour_walked_m_per_s"] = theirs.walked / (members * theirs.updates * kDt);
    state.counters["engine_waiting_share"] = mine.waiting / (members * mine.updates);
    state.counters["detour_waiting_share"] = theirs.waiting / (members * theirs.updates);
}
BENCHMARK(BM_CrowdAndDetourCrowdInTurn)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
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
    std::mt19937 random(23u);
    std::uniform_real_distribution<float> across(1.0f, kYard - 1.0f);
    for (int i = 0; i < kGoals; ++i)
        b.goals.insert(b.goals.end(), {across(random), 0.0f, across(random)});
    for (int i = 0; i < kCrowds; ++i)
    {
        Pair& pair = b.pairs[i];
        if (!b.detourMesh || !MakePair(pair, kCrowdSizes[i]))
        {
            std::printf("the crowds of %d were not made\n", kCrowdSizes[i]);
            pair.detour = nullptr;
            continue;
        }
        // Warm-up: every member sent once and a few seconds walked, so that the measured updates see the steady
        // state of a crowd whose members are given new goals now and then.
        const int warmUp = static_cast<int>(pair.engineHandles.size()) / kRetargetsPerUpdate + 90;
        for (int u = 0; u < warmUp; ++u)
        {
            Update(pair, true);
            Update(pair, false);
        }
        // The circles each side's members avoid: the engine keeps up to 8 neighbours that it would meet within
        // 2 s, DetourCrowd up to 6 of the nearest within its collision query range.
        ClearTallies(pair);
        for (int u = 0; u < 60; ++u)
        {
            Update(pair, true);
            Update(pair, false);
        }
        int engineNeighbours = 0, detourNeighbours = 0;
        for (size_t k = 0; k < pair.engineHandles.size(); ++k)
        {
            engineNeighbours += pair.engine->GetMember(pair.engineHandles[k]).neighbourCount;
            detourNeighbours += b.side->agentNeighbours(pair.detour, pair.detourIds[k]);
        }
        const double count = std::fmax(1.0, static_cast<double>(pair.engineHandles.size()));
        const Side& mine = pair.sides[0];
        const Side& theirs = pair.sides[1];
        std::printf("%zu members, 2 s: walked a member, the engine's %.2f m, DetourCrowd's %.2f m; waiting for a path "
                    "in an update, the engine's %.1f, DetourCrowd's %.1f; neighbours avoided a member, the engine's "
                    "%.2f, DetourCrowd's %.2f\n",
                    pair.engineHandles.size(), mine.walked / count, theirs.walked / count, mine.waiting / mine.updates,
                    theirs.waiting / theirs.updates, engineNeighbours / count, detourNeighbours / count);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
