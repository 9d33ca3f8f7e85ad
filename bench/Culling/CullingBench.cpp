// Frustum culling of 100,000 renderer nodes against one camera: the engine's pass (four planes per
// step, side by side) against the same pass written with a scalar plane loop. Both collect the same
// candidates and filter them the same way; the boxes are spread so that about a third are visible.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCulling.h"

namespace
{
const int kNodes = 100000;

struct Scene
{
    std::vector<RendererSceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullParams params;
};

// A 60-degree view down +z, near 0.3, far 500; boxes in a 1000-wide slab around it.
const Scene& GetScene()
{
    static Scene scene = []
    {
        Scene s;
        // The fixed seed repeats the same random sequence in every run.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> across(-500.0f, 500.0f), depth(-100.0f, 600.0f), size(0.5f, 4.0f);
        static char fakeRenderer;
        for (int i = 0; i < kNodes; ++i)
        {
            RendererSceneNode node;
            node.renderer = reinterpret_cast<BaseRenderer*>(&fakeRenderer); // never dereferenced by culling
            // Layers run from 0 to 3, and the culling mask below has every bit set, so the mask
            // excludes none of them.
            node.layer = i % 4;
            s.nodes.push_back(node);
            s.bounds.push_back(
                AABB(Vector3f(across(rng), across(rng) * 0.2f, depth(rng)), Vector3f(size(rng), size(rng), size(rng))));
        }
        // 0.5236 radians is 30 degrees, half the view angle, so c is about 0.866 and n about 0.5.
        // The side planes pass through the origin with normals pointing inwards: at z = 100 the
        // first one keeps points with x of at least about -57.7.
        const float c = std::cos(0.5236f), n = std::sin(0.5236f);
        SceneCullParams& p = s.params;
        p.cullingPlanes[0] = Plane{Vector3f(c, 0, n), 0};
        p.cullingPlanes[1] = Plane{Vector3f(-c, 0, n), 0};
        p.cullingPlanes[2] = Plane{Vector3f(0, c, n), 0};
        p.cullingPlanes[3] = Plane{Vector3f(0, -c, n), 0};
        p.cullingPlanes[4] = Plane{Vector3f(0, 0, 1), -0.3f};
        p.cullingPlanes[5] = Plane{Vector3f(0, 0, -1), 500};
        p.planeCount = 6;
        p.cullingMask = ~0u;
        // These are raw pointers into the two vectors, so they are taken after the last push_back.
        // Moving the scene out keeps the vectors' buffers and the pointers with them; a copied
        // Scene would still point into its source.
        p.lists[kCullDynamicScene] = {s.bounds.data(), s.nodes.data(), kNodes};
        return s;
    }();
    return scene;
}

VisibleLists MakeLists()
{
    VisibleLists visible;
    // The list in use has room for every node, since the scalar loop writes its indices without
    // checking the capacity.
    const int capacities[kCullListCount] = {0, kNodes, 0, 0, 0};
    visible.Allocate(capacities);
    return visible;
}

bool ScalarPlanesTest(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& n = planes[i].normal;
        float s =
            ((n.x * box.m_Center.x + n.y * box.m_Center.y) + n.z * box.m_Center.z + planes[i].d) +
            ((std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y) + std::fabs(n.z) * box.m_Extent.z);
        if (s < 0.0f)
            return false;
    }
    return true;
}

void BM_CullFrustumEngine(benchmark::State& state)
{
    const Scene& scene = GetScene();
    VisibleLists visible = MakeLists();
    for (auto _ : state)
    {
        CullSceneWithFrustum(scene.params, visible);
        benchmark::DoNotOptimize(visible.lists[kCullDynamicScene].count);
    }
    // Both benchmarks report this counter, so a difference between them shows that the two passes
    // no longer select the same nodes.
    state.counters["visible"] = visible.lists[kCullDynamicScene].count;
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_CullFrustumEngine);

void BM_CullFrustumScalarLoop(benchmark::State& state)
{
    const Scene& scene = GetScene();
    VisibleLists visible = MakeLists();
    VisibleIndexList& out = visible.lists[kCullDynamicScene];
    for (auto _ : state)
    {
        int found = 0;
        for (int i = 0; i < kNodes; ++i)
            if (ScalarPlanesTest(scene.bounds[i], scene.params.cullingPlanes, scene.params.planeCount))
                out.indices[found++] = i;
        // The count must be stored before the filter runs, because the filter gets its candidates
        // through this list.
        out.count = found;
        FilterVisibleNodes(out, scene.nodes.data(), scene.bounds.data(), scene.params);
        benchmark::DoNotOptimize(out.count);
    }
    state.counters["visible"] = out.count;
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_CullFrustumScalarLoop);
} // namespace

BENCHMARK_MAIN();
