// Forward sampling of a 120-curve streamed clip, one 30 fps frame per sample with a key for every curve
// in every frame (goal: at most 1.5 us per sample), and a humanoid clip's sampled values turned into a
// human pose and root motion with loop pose, height from feet and a goal target (goal: at most 3 us),
// on one core.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/HumanClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "bench/Support/RateReporter.h"

namespace
{
using namespace kinemo;

// Two clips are built in memory, one streamed and one dense, and each benchmark times a loop over
// one of them. Clips, clip memory and outputs are allocated before the loops, so the timings leave
// out the set-up. The streamed loop calls the sampler itself, while the humanoid loop works on
// values sampled once beforehand. The reporter passed to the library keeps the rates, which main
// turns into microseconds per item.
const uint32_t kStreamedCurves = 120;
const int kFrames = 60;
const float kFrameTime = 1.0f / 30.0f;

// Copies the bit pattern, because times and coefficients share one array of 32-bit words with the
// integer counts and indices. A cast would convert the number instead: 1.0f must be stored as
// 0x3F800000, not as 1.
void PushFloat(std::vector<uint32_t>& words, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    words.push_back(w);
}

// Each frame is its time, its key count, then five words per key: curve index and four
// coefficients. That makes 2 + 120 * 5 = 602 words a frame, and 61 frames plus the two closing
// words give 36724.
Clip* MakeStreamedClip(memory::Allocator& allocator)
{
    std::vector<uint32_t> words;
    for (int f = 0; f <= kFrames; ++f)
    {
        PushFloat(words, f * kFrameTime);
        words.push_back(kStreamedCurves);
        for (uint32_t c = 0; c < kStreamedCurves; ++c)
        {
            words.push_back(c);
            const float coeff[4] = {0.01f * c, -0.2f, 1.0f + 0.001f * f, std::sin(0.1f * (c + f))};
            for (float k : coeff)
                PushFloat(words, k);
        }
    }
    // A closing frame without keys: no finite sample time reaches infinity, so it stays ahead of
    // the sampler.
    PushFloat(words, std::numeric_limits<float>::infinity());
    words.push_back(0);
    Clip* clip = AllocateBlob<Clip>(allocator);
    uint32_t* data = AllocateBlobArray<uint32_t>(allocator, static_cast<uint32_t>(words.size()));
    std::memcpy(data, words.data(), words.size() * 4);
    clip->m_StreamedClip.data.Set(data);
    // Counted in words, while the memcpy above takes bytes.
    clip->m_StreamedClip.dataSize = static_cast<uint32_t>(words.size());
    clip->m_StreamedClip.curveCount = kStreamedCurves;
    return clip;
}

void BM_StreamedClipForward(benchmark::State& state)
{
    memory::ChainedAllocator chain(1 << 20);
    Clip* clip = MakeStreamedClip(chain);
    ClipMemory* memory = CreateClipMemory(*clip, kStreamedCurves, chain);
    ClipOutput* output = CreateClipOutput(kStreamedCurves, chain);
    int frame = 0;
    for (auto _ : state)
    {
        // Half a frame in, so every sample both reads a frame and evaluates a segment; wraps at the end.
        SampleClip(*clip, ClipInput{(frame + 0.5f) * kFrameTime}, *memory, *output);
        // The frame runs from 0 to 59, so the latest sample is at 59.5 / 30 = 1.983 s, short of
        // the last key at 2 s. One step in 60 goes back in time.
        frame = frame + 1 == kFrames ? 0 : frame + 1;
        benchmark::DoNotOptimize(output->m_Values);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StreamedClipForward);

// Every slot bound to its own dense curve: a full humanoid clip of 134 curves, 61 frames.
ClipMuscleConstant* MakeHumanClip(memory::Allocator& allocator)
{
    Clip* clip = AllocateBlob<Clip>(allocator);
    DenseClip& dense = clip->m_DenseClip;
    dense.m_CurveCount = kMuscleCurveSlotCount;
    dense.m_FrameCount = kFrames + 1;
    dense.m_SampleRate = 30;
    dense.m_SampleArraySize = dense.m_CurveCount * dense.m_FrameCount;
    float* samples = AllocateBlobArray<float>(allocator, dense.m_SampleArraySize);
    for (int f = 0; f <= kFrames; ++f)
        for (int c = 0; c < kMuscleCurveSlotCount; ++c)
            samples[f * kMuscleCurveSlotCount + c] = 0.1f * std::sin(0.05f * (f + c)) + (c % 7 == 6 ? 1.0f : 0.0f);
    // Overwrites the root waves, so it has to follow the general fill: x moves from 0 to 3 over
    // the clip and height stays at 1. The start and delta poses set below agree with this, as 0 -
    // 3 = -3.
    for (int f = 0; f <= kFrames; ++f)
    {
        samples[f * kMuscleCurveSlotCount + kRootTSlot] = 0.05f * f;
        samples[f * kMuscleCurveSlotCount + kRootTSlot + 1] = 1.0f;
    }
    dense.m_SampleArray.Set(samples);
    ClipMuscleConstant* constant = AllocateBlob<ClipMuscleConstant>(allocator);
    constant->m_Clip.Set(clip);
    for (int slot = kRootTSlot; slot < kMuscleCurveSlotCount; ++slot)
        constant->m_IndexArray[slot] = slot;
    constant->m_StopTime = kFrames / 30.0f;
    constant->m_StartX.t = float4(0, 1, 0, 0);
    constant->m_DeltaPose.m_RootX.t = float4(-3, 0, 0, 0);
    constant->m_LoopTime = constant->m_LoopBlend = constant->m_HeightFromFeet = true;
    return constant;
}

void BM_HumanClipPoseAndRootMotion(benchmark::State& state)
{
    memory::ChainedAllocator chain(1 << 20);
    ClipMuscleConstant* constant = MakeHumanClip(chain);
    ClipMemory* memory = CreateClipMemory(*constant->m_Clip, kMuscleCurveSlotCount, chain);
    ClipOutput* output = CreateClipOutput(kMuscleCurveSlotCount, chain);
    // Sampled only here; the loop reuses these values at changing times, so it measures the
    // conversion alone.
    SampleClip(*constant->m_Clip, ClipInput{0.5f}, *memory, *output);
    MotionOutput motion;
    HumanPose pose;
    ClipMuscleInput input;
    input.m_TargetIndex = 2;
    input.m_TargetTime = 0.8f;
    float time = 0;
    for (auto _ : state)
    {
        // Taken before the time advances. On a wrap the previous time is about 2 and the new one
        // 0, which brings the loop crossing into the measurement.
        input.m_PreviousTime = time;
        time = time >= 2 ? 0 : time + 1.0f / 60.0f;
        input.m_Time = time;
        EvaluateClipPreviousRootAndFeet(*constant, input, motion, *memory);
        EvaluateHumanClipRootMotion(*constant, input, output->m_Values, motion, pose, *memory);
        benchmark::DoNotOptimize(&pose);
        benchmark::DoNotOptimize(&motion);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HumanClipPoseAndRootMotion);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double samples = reporter.RateStartingWith("BM_StreamedClipForward");
    const double human = reporter.RateStartingWith("BM_HumanClipPoseAndRootMotion");
    // Guards the divisions below. A rate of 1000000 per second prints 1.000 us and 0.67 of the
    // goal.
    if (samples > 0)
        std::printf("120-curve streamed sample: %.3f us, %.2f of the 1.5 us goal\n", 1e6 / samples,
                    1e6 / samples / 1.5);
    if (human > 0)
        std::printf("humanoid values to pose and root motion: %.3f us, %.2f of the 3 us goal\n", 1e6 / human,
                    1e6 / human / 3.0);
    benchmark::Shutdown();
    return 0;
}
