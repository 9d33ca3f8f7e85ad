// One camera's tree culling over 10,000 trees on a 1000 m terrain (the tree renderer's hierarchy,
// leaves of at most 500 trees), the camera turning as it walks a circle, against a plain loop over every
// tree that makes the same distance, frustum and band choices: each tree's squared x-z distance stored,
// those at or past the tree distance skipped, those short of the fade end drawn as meshes, the rest
// billboards when their box is in the frustum. The hierarchy tests whole leaves past the fade end at
// once, so its billboards are a superset of the plain loop's; its mesh trees are the same. Goal: the
// hierarchy at most 1.2 times the plain loop, timed in turn in one run; the run also says whether both
// chose the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TerrainSystem/Trees/TreeCullNode.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
const int kTrees = 10000;
const float kTerrainSide = 1000.0f;
const float kTreeDistance = 300.0f;
const float kFadeEnd = 60.0f; // billboard start 50 and a fade of 10
const int kPathFrames = 64;

TreeDatabase* g_Trees = nullptr;
std::unique_ptr<TreeCullNode> g_Root;
TreeCullPass g_Pass;
Plane g_Planes[kPathFrames][6];
Vector3f g_Cameras[kPathFrames];
std::vector<int> g_PlainMeshes, g_PlainBillboards;

void RegisterClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterCameraRenderingClasses();
    RegisterRenderersClasses();
    RegisterTerrainClasses(0);
}

// Six planes of a 60-degree view from `eye` along the yaw, 500 m deep.
void ViewPlanes(const Vector3f& eye, float yaw, Plane planes[6])
{
    const Vector3f forward(std::sin(yaw), 0, std::cos(yaw)), right(std::cos(yaw), 0, -std::sin(yaw));
    const float half = 0.5236f; // 30 degrees
    const Vector3f normals[4] = {forward * std::sin(half) + right * std::cos(half),
                                 forward * std::sin(half) - right * std::cos(half),
                                 forward * std::sin(half) + Vector3f(0, std::cos(half), 0),
                                 forward * std::sin(half) - Vector3f(0, std::cos(half), 0)};
    for (int i = 0; i < 4; ++i)
        planes[i] = {normals[i], -Dot(normals[i], eye)};
    planes[4] = {forward, -Dot(forward, eye) - 0.3f};
    planes[5] = {forward * -1.0f, Dot(forward, eye) + 500.0f};
}

void Build()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    StartPhysicsBenchEngine(hooks);
    TerrainData* data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    data->GetHeightmap().SetResolution(33);
    data->GetHeightmap().SetSize(Vector3f(kTerrainSide, 100, kTerrainSide));
    // A prefab of a mesh 8 m high and 3 m wide, without materials (culling reads only its bounds).
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetBounds(AABB(Vector3f(0, 4, 0), Vector3f(1.5f, 4, 1.5f)));
    Norvo::GameObject* prefab = Norvo::CreateGameObject("Tree", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    prefab->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    std::vector<TreePrototype> prototypes(2);
    prototypes[0].prefab = prefab;
    prototypes[1].prefab = prefab;
    g_Trees = &data->GetTreeDatabase();
    g_Trees->SetTreePrototypes(prototypes);
    // Scattered by a fixed sequence, scales 0.8 to 1.2.
    uint32_t seed = 12345;
    auto next = [&seed]() { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
    for (int i = 0; i < kTrees; ++i)
    {
        TreeInstance tree;
        tree.position = Vector3f(next(), 0, next());
        tree.widthScale = 0.8f + 0.4f * next();
        tree.heightScale = 0.8f + 0.4f * next();
        tree.index = i % 2;
        g_Trees->GetInstances().push_back(tree);
    }
    g_Pass.database = g_Trees;
    g_Pass.terrainSize = data->GetHeightmap().GetSize();
    g_Pass.squaredTreeDistance = kTreeDistance * kTreeDistance;
    g_Pass.squaredFadeEnd = kFadeEnd * kFadeEnd;
    g_Root.reset(TreeCullNode::Build(*g_Trees, g_Pass.terrainPosition, g_Pass.terrainSize, 500));
    for (int f = 0; f < kPathFrames; ++f)
    {
        const float a = 6.2831853f * f / kPathFrames;
        g_Cameras[f] = Vector3f(500 + 150 * std::cos(a), 20, 500 + 150 * std::sin(a));
        ViewPlanes(g_Cameras[f], a + 1.2f, g_Planes[f]);
    }
}

void EngineFrame(int f)
{
    g_Pass.visibleLeaves.clear();
    g_Pass.meshTrees.clear();
    g_Pass.billboards.clear();
    g_Root->Cull(g_Pass, g_Cameras[f], g_Planes[f]);
    benchmark::DoNotOptimize(g_Pass.meshTrees.size() + g_Pass.billboards.size() + g_Pass.visibleLeaves.size());
}

void PlainFrame(int f)
{
    g_PlainMeshes.clear();
    g_PlainBillboards.clear();
    const Vector3f& c = g_Cameras[f];
    std::vector<TreeInstance>& instances = g_Trees->GetInstances();
    for (int i = 0; i < kTrees; ++i)
    {
        const Vector3f w = g_Pass.WorldPosition(i);
        const float dx = w.x - c.x, dz = w.z - c.z, e = dx * dx + dz * dz;
        instances[static_cast<size_t>(i)].cameraDistance = e;
        if (!(e < g_Pass.squaredTreeDistance))
            continue;
        if (e < g_Pass.squaredFadeEnd)
            g_PlainMeshes.push_back(i);
        else if (IntersectAABBFrustum(g_Pass.TreeBox(i), g_Planes[f]))
            g_PlainBillboards.push_back(i);
    }
    benchmark::DoNotOptimize(g_PlainMeshes.size() + g_PlainBillboards.size());
}

void BM_TreeCullHierarchy(benchmark::State& state)
{
    int f = 0;
    for (auto _ : state)
        EngineFrame(f++ % kPathFrames);
}
BENCHMARK(BM_TreeCullHierarchy)->Unit(benchmark::kMicrosecond);

void BM_PlainTreeLoop(benchmark::State& state)
{
    int f = 0;
    for (auto _ : state)
        PlainFrame(f++ % kPathFrames);
}
BENCHMARK(BM_PlainTreeLoop)->Unit(benchmark::kMicrosecond);

// The same mesh trees; every plain billboard drawn by the hierarchy, singly or with its leaf.
bool SameChoices(int& meshes, int& billboards)
{
    bool same = true;
    meshes = billboards = 0;
    for (int f = 0; f < kPathFrames; ++f)
    {
        EngineFrame(f);
        PlainFrame(f);
        std::vector<int> engineMeshes = g_Pass.meshTrees;
        std::sort(engineMeshes.begin(), engineMeshes.end());
        same = same && engineMeshes == g_PlainMeshes;
        std::set<int> drawn(g_Pass.billboards.begin(), g_Pass.billboards.end());
        for (const TreeCullNode* leaf : g_Pass.visibleLeaves)
            drawn.insert(leaf->GetTrees().begin(), leaf->GetTrees().end());
        for (int tree : g_PlainBillboards)
            same = same && drawn.count(tree) != 0;
        meshes += static_cast<int>(g_PlainMeshes.size());
        billboards += static_cast<int>(g_PlainBillboards.size());
    }
    meshes /= kPathFrames;
    billboards /= kPathFrames;
    return same;
}

double TimeInTurn(int rounds)
{
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
        for (int side = 0; side < 2; ++side)
        {
            const bool engineTurn = (side == 0) == (r % 2 == 0);
            const Clock::time_point t0 = Clock::now();
            for (int f = 0; f < kPathFrames; ++f)
                engineTurn ? EngineFrame(f) : PlainFrame(f);
            (engineTurn ? engine : plain) += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    return engine / plain;
}
} // namespace

int main(int argc, char** argv)
{
    Build();
    int meshes = 0, billboards = 0;
    const bool same = SameChoices(meshes, billboards);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double ratio = TimeInTurn(40);
    std::printf("tree culling of %d trees, %d meshes and %d billboards a frame / the plain loop, in turn %.2f (goal at "
                "most 1.2: %s); same choices: %s\n",
                kTrees, meshes, billboards, ratio, ratio <= 1.2 ? "met" : "missed", same ? "yes" : "NO");
    g_Root.reset();
    benchmark::Shutdown();
    return 0;
}
