// 1,000 random path queries on six meshes: the courtyard scene's bake, a 40 x 40 m yard of pillars
// baked the same way, and square floors of 8, 16, 32 and 64 tiles a side, each tile 2 x 2 unit cells (some
// cells left out): about 250, 1,000, 4,000 and 16,000 polygons. The engine's side is
// the query's sliced search (begin, continue in slices of 256 iterations, finish) with its straight
// path; Detour's side is Detour itself, findPath and findStraightPath on the same polygons, with as many
// search nodes. Both sides go between their own nearest points of the same random points, found beforehand.
// Blocks of each in turn; goal: at most 1.3 times Detour at every size, and no allocation during the query's
// search. The two sides' paths are compared, corner by corner and by length, and the agreeing shares printed.
// A third side, timed in the same turns: the floor of the engine's rules for search nodes (placed on their portals,
// the heuristic from a polygon's closest point), the same search written apart from the engine over Detour's mesh
// (PathRulesFloor.h), which gives the engine's nodes and corners; on the small meshes those rules, not the code,
// take the time Detour itself does not spend. What a query pays before
// and after its search is timed apart, on queries that end in their start polygon or in the one beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchGridTiles.h"
#include "DetourMeshes.h"
#include "DetourSide.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "bench/Support/AllocationCounting.h"

namespace
{
const int kQueries = 1000;
const int kMaxPath = 4096;
const int kMaxStraight = 1024;
const int kSlice = 256;
const int kYards = 6;

struct Query
{
    float start[3], end[3];
    PolyRef engineStart, engineEnd;
    float engineStartPos[3], engineEndPos[3];
    float detourStartPos[3], detourEndPos[3];
    uint64_t detourStart, detourEnd;
};

struct Yard
{
    explicit Yard(const char* n) : name(n) {}
    const char* name;
    std::vector<unsigned char> set;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    void* detour = nullptr;
    std::vector<Query> queries;
    // Queries that end in their start polygon, and in a polygon beside it: what a query costs before and after
    // its search.
    std::vector<Query> shortQueries[2];
    int polygons = 0;
    // Search nodes a query: the engine's, Detour's, and the floor's of the engine's node rules.
    double engineNodes = 0.0, detourNodes = 0.0, rulesNodes = 0.0;
};

struct Bench
{
    const DetourSide* detour = nullptr;
    Yard yards[kYards] = {Yard("courtyard"),     Yard("pillar yard"),   Yard("8 x 8 tiles"),
                          Yard("16 x 16 tiles"), Yard("32 x 32 tiles"), Yard("64 x 64 tiles")};
    dtQueryFilter filter;
    std::vector<PolyRef> path = std::vector<PolyRef>(kMaxPath);
    std::vector<float> straight = std::vector<float>(kMaxStraight * 3);
    std::vector<uint8_t> flags = std::vector<uint8_t>(kMaxStraight);
    std::vector<PolyRef> refs = std::vector<PolyRef>(kMaxStraight);
    std::vector<float> detourStraight = std::vector<float>(kMaxStraight * 3);
};
Bench g_Bench;

std::vector<unsigned char> GridTileSet(int tiles)
{
    const int cells = 2;
    const float tileSize = 2.0f;
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = tileSize;
    params.maxTiles = tiles * tiles;
    params.maxPolys = cells * cells;
    std::vector<TileSetRecord> records;
    for (int ty = 0; ty < tiles; ++ty)
        for (int tx = 0; tx < tiles; ++tx)
        {
            const uint32_t slot = static_cast<uint32_t>(records.size());
            // A cell left out of every seventh tile, so that paths bend around holes.
            const bool hole = (tx * 3 + ty * 5) % 7 == 3;
            records.push_back({(1u << 14) | (slot << 2), MakeBenchGridTile(tx, ty, cells, tileSize, hole ? 3 : -1)});
        }
    return BuildTileSet(params, records);
}

// Random points over the mesh's bounds, each snapped by both sides.
bool LoadYard(Yard& yard, int nodes, unsigned seed)
{
    if (yard.set.empty())
        return false;
    yard.mesh = createNavMesh();
    if (NavFailed(yard.mesh->initFromTileSet(yard.set.data(), static_cast<int>(yard.set.size()))))
        return std::printf("the %s did not load\n", yard.name), false;
    yard.query = createNavMeshQuery(yard.mesh, nodes);
    yard.detour = CreateDetourCopy(*g_Bench.detour, *yard.mesh, yard.set.data(), nodes);
    if (!yard.detour)
        return std::printf("Detour refused the %s\n", yard.name), false;
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < yard.mesh->slotCount(); ++i)
        if (const TileHeader* h = yard.mesh->tileSlot(i)->header)
            for (int k = 0; k < 3; ++k)
            {
                bmin[k] = std::fmin(bmin[k], h->bmin[k]);
                bmax[k] = std::fmax(bmax[k], h->bmax[k]);
            }
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(bmin[0], bmax[0]), z(bmin[2], bmax[2]);
    const float extents[] = {2.0f, 4.0f, 2.0f};
    while (static_cast<int>(yard.queries.size()) < kQueries)
    {
        Query q = {};
        q.start[0] = x(random), q.start[1] = 0.0f, q.start[2] = z(random);
        q.end[0] = x(random), q.end[1] = 0.0f, q.end[2] = z(random);
        yard.query->findNearestPoly(q.start, extents, &g_Bench.filter, &q.engineStart, q.engineStartPos);
        yard.query->findNearestPoly(q.end, extents, &g_Bench.filter, &q.engineEnd, q.engineEndPos);
        const int found =
            g_Bench.detour->findNearestPoly(yard.detour, q.start, extents, &q.detourStart, q.detourStartPos) +
            g_Bench.detour->findNearestPoly(yard.detour, q.end, extents, &q.detourEnd, q.detourEndPos);
        if (q.engineStart && q.engineEnd && found == 2)
            yard.queries.push_back(q);
    }
    return true;
}

// The centre of a polygon's outline, just above it.
void PolygonCentre(const dtMeshTile* tile, const NavPoly* poly, float* centre)
{
    centre[0] = centre[1] = centre[2] = 0.0f;
    for (int i = 0; i < poly->vertCount; ++i)
        for (int k = 0; k < 3; ++k)
            centre[k] += tile->verts[poly->verts[i] * 3 + k] / static_cast<float>(poly->vertCount);
    centre[1] += 0.1f;
}

// From each random start, a query to its own polygon's centre and one to the centre of the first polygon linked to
// it, each end snapped by both sides (kept where both find the polygon the engine's mesh names).
void MakeShortQueries(Yard& yard)
{
    const float extents[] = {0.5f, 1.0f, 0.5f};
    for (const Query& random : yard.queries)
    {
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        if (NavFailed(yard.mesh->resolveRef(random.engineStart, &tile, &poly)))
            continue;
        PolyRef ends[2] = {random.engineStart, 0};
        for (uint32_t i = poly->firstLink; i != kNullLink && !ends[1]; i = tile->links[i].next)
            ends[1] = tile->links[i].ref;
        for (int kind = 0; kind < 2; ++kind)
        {
            const dtMeshTile* endTile = nullptr;
            const NavPoly* endPoly = nullptr;
            if (!ends[kind] || NavFailed(yard.mesh->resolveRef(ends[kind], &endTile, &endPoly)))
                continue;
            Query q = random;
            PolygonCentre(endTile, endPoly, q.end);
            yard.query->findNearestPoly(q.end, extents, &g_Bench.filter, &q.engineEnd, q.engineEndPos);
            if (q.engineEnd == ends[kind] &&
                g_Bench.detour->findNearestPoly(yard.detour, q.end, extents, &q.detourEnd, q.detourEndPos))
                yard.shortQueries[kind].push_back(q);
        }
    }
}

// One search and straight path through the query; the straight path's point count.
int EnginePath(Yard& yard, const Query& q, NavStatus* status)
{
    Bench& b = g_Bench;
    NavStatus s = yard.query->beginPathSearch(q.engineStart, q.engineEnd, q.engineStartPos, q.engineEndPos, &b.filter);
    while (NavInProgress(s))
        s = yard.query->continuePathSearch(kSlice, nullptr);
    int count = 0;
    s = yard.query->finishPathSearch(b.path.data(), &count, kMaxPath);
    if (status)
        *status = s;
    int corners = 0;
    yard.query->buildStraightPath(q.engineStartPos, q.engineEndPos, b.path.data(), count, b.straight.data(),
                                  b.flags.data(), b.refs.data(), &corners, kMaxStraight);
    return corners;
}

// The nodes the last search of each side took; a query that starts in its end polygon searches nothing, and the
// pools then still hold an earlier search's nodes.
int EngineNodes(const Yard& yard, const Query& q)
{
    return q.engineStart == q.engineEnd ? 0 : yard.query->searchNodes().count();
}

int DetourNodes(const Yard& yard, const Query& q, int onPortals)
{
    return q.detourStart == q.detourEnd ? 0 : g_Bench.detour->lastSearchNodes(yard.detour, onPortals);
}

int DetourPath(Yard& yard, const Query& q)
{
    int polys = 0;
    return g_Bench.detour->findPath(yard.detour, q.detourStart, q.detourEnd, q.detourStartPos, q.detourEndPos,
                                    g_Bench.detourStraight.data(), kMaxStraight, &polys);
}

int DetourPathOnPortals(Yard& yard, const Query& q)
{
    int polys = 0;
    return g_Bench.detour->findPathOnPortals(yard.detour, q.detourStart, q.detourEnd, q.detourStartPos, q.detourEndPos,
                                             g_Bench.detourStraight.data(), kMaxStraight, &polys);
}

float PathLength(const float* corners, int count)
{
    float length = 0.0f;
    for (int i = 1; i < count; ++i)
        length += std::hypot(corners[i * 3] - corners[i * 3 - 3], corners[i * 3 + 1] - corners[i * 3 - 2],
                             corners[i * 3 + 2] - corners[i * 3 - 1]);
    return length;
}

bool SameCorners(const float* a, int aCount, const float* b, int bCount)
{
    bool same = aCount == bCount;
    for (int i = 0; same && i < aCount * 3; ++i)
        same = std::fabs(a[i] - b[i]) <= 0.05f;
    return same;
}

uint64_t Fnv1a(uint64_t hash, const void* data, size_t bytes)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

// Queries whose corners agree with Detour's (as many, each within 5 cm), those whose lengths do (within 1 %), and
// those whose corners the floor of the engine's node rules agrees on with the engine's.
void AgreeingPaths(Yard& yard, int& sameCorners, int& sameLength, int& rulesSameCorners)
{
    sameCorners = sameLength = rulesSameCorners = 0;
    for (const Query& q : yard.queries)
    {
        const int engine = EnginePath(yard, q, nullptr);
        const int rules = DetourPathOnPortals(yard, q);
        rulesSameCorners += SameCorners(g_Bench.straight.data(), engine, g_Bench.detourStraight.data(), rules) ? 1 : 0;
        const int detour = DetourPath(yard, q);
        sameCorners += SameCorners(g_Bench.straight.data(), engine, g_Bench.detourStraight.data(), detour) ? 1 : 0;
        const float a = PathLength(g_Bench.straight.data(), engine);
        const float b = PathLength(g_Bench.detourStraight.data(), detour);
        sameLength += detour > 0 && std::fabs(a - b) <= 0.01f * std::fmax(a, b) + 1e-4f ? 1 : 0;
    }
}

// Each iteration: all queries through the engine, then all through Detour, then all through the floor of the
// engine's node rules; ns per query of each.
void BM_PathQueriesInTurn(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Yard& yard = g_Bench.yards[state.range(0)];
    if (!yard.detour)
    {
        state.SkipWithError("the mesh did not load on both sides");
        return;
    }
    double engine = 0.0, detour = 0.0, rules = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        for (const Query& q : yard.queries)
            benchmark::DoNotOptimize(EnginePath(yard, q, nullptr));
        const Clock::time_point t1 = Clock::now();
        for (const Query& q : yard.queries)
            benchmark::DoNotOptimize(DetourPath(yard, q));
        const Clock::time_point t2 = Clock::now();
        for (const Query& q : yard.queries)
            benchmark::DoNotOptimize(DetourPathOnPortals(yard, q));
        const Clock::time_point t3 = Clock::now();
        engine += std::chrono::duration<double, std::nano>(t1 - t0).count();
        detour += std::chrono::duration<double, std::nano>(t2 - t1).count();
        rules += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(yard.queries.size());
    state.counters["engine_ns"] = engine / queries;
    state.counters["detour_ns"] = detour / queries;
    state.counters["rules_ns"] = rules / queries;
    state.counters["engine_over_detour"] = engine / detour;
    state.counters["engine_over_rules"] = engine / rules;
    state.counters["polygons"] = yard.polygons;
    state.counters["engine_nodes"] = yard.engineNodes;
    state.counters["detour_nodes"] = yard.detourNodes;
    state.counters["rules_nodes"] = yard.rulesNodes;
}
BENCHMARK(BM_PathQueriesInTurn)->DenseRange(0, kYards - 1)->Unit(benchmark::kMillisecond);

// The three sides in turn on the short queries of a mesh: arguments the mesh and 0 for one polygon, 1 for two.
void BM_ShortQueriesInTurn(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Yard& yard = g_Bench.yards[state.range(0)];
    const std::vector<Query>& queries = yard.shortQueries[state.range(1)];
    if (!yard.detour || queries.empty())
    {
        state.SkipWithError("no short queries on both sides");
        return;
    }
    double engineNodes = 0.0, detourNodes = 0.0, rulesNodes = 0.0;
    for (const Query& q : queries)
    {
        EnginePath(yard, q, nullptr);
        engineNodes += EngineNodes(yard, q);
        DetourPath(yard, q);
        detourNodes += DetourNodes(yard, q, 0);
        DetourPathOnPortals(yard, q);
        rulesNodes += DetourNodes(yard, q, 1);
    }
    double engine = 0.0, detour = 0.0, rules = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        for (const Query& q : queries)
            benchmark::DoNotOptimize(EnginePath(yard, q, nullptr));
        const Clock::time_point t1 = Clock::now();
        for (const Query& q : queries)
            benchmark::DoNotOptimize(DetourPath(yard, q));
        const Clock::time_point t2 = Clock::now();
        for (const Query& q : queries)
            benchmark::DoNotOptimize(DetourPathOnPortals(yard, q));
        const Clock::time_point t3 = Clock::now();
        engine += std::chrono::duration<double, std::nano>(t1 - t0).count();
        detour += std::chrono::duration<double, std::nano>(t2 - t1).count();
        rules += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(queries.size());
    state.counters["engine_ns"] = engine / n;
    state.counters["detour_ns"] = detour / n;
    state.counters["rules_ns"] = rules / n;
    state.counters["engine_over_detour"] = engine / detour;
    state.counters["engine_over_rules"] = engine / rules;
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["engine_nodes"] = engineNodes / static_cast<double>(queries.size());
    state.counters["detour_nodes"] = detourNodes / static_cast<double>(queries.size());
    state.counters["rules_nodes"] = rulesNodes / static_cast<double>(queries.size());
}
BENCHMARK(BM_ShortQueriesInTurn)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Bench& b = g_Bench;
    b.detour = LoadDetourSide();
    if (!b.detour)
        return 1;
    b.yards[0].set = BakeCourtyard();
    b.yards[1].set = BakePillarYard();
    for (int i = 2; i < kYards; ++i)
        b.yards[i].set = GridTileSet(8 << (i - 2));
    // The baked meshes and the small floors get the scene mesh's query nodes; the long paths across the larger
    // floors need more.
    const int nodes[kYards] = {2048, 2048, 2048, 2048, 8192, 20000};
    for (int i = 0; i < kYards; ++i)
    {
        Yard& yard = b.yards[i];
        if (!LoadYard(yard, nodes[i], 17u + i))
            continue;
        int polys = 0;
        for (int t = 0; t < yard.mesh->slotCount(); ++t)
            if (const TileHeader* h = yard.mesh->tileSlot(t)->header)
                polys += h->polyCount;
        yard.polygons = polys;
        const AllocationCounts before = GetProcessAllocationCounts();
        for (const Query& q : yard.queries)
            EnginePath(yard, q, nullptr);
        const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
        // A digest of every corner's bits and the nodes each search took: two builds that print the same digest
        // found the same paths, bit for bit.
        uint64_t digest = 1469598103934665603ull;
        long long nodes = 0, detourNodes = 0, rulesNodes = 0;
        for (const Query& q : yard.queries)
        {
            const int corners = EnginePath(yard, q, nullptr);
            nodes += EngineNodes(yard, q);
            digest = Fnv1a(digest, b.straight.data(), sizeof(float) * 3 * static_cast<size_t>(corners));
            digest = Fnv1a(digest, b.refs.data(), sizeof(PolyRef) * static_cast<size_t>(corners));
            DetourPath(yard, q);
            detourNodes += DetourNodes(yard, q, 0);
            DetourPathOnPortals(yard, q);
            rulesNodes += DetourNodes(yard, q, 1);
        }
        const double n = static_cast<double>(yard.queries.size());
        yard.engineNodes = nodes / n, yard.detourNodes = detourNodes / n, yard.rulesNodes = rulesNodes / n;
        std::printf("%s: the engine's corners digest %016llx; search nodes a query: the engine %.1f, Detour %.1f, "
                    "the floor of the engine's node rules %.1f\n",
                    yard.name, static_cast<unsigned long long>(digest), nodes / n, detourNodes / n, rulesNodes / n);
        MakeShortQueries(yard);
        int sameCorners = 0, sameLength = 0, rulesSameCorners = 0;
        AgreeingPaths(yard, sameCorners, sameLength, rulesSameCorners);
        std::printf(
            "%s: %d polygons; of %zu paths %d with Detour's corners, %d with its length, %d of the floor's paths with "
            "the engine's corners; allocations during the engine's searches: %llu "
            "(goal 0: %s)\n",
            yard.name, polys, yard.queries.size(), sameCorners, sameLength, rulesSameCorners,
            static_cast<unsigned long long>(during.Engine() + during.heap),
            during.Engine() + during.heap == 0 ? "met" : "missed");
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
