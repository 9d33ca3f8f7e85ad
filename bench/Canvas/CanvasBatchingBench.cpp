// A canvas of 1,000 quads in 10 materials, updated before drawing: in an unchanged frame the update finds
// nothing dirty; in a changed frame one quad's colour changes, which rebuilds every batched mesh. The goal is
// that an unchanged frame costs at most a tenth of a rebuilding one. Beside them, the plain fill of the same
// 4,000 vertices: what any canvas must do when a colour changes, written plainly over the same quads in their
// batches' order (each vertex moved into canvas space with its normal and tangent, its colour multiplied, its
// uvs copied, the bounds grown) into arrays kept between frames, then set on one mesh kept too, with one
// submesh of quads per material. The goal: a rebuilding frame costs at most 1.5 times the plain fill.
// At 1,000, 2,000, 5,000 and 10,000 quads, timed in turn: the rebuild, that plain fill, and the same fill into the
// arrays alone (the floor of any canvas, which must write every vertex); goals: the rebuild at most 1.5 times the
// arrays' fill at every size, and its time growing at most as the count's power 1.1 from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kQuadCount = 1000;
const int kInTurnSizes[] = {1000, 2000, 5000, 10000};
const int kMaterialCount = 10;
const int kColumns = 40;

struct QuadCanvas
{
    Canvas* canvas = nullptr;
    std::vector<UI::CanvasRenderer*> renderers;
    // The plain fill's input: every quad's vertices, its matrix into canvas space and its colour, in the
    // batches' order (by material); and its output, kept between frames.
    std::vector<UIVertex> vertices;
    std::vector<Matrix4x4f> matrices;
    std::vector<ColorRGBAf> colors;
    struct Output
    {
        std::vector<Vector3f> positions, normals;
        std::vector<Vector4f> tangents;
        std::vector<ColorRGBA32> colors;
        std::vector<Vector2f> uv0, uv1;
        std::vector<uint16_t> indices;
        Mesh* mesh = nullptr;
    } plain;
};

void StartEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterMeshRenderingClasses();
        RegisterCanvasClasses();
        InstallTransformHierarchyServices();
        InstallCanvasServices();
    };
    StartEngineHost(hostOptions);
}

// One canvas of quads a count, made on first use.
QuadCanvas& GetQuadCanvas(int quads = kQuadCount)
{
    static std::map<int, QuadCanvas> scenes;
    QuadCanvas& scene = scenes[quads];
    if (scene.canvas)
        return scene;
    StartEngine();
    Norvo::GameObject* root = Norvo::CreateGameObjectUnchecked("canvas", "RectTransform", "Canvas", nullptr);
    scene.canvas = root->QueryComponent<Canvas>();
    std::vector<Norvo::Material*> materials;
    for (int i = 0; i < kMaterialCount; ++i)
        materials.push_back(Norvo::Material::CreateMaterial(*GetDefaultCanvasMaterial(), 0));
    for (int i = 0; i < quads; ++i)
    {
        Norvo::GameObject* object =
            Norvo::CreateGameObjectUnchecked("quad", "RectTransform", "CanvasRenderer", nullptr);
        static_cast<Transform*>(object->GetTransform())
            ->SetParent(static_cast<Transform*>(root->GetTransform()), kLocalPositionStays);
        UI::CanvasRenderer* renderer = object->QueryComponent<UI::CanvasRenderer>();
        // A grid of separate 10-pixel quads, so every material collapses into one batch.
        const float x = float(i % kColumns) * 12, y = float(i / kColumns) * 12;
        const float corners[4][2] = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
        UIVertex quad[4] = {};
        for (int c = 0; c < 4; ++c)
        {
            quad[c].position = Vector3f(corners[c][0], corners[c][1], 0);
            quad[c].color = 0xffffffffu;
        }
        renderer->SetVertices(quad, 4);
        renderer->SetMaterial(materials[i % kMaterialCount], nullptr);
        scene.renderers.push_back(renderer);
    }
    // The plain fill's quads, material by material.
    for (int m = 0; m < kMaterialCount; ++m)
        for (int i = m; i < quads; i += kMaterialCount)
        {
            const float x = float(i % kColumns) * 12, y = float(i / kColumns) * 12;
            const float corners[4][2] = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
            for (int c = 0; c < 4; ++c)
            {
                UIVertex vertex = {};
                vertex.position = Vector3f(corners[c][0], corners[c][1], 0);
                vertex.color = 0xffffffffu;
                scene.vertices.push_back(vertex);
            }
            scene.matrices.push_back(
                static_cast<Transform*>(scene.renderers[size_t(i)]->GetGameObject()->GetTransform())
                    ->GetLocalToWorldMatrix());
            scene.colors.push_back(ColorRGBAf(1, 1, 1, 1));
        }
    scene.plain.mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    scene.plain.mesh->ResetToDefaults();
    scene.plain.mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    scene.plain.mesh->MarkDynamic();
    scene.canvas->UpdateBatches();
    return scene;
}

uint8_t ToByte(float c)
{
    return c > 1.0f ? 255 : static_cast<uint8_t>(std::max(0.0f, c) * 255.0f + 0.5f);
}

// The plain fill of every quad's vertices into the kept arrays and, with toMesh, the kept mesh.
void FillPlainly(QuadCanvas& scene, bool toMesh = true)
{
    QuadCanvas::Output& out = scene.plain;
    const size_t count = scene.vertices.size();
    out.positions.resize(count);
    out.normals.resize(count);
    out.tangents.resize(count);
    out.colors.resize(count);
    out.uv0.resize(count);
    out.uv1.resize(count);
    Vector3f meshMin(INFINITY, INFINITY, INFINITY), meshMax(-INFINITY, -INFINITY, -INFINITY);
    std::vector<AABB> boxes(kMaterialCount);
    const int quadsPerMaterial = static_cast<int>(count / 4) / kMaterialCount;
    for (int m = 0; m < kMaterialCount; ++m)
    {
        Vector3f boxMin(INFINITY, INFINITY, INFINITY), boxMax(-INFINITY, -INFINITY, -INFINITY);
        for (int q = m * quadsPerMaterial; q < (m + 1) * quadsPerMaterial; ++q)
        {
            const Matrix4x4f& matrix = scene.matrices[size_t(q)];
            const ColorRGBAf& tint = scene.colors[size_t(q)];
            const float column = std::sqrt(matrix.Get(0, 0) * matrix.Get(0, 0) + matrix.Get(1, 0) * matrix.Get(1, 0) +
                                           matrix.Get(2, 0) * matrix.Get(2, 0));
            const float normalScale = column > 1e-6f ? 1.0f / column : 1.0f;
            for (size_t v = size_t(q) * 4; v < size_t(q) * 4 + 4; ++v)
            {
                const UIVertex& in = scene.vertices[v];
                const Vector3f p = matrix.MultiplyPoint3(in.position);
                out.positions[v] = p;
                out.normals[v] = matrix.MultiplyVector3(in.normal) * normalScale;
                const Vector3f t =
                    matrix.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * normalScale;
                out.tangents[v] = Vector4f(t.x, t.y, t.z, in.tangent.w);
                out.colors[v] = ColorRGBA32(ToByte(float(in.color & 0xff) / 255.0f * tint.r),
                                            ToByte(float((in.color >> 8) & 0xff) / 255.0f * tint.g),
                                            ToByte(float((in.color >> 16) & 0xff) / 255.0f * tint.b),
                                            ToByte(float(in.color >> 24) / 255.0f * tint.a));
                out.uv0[v] = in.uv0;
                out.uv1[v] = in.uv1;
                boxMin = Vector3f(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
                boxMax = Vector3f(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
            }
        }
        boxes[size_t(m)] = AABB((boxMin + boxMax) * 0.5f, (boxMax - boxMin) * 0.5f);
        meshMin = Vector3f(std::min(meshMin.x, boxMin.x), std::min(meshMin.y, boxMin.y), std::min(meshMin.z, boxMin.z));
        meshMax = Vector3f(std::max(meshMax.x, boxMax.x), std::max(meshMax.y, boxMax.y), std::max(meshMax.z, boxMax.z));
    }
    if (!toMesh)
        return;
    Mesh& mesh = *out.mesh;
    const uint32_t vertexCount = uint32_t(count);
    mesh.SetVertices(out.positions.data(), vertexCount);
    mesh.SetNormals(out.normals.data(), vertexCount);
    mesh.SetColors32(out.colors.data(), vertexCount);
    mesh.SetUv(0, out.uv0.data(), vertexCount);
    mesh.SetUv(1, out.uv1.data(), vertexCount);
    mesh.SetTangents(out.tangents.data(), vertexCount);
    mesh.SetSubMeshCount(kMaterialCount, false);
    for (int m = 0; m < kMaterialCount; ++m)
    {
        out.indices.clear();
        for (int q = m * quadsPerMaterial; q < (m + 1) * quadsPerMaterial; ++q)
        {
            const uint16_t v = uint16_t(q * 4);
            const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
            out.indices.insert(out.indices.end(), quad, quad + 6);
        }
        mesh.SetTriangles(out.indices.data(), uint32_t(out.indices.size()), m, kPrimitiveTriangles,
                          Mesh::kIndices16Bit | Mesh::kDontRecalculateBounds);
        mesh.GetSubMeshes()[size_t(m)].localAABB = boxes[size_t(m)];
    }
    mesh.SetBounds(AABB((meshMin + meshMax) * 0.5f, (meshMax - meshMin) * 0.5f));
}

void BM_UnchangedCanvasFrame(benchmark::State& state)
{
    QuadCanvas& scene = GetQuadCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.canvas->UpdateBatches());
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}
BENCHMARK(BM_UnchangedCanvasFrame);

void BM_RebuildingCanvasFrame(benchmark::State& state)
{
    QuadCanvas& scene = GetQuadCanvas();
    float red = 1;
    for (auto _ : state)
    {
        red = red == 1 ? 0.5f : 1;
        scene.renderers[0]->SetColor(ColorRGBAf(red, 1, 1, 1));
        benchmark::DoNotOptimize(scene.canvas->UpdateBatches());
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}
BENCHMARK(BM_RebuildingCanvasFrame);

void BM_PlainFillOfTheSameVertices(benchmark::State& state)
{
    QuadCanvas& scene = GetQuadCanvas();
    float red = 1;
    for (auto _ : state)
    {
        red = red == 1 ? 0.5f : 1;
        scene.colors[0] = ColorRGBAf(red, 1, 1, 1);
        FillPlainly(scene);
        benchmark::DoNotOptimize(scene.plain.mesh);
    }
    state.SetItemsProcessed(state.iterations() * kQuadCount);
}
BENCHMARK(BM_PlainFillOfTheSameVertices);

// Blocks of rebuilding frames, of the plain fill into arrays and mesh, and of the fill into the arrays alone, in
// turn, each frame after one colour change; ns a frame of each.
void BM_CanvasRebuildAndFillsInTurn(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    QuadCanvas& scene = GetQuadCanvas(static_cast<int>(state.range(0)));
    const int frames = 20;
    double times[3] = {0.0, 0.0, 0.0};
    float red = 1;
    for (auto _ : state)
        for (int side = 0; side < 3; ++side)
        {
            const Clock::time_point t0 = Clock::now();
            for (int f = 0; f < frames; ++f)
            {
                red = red == 1 ? 0.5f : 1;
                if (side == 0)
                {
                    scene.renderers[0]->SetColor(ColorRGBAf(red, 1, 1, 1));
                    benchmark::DoNotOptimize(scene.canvas->UpdateBatches());
                }
                else
                {
                    scene.colors[0] = ColorRGBAf(red, 1, 1, 1);
                    FillPlainly(scene, side == 1);
                    benchmark::DoNotOptimize(scene.plain.positions.data());
                }
            }
            times[side] += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        }
    const double count = static_cast<double>(state.iterations()) * frames;
    state.counters["rebuild_ns"] = times[0] / count;
    state.counters["mesh_fill_ns"] = times[1] / count;
    state.counters["array_fill_ns"] = times[2] / count;
    state.counters["rebuild_over_array_fill"] = times[0] / times[2];
    state.counters["quads"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CanvasRebuildAndFillsInTurn)
    ->Arg(kInTurnSizes[0])
    ->Arg(kInTurnSizes[1])
    ->Arg(kInTurnSizes[2])
    ->Arg(kInTurnSizes[3])
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double unchanged = reporter.RateStartingWith("BM_UnchangedCanvasFrame");
    const double rebuilding = reporter.RateStartingWith("BM_RebuildingCanvasFrame");
    const double plain = reporter.RateStartingWith("BM_PlainFillOfTheSameVertices");
    if (unchanged > 0 && rebuilding > 0)
        std::printf("canvas update of 1,000 quads in 10 materials, unchanged / rebuilding: time %.2e (goal at most "
                    "0.1)\n",
                    rebuilding / unchanged);
    if (rebuilding > 0 && plain > 0)
        std::printf("rebuilding canvas frame / plain fill of the same 4,000 vertices: time %.2f (goal at most 1.5)\n",
                    plain / rebuilding);
    benchmark::Shutdown();
    return 0;
}
