// Moving the root of a wide hierarchy and reading every leaf's world matrix, against a hand-written loop
// of the same matrix products over plain arrays, and against the bare products alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"

namespace
{
// These two counts shape the hierarchy in all three benchmarks, so changing one keeps the
// comparisons matched.
const int kMiddleCount = 100;
const int kLeavesPerMiddle = 99; // 100 middles + 9,900 leaves = 10,000 descendants

// A local position, rotation and scale. The rotation is stored as made, so it has to be normalised
// before it goes into a matrix or a Transform.
struct Pose
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

// Gives a repeatable pose for an index, so the benchmarks can build the same hierarchy separately.
// For i = 8, s is 0.01 and the position is (0.8, 0.05, -0.16). The quaternion (s, 0, 0, 1) is
// longer than one unless i is a multiple of 7, hence the Normalize calls in the callers.
Pose MakePose(int i)
{
    const float f = static_cast<float>(i);
    const float s = 0.01f * static_cast<float>(i % 7);
    return Pose{Vector3f(0.1f * f, 0.05f, -0.02f * f), Quaternionf(s, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.1f, 0.9f)};
}

// Has to run before the first NewTransform, which creates its component by class name. The
// benchmark library may call a benchmark function several times while it settles the iteration
// count, so the static flag limits the start to one per process.
void StartRegistry()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    // The host is handed this callback instead of a finished registry; it registers the classes
    // and then installs the transform hierarchy services.
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
}

// Time per leaf in seconds (printed with an SI prefix, so "12n" is 12 ns), and how many leaves a pass reads.
void ReportPerLeaf(benchmark::State& state, size_t leafCount)
{
    state.counters["leaves"] = static_cast<double>(leafCount);
    // The rate is leaves times iterations divided by time, and kInvert turns it into time per
    // leaf: a pass of 99 µs over 9,900 leaves shows as 10n. The work for the root and the middles
    // is included in the time but not in the divisor.
    state.counters["time_per_leaf"] = benchmark::Counter(
        static_cast<double>(leafCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Makes a game object with a Transform as its one named component and returns that Transform. A
// null parent leaves it as a root.
Transform* NewTransform(Transform* parent, const Pose& pose)
{
    Norvo::GameObject* object = Norvo::CreateGameObjectUnchecked("node", "Transform", nullptr);
    Transform* transform = static_cast<Transform*>(object->GetTransform());
    if (parent)
        transform->SetParent(parent, kLocalPositionStays);
    // Set after the parent, so the pose ends up as the local one under that parent whatever
    // SetParent did to the earlier values.
    transform->SetLocalTRS(Normalize(pose.rotation), pose.position, pose.scale);
    return transform;
}

// The hierarchy is built before the timed loop, so creation and parenting are not measured. Leaf
// poses depend on l alone, so the middles all carry the same set of 99.
void BM_MoveRootThenReadLeafMatrices(benchmark::State& state)
{
    StartRegistry();
    Transform* root = NewTransform(nullptr, MakePose(0));
    std::vector<Transform*> leaves;
    for (int m = 0; m < kMiddleCount; ++m)
    {
        Transform* middle = NewTransform(root, MakePose(m + 1));
        for (int l = 0; l < kLeavesPerMiddle; ++l)
            leaves.push_back(NewTransform(middle, MakePose(l + 3)));
    }
    float x = 0.0f;
    float sink = 0.0f;
    for (auto _ : state)
    {
        // A new x on each pass means the root really moves, so matrices from the previous pass are
        // out of date.
        x += 0.001f;
        root->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        for (Transform* leaf : leaves)
        {
            Matrix4x4f m;
            leaf->CalculateLocalToWorldMatrix(m);
            // Using one element of each result gives the calls a visible effect; DoNotOptimize
            // after the loop then keeps the sum alive.
            sink += m.m_Data[12];
        }
    }
    benchmark::DoNotOptimize(sink);
    ReportPerLeaf(state, leaves.size());
}

// The same products: the root's matrix once, each middle once, each leaf its parent's times its own,
// every local matrix rebuilt from its position, rotation and scale.
void BM_HandWrittenMatrixProducts(benchmark::State& state)
{
    const Pose rootPose = MakePose(0);
    std::vector<Pose> middles, leaves;
    for (int m = 0; m < kMiddleCount; ++m)
    {
        middles.push_back(MakePose(m + 1));
        for (int l = 0; l < kLeavesPerMiddle; ++l)
            leaves.push_back(MakePose(l + 3));
    }
    // Normalised ahead of the timed loop, as NewTransform does for the Transforms, so the loop
    // pays only for the root's normalisation.
    for (Pose& pose : middles)
        pose.rotation = Normalize(pose.rotation);
    for (Pose& pose : leaves)
        pose.rotation = Normalize(pose.rotation);
    std::vector<Matrix4x4f> middleWorld(middles.size()), leafWorld(leaves.size());
    float x = 0.0f;
    float sink = 0.0f;
    for (auto _ : state)
    {
        x += 0.001f;
        Matrix4x4f rootWorld;
        rootWorld.SetTRS(Vector3f(x, 0.0f, 0.0f), Normalize(rootPose.rotation), rootPose.scale);
        for (size_t m = 0; m < middles.size(); ++m)
        {
            Matrix4x4f local;
            local.SetTRS(middles[m].position, middles[m].rotation, middles[m].scale);
            // The middle's world matrix must be ready before the inner loop, which uses it as the
            // left factor for its 99 leaves.
            MultiplyMatrices4x4(&rootWorld, &local, &middleWorld[m]);
            for (int l = 0; l < kLeavesPerMiddle; ++l)
            {
                // Leaves lie in one flat array grouped by middle: m = 2 and l = 5 give 2 * 99 + 5
                // = 203.
                const size_t index = m * kLeavesPerMiddle + static_cast<size_t>(l);
                Matrix4x4f leafLocal;
                leafLocal.SetTRS(leaves[index].position, leaves[index].rotation, leaves[index].scale);
                MultiplyMatrices4x4(&middleWorld[m], &leafLocal, &leafWorld[index]);
            }
        }
        // Reads the same element of each leaf as the Transform benchmark, here in a separate pass
        // after the products.
        for (const Matrix4x4f& m : leafWorld)
            sink += m.m_Data[12];
    }
    benchmark::DoNotOptimize(sink);
    ReportPerLeaf(state, leaves.size());
}

// Only the products, 10,000 of them: each middle's world matrix as the root's times its local one,
// each leaf's as its middle's times its own, locals built once. The floor under both loops above.
void BM_PlainMatrixMultiplies(benchmark::State& state)
{
    const size_t leafCount = static_cast<size_t>(kMiddleCount * kLeavesPerMiddle);
    Matrix4x4f rootWorld;
    const Pose rootPose = MakePose(0);
    // The root stays still in this benchmark, so its matrix is built once, outside the timing.
    rootWorld.SetTRS(rootPose.position, Normalize(rootPose.rotation), rootPose.scale);
    std::vector<Matrix4x4f> middleLocals(kMiddleCount), middleWorlds(kMiddleCount), locals(leafCount),
        results(leafCount);
    for (int m = 0; m < kMiddleCount; ++m)
    {
        const Pose pose = MakePose(m + 1);
        middleLocals[m].SetTRS(pose.position, Normalize(pose.rotation), pose.scale);
    }
    for (size_t i = 0; i < leafCount; ++i)
    {
        // Rebuilds the pose that the nested loops above give this leaf. Index 100 is leaf 1 of
        // middle 1: 100 % 99 + 3 = 4, and 100 / 99 = 1 picks its parent below.
        const Pose pose = MakePose(static_cast<int>(i % kLeavesPerMiddle) + 3);
        locals[i].SetTRS(pose.position, Normalize(pose.rotation), pose.scale);
    }
    float sink = 0.0f;
    for (auto _ : state)
    {
        // All middles are finished before the leaf loop starts, because that loop reads
        // middleWorlds.
        for (int m = 0; m < kMiddleCount; ++m)
            MultiplyMatrices4x4(&rootWorld, &middleLocals[m], &middleWorlds[m]);
        for (size_t i = 0; i < leafCount; ++i)
            MultiplyMatrices4x4(&middleWorlds[i / kLeavesPerMiddle], &locals[i], &results[i]);
        // The inputs are the same on every pass, so the compiler could otherwise drop repeated
        // work. Exposing the buffer and clobbering memory forces the results to be written each
        // time, which is why reading a single leaf afterwards is enough.
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
        sink += results[leafCount - 1].m_Data[12];
    }
    benchmark::DoNotOptimize(sink);
    ReportPerLeaf(state, leafCount);
}
} // namespace

// The unit applies to the time columns; time_per_leaf remains in seconds with its own prefix.
BENCHMARK(BM_MoveRootThenReadLeafMatrices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenMatrixProducts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMatrixMultiplies)->Unit(benchmark::kMicrosecond);
// Supplies main, which runs the benchmarks registered above. The engine host is started from
// inside the first one, and the other two do not use it.
BENCHMARK_MAIN();
