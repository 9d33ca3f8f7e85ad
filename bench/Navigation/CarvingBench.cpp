// One tile of 8 x 8 unit cells carved under 16 obstacles, every obstacle moved a little each time so
// that the carving manager restores and rebuilds the tile, against the same cuts, compaction and
// write run directly on a soup of the baked tile. Goal: the manager's rebuild at most 1.5 times the
// direct one, timed in turn in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchGridTiles.h"
#include "BenchNavigationScene.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/CarveHull.h"
#include "Runtime/Navigation/CarvedTileWriter.h"
#include "Runtime/Navigation/CarvingManager.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Navigation/PolygonSoup.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kCells = 8;
const float kTileSize = 8.0f;
const int kObstacles = 16;

NavMesh* g_Asset = nullptr;
std::vector<NavMeshObstacle*> g_Obstacles;
// Shapes, extents and bounds are parallel to g_Obstacles: index i is the same box in each. They
// are filled once in Setup and not updated when the obstacles are nudged.
std::vector<Matrix4x4f> g_Shapes;
std::vector<Vector3f> g_Extents;
std::vector<MinMaxAABB> g_Bounds;
float g_Nudge = 0.0f;

void Setup()
{
    StartBenchNavigationScene();

    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = kTileSize;
    // Room for the carved tile's pieces: 12 polygon bits.
    params.maxTiles = 4;
    params.maxPolys = 4096;
    // Salt 1 above 2 tile and 12 polygon bits, slot 0.
    const std::vector<unsigned char> set =
        BuildTileSet(params, {{1u << 14, MakeBenchGridTile(0, 0, kCells, kTileSize, -1)}});
    g_Asset = LoadBenchNavMesh(set);
    // Later code dereferences the mesh and both managers without checking, so a scene that failed
    // to load ends the program here.
    if (!g_Asset->GetInternalNavMesh() || !GetNavMeshManager() || !GetNavMeshManager()->GetCarvingManager())
    {
        std::printf("the bench scene did not load\n");
        std::exit(1);
    }

    // A 4 x 4 grid of small boxes, each turned a little so that the cuts are not axis-aligned.
    for (int i = 0; i < kObstacles; ++i)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Obstacle", "Transform", "NavMeshObstacle", nullptr);
        Transform* t = static_cast<Transform*>(go->GetTransform());
        // Boxes stand at 1, 3, 5 and 7 on both axes, so i = 6 lands at x = 5, z = 3, well inside
        // the 8-unit tile.
        t->SetPosition(Vector3f(1.0f + 2.0f * (i % 4), 0, 1.0f + 2.0f * (i / 4)));
        // The y part is -0.0998, 0 or 0.0998 in turn, the sine of half the angle: about 11.5
        // degrees either way, with every third box left unturned.
        t->SetRotation(Quaternionf(0, 0.0998f * ((i % 3) - 1), 0, 0.995f));
        NavMeshObstacle* o = go->QueryComponent<NavMeshObstacle>();
        o->SetRadius(0.2f);
        o->SetHeight(0.5f);
        o->SetCarving(true);
        g_Obstacles.push_back(o);
    }
    GetNavMeshManager()->GetCarvingManager()->Update();
    // The direct side cuts the same boxes.
    for (NavMeshObstacle* o : g_Obstacles)
    {
        Matrix4x4f shape;
        Vector3f extents;
        o->GetCarveShape(shape, extents);
        // The box is centred on its own origin with the extents as half sizes; transforming its
        // corners gives the upright world bounds that BuildCarveHull takes beside the turned
        // shape.
        AABB world;
        TransformAABBByCorners(AABB(Vector3f(0, 0, 0), extents), shape, world);
        g_Shapes.push_back(shape);
        g_Extents.push_back(extents);
        g_Bounds.push_back(MinMaxAABB(world.GetMin(), world.GetMax()));
    }
}

// Every obstacle nudged along x and back: the manager restores and rebuilds the tile.
int ManagerRebuild()
{
    // The flag flips on each call: the first call adds 0.001 to x, the second takes it off again.
    // The boxes therefore never wander from the places recorded for the direct side, apart from
    // rounding, and each Update still finds them moved.
    g_Nudge = g_Nudge == 0.0f ? 0.001f : 0.0f;
    for (NavMeshObstacle* o : g_Obstacles)
    {
        Transform* t = static_cast<Transform*>(o->GetGameObject()->GetTransform());
        Vector3f p = t->GetPosition();
        p.x += g_Nudge == 0.0f ? -0.001f : 0.001f;
        t->SetPosition(p);
        o->TransformChanged(kPositionChanged);
    }
    GetNavMeshManager()->GetCarvingManager()->Update();
    // Read after Update, so the count is that of the rebuilt tile; returning it also gives the
    // benchmark a value to keep.
    return g_Asset->GetInternalNavMesh()->tileSlot(0)->header->polyCount;
}

// Repeats the cutting by hand on the baked tile, which it only reads, so every call starts from
// the same input. It stops at the finished block and does not put it into a mesh.
int DirectRebuild(const dtMeshTile& baked)
{
    const TileHeader& h = *baked.header;
    // The middle of the tile's bounds, (4, 0, 4) here, is the origin for the whole rebuild. Hulls,
    // soup vertices and the writer must all get the same point, or the cuts would land in the
    // wrong place: corner (8, 0, 8) becomes (4, 0, 4) in the soup.
    const Vector3f c((h.bmin[0] + h.bmax[0]) * 0.5f, (h.bmin[1] + h.bmax[1]) * 0.5f, (h.bmin[2] + h.bmax[2]) * 0.5f);
    std::vector<Hull> hulls(kObstacles);
    for (int i = 0; i < kObstacles; ++i)
        BuildCarveHull(g_Shapes[i], g_Extents[i], g_Bounds[i], c, h.agentRadius, h.agentHeight, hulls[i]);
    PolygonSoup soup;
    soup.Create(h.bmax[0] - h.bmin[0]);
    soup.Reserve(h.vertCount, h.polyCount);
    for (int k = 0; k < h.vertCount; ++k)
        soup.AppendVertex(
            Vector3f(baked.verts[k * 3] - c.x, baked.verts[k * 3 + 1] - c.y, baked.verts[k * 3 + 2] - c.z));
    // Each polygon goes in with its index in the baked tile as the last argument.
    for (int i = 0; i < h.polyCount; ++i)
        soup.AddPolygon(baked.polys[i].verts, baked.polys[i].vertCount, i);
    // The steps depend on this order: cutting changes the polygons and vertices, compaction
    // settles the vertices, and adjacency is built on the result before the tile is written.
    soup.CutHulls(hulls);
    soup.CompactVertices();
    soup.BuildAdjacency();
    int size = 0;
    unsigned char* block = WriteCarvedTile(&size, soup, baked, c);
    // The written block belongs to the caller and is released under the navigation label.
    // Allocation and release both fall inside the timed work.
    NORVO_FREE(kMemNavigation, block);
    return size;
}

// Null until main fills it, which has to happen before the benchmarks run. The asset's own mesh
// cannot serve here, because its tile is already carved after Setup.
dtNavMesh* g_Baked = nullptr;

void BM_ManagerRebuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ManagerRebuild());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ManagerRebuild)->Unit(benchmark::kMicrosecond);

void BM_DirectRebuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectRebuild(*g_Baked->tileSlot(0)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectRebuild)->Unit(benchmark::kMicrosecond);

// Both sides take turns in blocks, so a change in machine speed during the run weighs on both. An
// even perBlock gives each manager block as many nudges forward as back, leaving the boxes where
// the block found them.
double TimeInTurn(int rounds, int perBlock)
{
    using Clock = std::chrono::steady_clock;
    double manager = 0.0, direct = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(ManagerRebuild());
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
            benchmark::DoNotOptimize(DirectRebuild(*g_Baked->tileSlot(0)));
        const Clock::time_point t2 = Clock::now();
        manager += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    return manager / direct;
}
} // namespace

int main(int argc, char** argv)
{
    Setup();
    // The baked tile, as the manager restores it, in a mesh of its own.
    g_Baked = createNavMesh();
    g_Baked->initFromTileSet(g_Asset->GetMeshData().data(), static_cast<int>(g_Asset->GetMeshData().size()));
    // The manager's rebuild touches the asset's mesh and not g_Baked, so the order in which these
    // arguments are evaluated does not change the printed counts.
    std::printf("tile under %d obstacles: %d polygons carved (baked %d)\n", kObstacles, ManagerRebuild(),
                g_Baked->tileSlot(0)->header->polyCount);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ten rounds of ten make 100 rebuilds a side. The result is only reported: a ratio above 1.5
    // prints as missed and the program still returns 0.
    const double ratio = TimeInTurn(10, 10);
    std::printf("carving manager rebuild / direct cuts, in turn %.2f (goal at most 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
