// Local-to-global conversion of a 64-node pose read through a relocatable blob, against the same
// arithmetic over plain arrays (goal: at most 1.05 times the plain time), and a four-input blend of 64
// floats and 32 transforms (positions, rotations, scales) with defaults (goal: at most 1.5 us, one core).
#include <cstdio>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArrayBlend.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "bench/Support/RateReporter.h"

namespace
{
using namespace kinemo;

// Both conversions count this many items per iteration, so their rates compare directly.
const uint32_t kNodeCount = 64;

float4 RandomRotation(std::mt19937& rng)
{
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    // The last component lies between 0.5 and 2.5, so the vector is never near zero length and can
    // always be normalised.
    return quatNormalize(float4(d(rng), d(rng), d(rng), 1.5f + d(rng)));
}

// A humanoid-like tree: a spine of 8 with branches of 7 hanging off it.
std::vector<int32_t> MakeParents()
{
    std::vector<int32_t> parents(kNodeCount);
    // The root has no parent and is marked with -1. Each other node's parent has a lower index
    // than the node, which a single forward pass over the pose depends on.
    parents[0] = -1;
    for (uint32_t i = 1; i < kNodeCount; ++i)
        parents[i] = (i % 8 == 1) ? static_cast<int32_t>((i / 8) * 8) : static_cast<int32_t>(i - 1);
    return parents;
}

std::vector<xform> MakeLocalPose()
{
    // The fixed seed gives each call the same pose, so the blob and the plain array convert equal
    // data.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<xform> pose(kNodeCount);
    for (xform& x : pose)
    {
        x.t = float4(d(rng), d(rng), d(rng), 0);
        x.q = RandomRotation(rng);
        x.s = float4(1 + 0.1f * d(rng), 1 + 0.1f * d(rng), 1 + 0.1f * d(rng), 1);
    }
    return pose;
}

// The skeleton and both poses, copied into one relocatable blob each.
struct BlobPose
{
    // Holds the three copies; the destructor hands them back to this same allocator.
    memory::KinemoAllocator heap{kMemAnimation};
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    BlobPose()
    {
        // A scratch chain for the sources, which ends with the constructor. Only the copies made
        // into the heap outlast it, so no pointer to a source may be kept.
        memory::ChainedAllocator build(1 << 16);
        Skeleton* source = CreateSkeleton(kNodeCount, 0, build);
        std::vector<int32_t> parents = MakeParents();
        std::vector<xform> pose = MakeLocalPose();
        // The parents are filled in before the skeleton is copied, as the copy would not see later
        // changes to the source.
        for (uint32_t i = 0; i < kNodeCount; ++i)
            source->m_Node[i].m_ParentId = parents[i];
        SkeletonPose* sourcePose = CreateSkeletonPose(*source, build);
        for (uint32_t i = 0; i < kNodeCount; ++i)
            sourcePose->m_X[i] = pose[i];
        size_t size;
        skeleton = CopyBlob(*source, heap, size);
        local = CopyBlob(*sourcePose, heap, size);
        // Copied from the local pose only to get a pose of the right size; the conversion then
        // writes the global transforms into it.
        global = CopyBlob(*sourcePose, heap, size);
    }
    ~BlobPose()
    {
        heap.Deallocate(skeleton);
        heap.Deallocate(local);
        heap.Deallocate(global);
    }
};

void BM_LocalToGlobalBlobPose(benchmark::State& state)
{
    BlobPose blob;
    for (auto _ : state)
    {
        SkeletonPoseComputeGlobal(*blob.skeleton, *blob.local, *blob.global);
        // Handing out the pointer and then clobbering memory makes the compiler treat the results
        // as read, so it cannot drop the conversion or move it out of the loop.
        benchmark::DoNotOptimize(blob.global->m_X.Get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}
BENCHMARK(BM_LocalToGlobalBlobPose);

void BM_LocalToGlobalPlainArray(benchmark::State& state)
{
    std::vector<int32_t> parents = MakeParents();
    std::vector<xform> local = MakeLocalPose();
    std::vector<xform> global(kNodeCount);
    for (auto _ : state)
    {
        // The root's global transform is its local one. Starting the loop below at 1 also keeps
        // the root's -1 from being used as an index.
        global[0] = local[0];
        // In index order a parent's global transform is finished before its children need it: node
        // 1 reads node 0, and node 2 reads node 1.
        for (uint32_t i = 1; i < kNodeCount; ++i)
            global[i] = xformMul(global[parents[i]], local[i]);
        benchmark::DoNotOptimize(global.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}
BENCHMARK(BM_LocalToGlobalPlainArray);

void BM_BlendFourInputs(benchmark::State& state)
{
    // The layout, the arrays and the mask all come from this chain, so they stay valid through the
    // timed loop and go with it when the function ends.
    memory::ChainedAllocator chain(1 << 16);
    std::vector<uint32_t> kinds;
    // One kind per value: 64 floats, then 32 each of positions, rotations and scales, 160 values
    // in all. The fill loops below repeat these counts and must change with them.
    kinds.insert(kinds.end(), 64, kFloatValue);
    kinds.insert(kinds.end(), 32, kPositionValue);
    kinds.insert(kinds.end(), 32, kQuaternionValue);
    kinds.insert(kinds.end(), 32, kScaleValue);
    ValueArrayConstant* constant =
        CreateValueArrayConstantFromKinds(kinds.data(), static_cast<uint32_t>(kinds.size()), chain);
    ValueArray* defaults = CreateValueArray(*constant, chain);
    ValueArray* output = CreateValueArray(*constant, chain);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, chain);
    SetValueArrayMask(*mask, 1);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    const ValueArray* inputs[4];
    // Taken by reference, so the assignment at the end of the body fills the array itself.
    for (const ValueArray*& input : inputs)
    {
        ValueArray* values = CreateValueArray(*constant, chain);
        for (uint32_t i = 0; i < 64; ++i)
            values->m_FloatValues[i] = d(rng);
        for (uint32_t i = 0; i < 32; ++i)
        {
            values->m_PositionValues[i] = float4(d(rng), d(rng), d(rng), 0);
            values->m_QuaternionValues[i] = RandomRotation(rng);
            values->m_ScaleValues[i] = float4(1 + d(rng), 1 + d(rng), 1 + d(rng), 1);
        }
        input = values;
    }
    // The weights add up to 0.85, short of 1, and the defaults are passed to the blend along with
    // them.
    const float weights[4] = {0.1f, 0.2f, 0.3f, 0.25f};
    for (auto _ : state)
    {
        BlendValueArrays(defaults, *output, inputs, weights, 4, *mask);
        benchmark::DoNotOptimize(output->m_FloatValues.Get());
        benchmark::ClobberMemory();
    }
    // One item is a whole blend, not a value, which lets main turn the rate straight into time per
    // blend.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlendFourInputs);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double blob = reporter.RateStartingWith("BM_LocalToGlobalBlobPose");
    const double plain = reporter.RateStartingWith("BM_LocalToGlobalPlainArray");
    const double blends = reporter.RateStartingWith("BM_BlendFourInputs");
    // Plain rate over blob rate is blob time over plain time; at equal speed it prints 1.000.
    if (blob > 0 && plain > 0)
        std::printf("64-node local to global: blob/plain time %.3f (goal at most 1.05)\n", plain / blob);
    // A million divided by blends per second gives microseconds per blend: 800,000 a second is
    // 1.25 us, within the goal.
    if (blends > 0)
        std::printf("4-input blend of 64 floats and 32 xforms: %.3f us (goal at most 1.5)\n", 1e6 / blends);
    benchmark::Shutdown();
    return 0;
}
