// A path corner to corner across a mesh of 64 x 64 tiles (2 x 2 unit cells each, some cells left out):
// the query's sliced search (begin, continue in slices of 256 iterations, finish) with its straight
// path, against the same A* over the same polygons written plainly (PlainPathSearch) followed by the
// same straight path. Goal: at most 1.3 times the plain search, timed in turn in one run, and no
// allocation during the query's search.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchGridTiles.h"
#include "PlainPathSearch.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "bench/Support/AllocationCounting.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kTiles = 64;
const int kCells = 2;
const float kTileSize = 2.0f;
const int kMaxPath = 4096;
const int kMaxStraight = 1024;
const int kSlice = 256;

struct Bench
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    PlainPathSearch* plain = nullptr;
    dtQueryFilter filter;
    PolyRef start = 0, end = 0;
    float startPos[3] = {0.5f, 0, 0.5f};
    float endPos[3] = {kTiles * kTileSize - 0.5f, 0, kTiles* kTileSize - 0.5f};
    std::vector<PolyRef> path = std::vector<PolyRef>(kMaxPath);
    std::vector<float> straight = std::vector<float>(kMaxStraight * 3);
    std::vector<uint8_t> flags = std::vector<uint8_t>(kMaxStraight);
    std::vector<PolyRef> refs = std::vector<PolyRef>(kMaxStraight);
};
Bench g_Bench;

void BuildMesh()
{
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = kTileSize;
    params.maxTiles = kTiles * kTiles;
    params.maxPolys = kCells * kCells;
    std::vector<TileSetRecord> records;
    for (int ty = 0; ty < kTiles; ++ty)
        for (int tx = 0; tx < kTiles; ++tx)
        {
            const uint32_t slot = static_cast<uint32_t>(records.size());
            // A cell left out of every seventh tile, so that the path has to bend around holes.
            const bool hole = (tx * 3 + ty * 5) % 7 == 3;
            records.push_back({(1u << 14) | (slot << 2), MakeBenchGridTile(tx, ty, kCells, kTileSize, hole ? 3 : -1)});
        }
    const std::vector<unsigned char> set = BuildTileSet(params, records);
    g_Bench.mesh = createNavMesh();
    if (NavFailed(g_Bench.mesh->initFromTileSet(set.data(), static_cast<int>(set.size()))))
        std::printf("the bench mesh did not load\n");
    g_Bench.query = createNavMeshQuery(g_Bench.mesh, 20000);
    const float extents[] = {0.5f, 1.0f, 0.5f};
    g_Bench.query->findNearestPoly(g_Bench.startPos, extents, &g_Bench.filter, &g_Bench.start, nullptr);
    g_Bench.query->findNearestPoly(g_Bench.endPos, extents, &g_Bench.filter, &g_Bench.end, nullptr);
    g_Bench.plain = new PlainPathSearch(*g_Bench.mesh, *g_Bench.query);
}

int StraightPath(int pathCount)
{
    int count = 0;
    g_Bench.query->buildStraightPath(g_Bench.startPos, g_Bench.endPos, g_Bench.path.data(), pathCount,
                                     g_Bench.straight.data(), g_Bench.flags.data(), g_Bench.refs.data(), &count,
                                     kMaxStraight);
    return count;
}

// One search and straight path through the query; the straight path's point count.
int QueryPath(NavStatus* status)
{
    Bench& b = g_Bench;
    NavStatus s = b.query->beginPathSearch(b.start, b.end, b.startPos, b.endPos, &b.filter);
    while (NavInProgress(s))
        s = b.query->continuePathSearch(kSlice, nullptr);
    int count = 0;
    s = b.query->finishPathSearch(b.path.data(), &count, kMaxPath);
    if (status)
        *status = s;
    return StraightPath(count);
}

int PlainPath()
{
    Bench& b = g_Bench;
    const int count = b.plain->search(b.start, b.end, b.startPos, b.endPos, b.path.data(), kMaxPath);
    return StraightPath(count);
}

void BM_QueryPathSearch(benchmark::State& state)
{
    const AllocationCounts before = GetProcessAllocationCounts();
    int points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = QueryPath(nullptr));
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    state.counters["allocations"] = static_cast<double>(during.Engine() + during.heap);
    state.counters["corners"] = points;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueryPathSearch)->Unit(benchmark::kMillisecond);

void BM_PlainPathSearch(benchmark::State& state)
{
    int points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = PlainPath());
    state.counters["corners"] = points;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainPathSearch)->Unit(benchmark::kMillisecond);

// Blocks of each in turn, so that both see the same machine; the ratio of the summed times.
double TimeInTurn(int rounds, int perBlock)
{
    using Clock = std::chrono::steady_clock;
    double query = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(QueryPath(nullptr));
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(PlainPath());
        Clock::time_point t2 = Clock::now();
        query += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    return query / plain;
}
} // namespace

int main(int argc, char** argv)
{
    BuildMesh();
    NavStatus status = 0;
    const int queryCorners = QueryPath(&status);
    const int queryPolys = static_cast<int>(g_Bench.path.size());
    (void)queryPolys;
    const int plainCorners = PlainPath();
    std::printf("path across 64 x 64 tiles: status 0x%08x, %d corners (plain search: %d)\n", status, queryCorners,
                plainCorners);

    const AllocationCounts before = GetProcessAllocationCounts();
    QueryPath(nullptr);
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    std::printf("allocations during one search and straight path: %llu (goal 0: %s)\n",
                static_cast<unsigned long long>(during.Engine() + during.heap),
                during.Engine() + during.heap == 0 ? "met" : "missed");

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = TimeInTurn(10, 5);
    std::printf("path across 64 x 64 tiles: query/plain time, in turn %.2f (goal at most 1.3: %s)\n", ratio,
                ratio <= 1.3 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
