// The mesh asset's path across a mesh of 32 x 32 tiles (2 x 2 unit cells, some left out) against the
// query calls it makes, made directly: the two nearest-polygon searches, the filter with the layers'
// costs, the sliced search in one slice and its finish. Goal: the asset's path at most 1.1 times the
// direct calls, timed in turn in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchGridTiles.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "bench/Support/RateReporter.h"

namespace
{
// These sizes also fix the bit layout that Setup writes out by hand in its tile references: 32 x
// 32 tiles need 10 tile bits and 2 x 2 cells need 2 polygon bits. Changing either constant means
// changing those shifts too.
const int kTiles = 32;
const int kCells = 2;
const float kTileSize = 2.0f;

NavMesh* g_Asset = nullptr;
NavMeshLayers* g_Layers = nullptr;
const Vector3f kSource(0.5f, 0, 0.5f);
// The far corner cell's centre: 32 * 2 - 0.5 = 63.5 on x and z, so the path crosses the whole
// floor diagonally. Tile (31, 31) is one with a cell left out there, so the target's polygon has
// to come from the search around the point.
const Vector3f kTarget(kTiles* kTileSize - 0.5f, 0, kTiles* kTileSize - 0.5f);

// Runs once before anything is timed. The host must be up before objects are produced, and the
// layers are put in the manager context before the mesh asset wakes.
void Setup()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.registerClasses = [&]
    {
        RegisterManagerClasses();
        RegisterNavigationClasses(0);
    };
    StartEngineHost(hostOptions);
    g_Layers =
        static_cast<NavMeshLayers*>(Object::Produce(NavMeshLayers::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    g_Layers->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kNavMeshLayers, g_Layers);

    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = kTileSize;
    params.maxTiles = kTiles * kTiles;
    params.maxPolys = kCells * kCells;
    std::vector<TileSetRecord> records;
    for (int ty = 0; ty < kTiles; ++ty)
        for (int tx = 0; tx < kTiles; ++tx)
        {
            const uint32_t slot = static_cast<uint32_t>(records.size());
            // Leaves cell 3, the one at high x and z, out of about one tile in seven. Tile (0, 0)
            // gives 0 and stays whole; tile (1, 0) gives 3 and loses the cell.
            const bool hole = (tx * 3 + ty * 5) % 7 == 3;
            // The reference holds the polygon in bits 0-1, the slot in bits 2-11 and salt 1 from
            // bit 12. Slot 1 gives 4096 + 4 = 4100, and the last slot, 1023, gives 8188, just
            // below the next salt.
            records.push_back({(1u << 12) | (slot << 2), MakeBenchGridTile(tx, ty, kCells, kTileSize, hole ? 3 : -1)});
        }
    const std::vector<unsigned char> set = BuildTileSet(params, records);
    g_Asset = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    g_Asset->SetMeshData(std::vector<uint8_t>(set.begin(), set.end()));
    g_Asset->AwakeFromLoad(kDefaultAwakeFromLoad);
}

int AssetPath()
{
    NavMeshPath path;
    return g_Asset->CalculatePolygonPath(path, kSource, kTarget, dtQueryFilter());
}

// Uses the asset's own query and extents, so both sides search the same mesh with the same reach.
// It needs Setup to have run, as neither the query nor the layers are checked for null.
int DirectPath()
{
    dtNavMeshQuery* query = g_Asset->GetInternalQuery();
    const dtQueryFilter caller;
    const float* extents = &g_Asset->GetQueryExtents().x;
    PolyRef targetRef = 0, sourceRef = 0;
    Vector3f targetPos, sourcePos;
    query->findNearestPoly(&kTarget.x, extents, &caller, &targetRef, &targetPos.x);
    query->findNearestPoly(&kSource.x, extents, &caller, &sourceRef, &sourcePos.x);
    // The copy and the cost loop run on every call on purpose: they are part of the work being
    // compared, so moving them out would make the direct side look cheaper.
    dtQueryFilter filter = caller;
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        filter.areaCost[i] = g_Layers->GetLayer(i).cost;
    // Static, so the result buffer takes no stack and is reused by each call; a later call
    // overwrites the earlier path.
    static PolyRef polys[NavMeshPath::kMaxPolygons];
    int count = 0;
    query->beginPathSearch(sourceRef, targetRef, &sourcePos.x, &targetPos.x, &filter);
    query->continuePathSearch(65535, nullptr);
    query->finishPathSearch(polys, &count, NavMeshPath::kMaxPolygons);
    return count;
}

void BM_AssetPath(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AssetPath());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssetPath)->Unit(benchmark::kMillisecond);

void BM_DirectPath(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectPath());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectPath)->Unit(benchmark::kMillisecond);

// Alternates blocks of both sides, so that a slow drift in machine speed falls on both sums. With
// 10 rounds of 10, each side runs 100 times; 0.54 s against 0.50 s gives 1.08.
double TimeInTurn(int rounds, int perBlock)
{
    using Clock = std::chrono::steady_clock;
    double asset = 0.0, direct = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(AssetPath());
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(DirectPath());
        const Clock::time_point t2 = Clock::now();
        asset += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    return asset / direct;
}
} // namespace

int main(int argc, char** argv)
{
    Setup();
    std::printf("asset path across %d x %d tiles: %d polygons (direct calls: %d)\n", kTiles, kTiles, AssetPath(),
                DirectPath());
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = TimeInTurn(10, 10);
    // The goal is tested on the unrounded ratio: 1.104 prints as 1.10 and still reads as missed. A
    // miss is only printed, and the exit code stays 0.
    std::printf("asset path / direct query calls, in turn %.2f (goal at most 1.1: %s)\n", ratio,
                ratio <= 1.1 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
