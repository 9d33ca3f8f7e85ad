// The crowd against DetourCrowd on the same polygons (the 40 x 40 m yard of pillars, baked), at 100, 400 and
// 1,000 members with the same settings: radius 0.4 m, height 2 m, speed 3 m/s, acceleration 8 m/s², avoiding
// one another with the same velocity sampling, separating, and planning through their own path queues at 100
// search iterations an update. The engine's crowd runs as the navigation manager sets it up, on the main
// thread alone (DetourCrowd has no workers). Members start on a grid; before every update two members, taken
// in turn, are sent to random points of the yard, the same on all sides, so that the queues serve a few new
// paths an update as a game's agents ask for them, never the whole crowd at once.
// A third side is a crowd built from Detour's own pieces that steps by the engine's crowd rules (paths from the
// queue alone while the member stands, the box swept by its next 2 s for neighbours, those met within 2 s, the 8
// soonest, separation within 2.5 radii, braking at the path's end): the floor for how far the engine's members
// walk and how many wait, which DetourCrowd's rules (a short search to walk on meanwhile, a round neighbour area,
// separation across the whole of it) cannot give. The same pieces stepping by DetourCrowd's own rules are the
// check that they step as DetourCrowd does: they walk as far as DetourCrowd's members; they are only warmed up
// and counted for the figures printed first, never timed.
// Each iteration: 30 updates of the engine's crowd, then 30 of DetourCrowd's, then 30 of the pieces' crowd,
// each timed alone. Goal: at most 1.1 times DetourCrowd. Between the timed updates each side's distance walked,
// its progress toward the members' goals (how much nearer, in a straight line, each member came to the goal
// it was last sent to) and its members waiting for a path are counted: a crowd that is cheaper because its
// members stand still, or walk without getting nearer, is not doing the same work, so these are compared too
// (within 10 % of the floor's, which walks by the same rules; DetourCrowd's beside them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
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

// One side's schedule and tallies: which member turns next, and what its members did between updates. A
// member's remaining distance is its straight distance to the goal it was last sent to (negative: none yet).
struct Side
{
    int next = 0, sent = 0;
    std::vector<float> last, goals, remaining;
    double walked = 0.0, progress = 0.0, waiting = 0.0, updates = 0.0;
};

enum SideIndex
{
    kEngine,
    kDetour,
    kAssembled,
    kTimedSides,
    kCheck = kTimedSides, // the pieces by DetourCrowd's own rules: untimed, only in the figures printed first
    kSides
};

struct Pair
{
    std::unique_ptr<dtAgentCrowd> engine;
    void* detour = nullptr;
    void* pieces = nullptr;
    void* check = nullptr;
    std::vector<int> engineHandles, detourIds, piecesIds, checkIds;
    Side sides[kSides];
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

void* DetourCrowdOf(const Pair& pair, int side)
{
    return side == kDetour ? pair.detour : side == kAssembled ? pair.pieces : pair.check;
}

int DetourIdOf(const Pair& pair, int side, size_t k)
{
    return side == kDetour ? pair.detourIds[k] : side == kAssembled ? pair.piecesIds[k] : pair.checkIds[k];
}

void Position(const Pair& pair, int side, size_t k, float* at)
{
    if (side == kEngine)
        std::copy(pair.engine->GetMember(pair.engineHandles[k]).position,
                  pair.engine->GetMember(pair.engineHandles[k]).position + 3, at);
    else
        g_Bench.side->agentPosition(DetourCrowdOf(pair, side), DetourIdOf(pair, side, k), at);
}

bool Waiting(const Pair& pair, int side, size_t k)
{
    if (side == kEngine)
        return pair.engine->GetMember(pair.engineHandles[k]).requestPending;
    return g_Bench.side->agentWaiting(DetourCrowdOf(pair, side), DetourIdOf(pair, side, k)) != 0;
}

float StraightDistance(const float* a, const float* b)
{
    return std::hypot(b[0] - a[0], b[2] - a[2]);
}

// Member k of one side to the point given to it; the same points in the same order on all sides. Its remaining
// distance starts from where it stands.
void SendMember(Pair& pair, int side, size_t k, const float* goal)
{
    float pos[3];
    bool sent = false;
    if (side == kEngine)
    {
        PolyRef ref = 0;
        dtQueryFilter filter;
        g_Bench.query->findNearestPoly(goal, kExtents, &filter, &ref, pos);
        sent = ref && pair.engine->RequestGoal(pair.engineHandles[k], ref, pos);
    }
    else
    {
        uint64_t ref = 0;
        sent = g_Bench.side->findNearestPoly(g_Bench.detourMesh, goal, kExtents, &ref, pos) &&
               g_Bench.side->setTarget(DetourCrowdOf(pair, side), DetourIdOf(pair, side, k), ref, pos);
    }
    Side& tally = pair.sides[side];
    if (!sent)
        return;
    float at[3];
    Position(pair, side, k, at);
    std::copy(pos, pos + 3, &tally.goals[k * 3]);
    tally.remaining[k] = StraightDistance(at, pos);
}

// One update of one side, after its few turns; the update alone is timed, in ns.
double Update(Pair& pair, int which)
{
    using Clock = std::chrono::steady_clock;
    Side& side = pair.sides[which];
    const size_t members = pair.engineHandles.size();
    side.last.resize(members * 3);
    side.goals.resize(members * 3);
    side.remaining.resize(members, -1.0f);
    for (int i = 0; i < kRetargetsPerUpdate && members > 0; ++i)
    {
        const float* goal = &g_Bench.goals[(side.sent++ % kGoals) * 3];
        SendMember(pair, which, static_cast<size_t>(side.next), goal);
        side.next = (side.next + 1) % static_cast<int>(members);
    }
    const Clock::time_point t0 = Clock::now();
    if (which == kEngine)
        pair.engine->Update(kDt, nullptr);
    else
        g_Bench.side->updateCrowd(DetourCrowdOf(pair, which), kDt);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    for (size_t k = 0; k < members; ++k)
    {
        float at[3];
        Position(pair, which, k, at);
        float* last = &side.last[k * 3];
        side.walked += StraightDistance(last, at);
        std::copy(at, at + 3, last);
        if (side.remaining[k] >= 0.0f)
        {
            const float remaining = StraightDistance(at, &side.goals[k * 3]);
            side.progress += side.remaining[k] - remaining;
            side.remaining[k] = remaining;
        }
        side.waiting += Waiting(pair, which, k) ? 1.0 : 0.0;
    }
    side.updates += 1.0;
    return ns;
}

void ClearTallies(Pair& pair)
{
    for (Side& side : pair.sides)
        side.walked = side.progress = side.waiting = side.updates = 0.0;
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
    detour.pieces = kAssembledWithEngineRules;
    pair.pieces = g_Bench.side->createCrowd(g_Bench.detourMesh, &detour);
    detour.pieces = kAssembledWithDetourCrowdRules;
    pair.check = g_Bench.side->createCrowd(g_Bench.detourMesh, &detour);
    if (!pair.detour || !pair.pieces || !pair.check)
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
        const int piecesId = g_Bench.side->addAgent(pair.pieces, detourPos);
        const int checkId = g_Bench.side->addAgent(pair.check, detourPos);
        if (!pair.engine->AddMember(pos, params, handle) || id < 0 || piecesId < 0 || checkId < 0)
            return false;
        pair.engineHandles.push_back(handle);
        pair.detourIds.push_back(id);
        pair.piecesIds.push_back(piecesId);
        pair.checkIds.push_back(checkId);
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
    double ns[kTimedSides] = {};
    for (auto _ : state)
        for (int side = 0; side < kTimedSides; ++side)
            for (int i = 0; i < kUpdatesPerBlock; ++i)
                ns[side] += Update(*pair, side);
    const double updates = static_cast<double>(state.iterations()) * kUpdatesPerBlock;
    const double members = static_cast<double>(pair->engineHandles.size());
    state.counters["members"] = members;
    // Each side's time an update; metres a member walked a second and metres a second it came nearer its goal;
    // the share of the members waiting for a path in an update, on average.
    const char* names[kTimedSides] = {"engine", "detour", "pieces"};
    for (int side = 0; side < kTimedSides; ++side)
    {
        const Side& tally = pair->sides[side];
        const std::string name = names[side];
        state.counters[name + "_ns"] = ns[side] / updates;
        state.counters[name + "_walked_m_per_s"] = tally.walked / (members * tally.updates * kDt);
        state.counters[name + "_progress_m_per_s"] = tally.progress / (members * tally.updates * kDt);
        state.counters[name + "_waiting_share"] = tally.waiting / (members * tally.updates);
    }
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
            for (int side = 0; side < kSides; ++side)
                Update(pair, side);
        // The circles each side's members avoid: the engine and the pieces by its rules keep up to 8 neighbours
        // that they would meet within 2 s, DetourCrowd up to 6 of the nearest within its collision query range.
        ClearTallies(pair);
        for (int u = 0; u < 60; ++u)
            for (int side = 0; side < kSides; ++side)
                Update(pair, side);
        double neighbours[kSides] = {};
        for (size_t k = 0; k < pair.engineHandles.size(); ++k)
        {
            neighbours[kEngine] += pair.engine->GetMember(pair.engineHandles[k]).neighbourCount;
            neighbours[kDetour] += b.side->agentNeighbours(pair.detour, pair.detourIds[k]);
            neighbours[kAssembled] += b.side->agentNeighbours(pair.pieces, pair.piecesIds[k]);
            neighbours[kCheck] += b.side->agentNeighbours(pair.check, pair.checkIds[k]);
        }
        const double count = std::fmax(1.0, static_cast<double>(pair.engineHandles.size()));
        const char* names[kSides] = {"the engine's", "DetourCrowd's",
                                     "Detour's pieces by the engine's rules (the floor)",
                                     "Detour's pieces by DetourCrowd's rules (the check: as DetourCrowd's)"};
        for (int side = 0; side < kSides; ++side)
        {
            const Side& tally = pair.sides[side];
            std::printf("%zu members, 2 s, %s: walked a member %.2f m, came nearer its goal %.2f m; waiting for a "
                        "path in an update %.1f; neighbours avoided a member %.2f\n",
                        pair.engineHandles.size(), names[side], tally.walked / count, tally.progress / count,
                        tally.waiting / tally.updates, neighbours[side] / count);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
