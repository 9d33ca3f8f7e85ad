// A root with 10 stretched children of 99 stretched leaves each (1,000 rect transforms below the root):
// one root size change re-lays out all of them. The plain side gives each of the 1,000 transforms of a
// tree of the same shape a new local position, one notification per transform and its subtree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kMiddleCount = 10;
const int kLeavesPerMiddle = 99; // 10 middles + 990 leaves = 1,000 descendants
// The root is not counted. Both benchmarks report this many items per iteration, so their rates
// can be compared directly.
const int kDescendantCount = kMiddleCount * (1 + kLeavesPerMiddle);

void StartRegistry()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, and both benchmarks come through here, so the flag lets the host start only once per
    // process.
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
        RegisterCanvasClasses();
        InstallTransformHierarchyServices();
        InstallCanvasServices();
    };
    StartEngineHost(hostOptions);
}

Transform* NewNode(const char* transformClass, Transform* parent)
{
    Norvo::GameObject* object = Norvo::CreateGameObjectUnchecked("node", transformClass, nullptr);
    Transform* transform = static_cast<Transform*>(object->GetTransform());
    if (parent)
        transform->SetParent(parent, kLocalPositionStays);
    return transform;
}

RectTransform* NewStretchedRect(Transform* parent)
{
    // The downcast is unchecked: it holds only because the class name passed here is
    // RectTransform.
    RectTransform* rect = static_cast<RectTransform*>(NewNode("RectTransform", parent));
    // Anchors at 0 and 1 tie the size to the parent's, and the size delta is added to it. Under a
    // 1000 by 500 root a middle is 998 by 498 and its leaves are 996 by 496, so a root change
    // reaches both levels.
    rect->SetAnchorMin(Vector2f(0, 0));
    rect->SetAnchorMax(Vector2f(1, 1));
    rect->SetSizeDelta(Vector2f(-2, -2));
    return rect;
}

void BM_RelayoutAfterRootSizeChange(benchmark::State& state)
{
    StartRegistry();
    RectTransform* root = static_cast<RectTransform*>(NewNode("RectTransform", nullptr));
    for (int m = 0; m < kMiddleCount; ++m)
    {
        RectTransform* middle = NewStretchedRect(root);
        for (int l = 0; l < kLeavesPerMiddle; ++l)
            NewStretchedRect(middle);
    }
    float width = 1000;
    for (auto _ : state)
    {
        // The width alternates between 1001 and 1000, so no iteration sets the value already
        // there, which a setter could skip as unchanged. Both numbers are exact in a float, so the
        // comparison is reliable.
        width = width == 1000 ? 1001 : 1000;
        root->SetSizeDelta(Vector2f(width, 500));
        benchmark::DoNotOptimize(root->GetChild(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDescendantCount);
}
BENCHMARK(BM_RelayoutAfterRootSizeChange);

void BM_PlainTransformUpdates(benchmark::State& state)
{
    StartRegistry();
    Transform* root = NewNode("Transform", nullptr);
    std::vector<Transform*> nodes;
    for (int m = 0; m < kMiddleCount; ++m)
    {
        Transform* middle = NewNode("Transform", root);
        // A middle goes in before its leaves, so each pass moves a parent first and then its 99
        // children, which stay below it in the hierarchy.
        nodes.push_back(middle);
        for (int l = 0; l < kLeavesPerMiddle; ++l)
            nodes.push_back(NewNode("Transform", middle));
    }
    float x = 0;
    for (auto _ : state)
    {
        // Flipping between 0 and 1 gives every node a position different from the one the last
        // pass left.
        x = x == 0 ? 1 : 0;
        for (Transform* node : nodes)
            node->SetLocalPosition(Vector3f(x, 0, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDescendantCount);
}
BENCHMARK(BM_PlainTransformUpdates);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The lookup goes by name, so renaming a benchmark function means changing its string here
    // too.
    const double relayout = reporter.RateStartingWith("BM_RelayoutAfterRootSizeChange");
    const double plain = reporter.RateStartingWith("BM_PlainTransformUpdates");
    // Rates are inverse to times, so the plain rate goes on top: 5 million items a second for the
    // layout against 10 million for the plain side prints 2.000. The test also keeps a zero rate
    // out of the division.
    if (relayout > 0 && plain > 0)
        std::printf("1,000 rect transforms re-laid out / 1,000 plain transform updates: time %.3f (goal at most 2)\n",
                    plain / relayout);
    benchmark::Shutdown();
    return 0;
}
