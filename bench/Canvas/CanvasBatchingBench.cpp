// A canvas of 1,000 quads in 10 materials, updated before drawing: in an unchanged frame the update finds
// nothing dirty; in a changed frame one quad's colour changes, which rebuilds every batched mesh. The goal is
// that an unchanged frame costs at most a tenth of a rebuilding one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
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
const int kMaterialCount = 10;
const int kColumns = 40;

struct QuadCanvas
{
    Canvas* canvas = nullptr;
    std::vector<UI::CanvasRenderer*> renderers;
};

QuadCanvas& GetQuadCanvas()
{
    static QuadCanvas scene;
    if (scene.canvas)
        return scene;
    SetMainThreadID();
    Object::StaticInitialize();
    RegisterAllClasses();
    RegisterSceneClasses();
    RegisterTransformClasses();
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterMeshRenderingClasses();
    RegisterCanvasClasses();
    InstallTransformHierarchyServices();
    InstallCanvasServices();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();

    Norvo::GameObject* root = Norvo::CreateGameObjectUnchecked("canvas", "RectTransform", "Canvas", nullptr);
    scene.canvas = root->QueryComponent<Canvas>();
    std::vector<Norvo::Material*> materials;
    for (int i = 0; i < kMaterialCount; ++i)
        materials.push_back(Norvo::Material::CreateMaterial(*GetDefaultCanvasMaterial(), 0));
    for (int i = 0; i < kQuadCount; ++i)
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
    scene.canvas->UpdateBatches();
    return scene;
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
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double unchanged = reporter.RateStartingWith("BM_UnchangedCanvasFrame");
    const double rebuilding = reporter.RateStartingWith("BM_RebuildingCanvasFrame");
    if (unchanged > 0 && rebuilding > 0)
        std::printf("canvas update of 1,000 quads in 10 materials, unchanged / rebuilding: time %.2e (goal at most "
                    "0.1)\n",
                    rebuilding / unchanged);
    benchmark::Shutdown();
    return 0;
}
