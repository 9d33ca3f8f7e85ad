// One state update of 1,000 transforms (position and rotation, seven floats each) packed with delta
// compression (maximum delta 0.001) against the same 7,000 floats written to a plain bit stream.
// Between updates every third transform moves. Goal: the packer at most 1.5 times the plain writes,
// timed in turn in one run; the bits per update with delta compression on and off are printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kTransforms = 1000;
// Both steps that Move makes, 0.05 and 0.01, are well above this, so a moved component counts as
// changed.
const float kMaxDelta = 0.001f;

struct Pose
{
    Vector3f position;
    Quaternionf rotation;
};

struct Bench
{
    std::vector<Pose> poses;
    // The state the last delta update left, which the next one is compared with; empty before the
    // first update.
    std::vector<uint8_t> previous;
    // Receives the state of the update being packed and then trades places with previous, so the
    // two buffers are reused from update to update.
    std::vector<uint8_t> next;
    BitStream stream;
    int frame = 0;
};
// Shared by all the functions below. main fills the poses and packs the first updates before any
// benchmark runs, so the timed updates never start from an empty state.
Bench g_Bench;

void Move()
{
    Bench& b = g_Bench;
    ++b.frame;
    // The start index cycles through 1, 2 and 0, so three calls move every transform once. Frames
    // 1 and 2 move 333 transforms each, frame 3 moves 334.
    for (int i = b.frame % 3; i < kTransforms; i += 3)
    {
        b.poses[i].position.x += 0.05f;
        b.poses[i].rotation.y += 0.01f;
    }
}

// One update with delta compression; the bits it took.
uint32_t PackDelta()
{
    Bench& b = g_Bench;
    b.stream.Reset();
    // clear keeps the capacity, and the state is expected to be as large as the last one, so a
    // warm update need not grow this buffer.
    b.next.clear();
    b.next.reserve(b.previous.size());
    BitstreamPacker packer(&b.stream, &b.next, b.previous.data(), b.previous.size(), false);
    for (Pose& pose : b.poses)
    {
        packer.PackVector3(pose.position, kMaxDelta);
        packer.PackQuaternion(pose.rotation, kMaxDelta);
    }
    // Makes this update the base of the next. Without the swap each update would be compared with
    // an ever older state, and more transforms would differ from it.
    b.previous.swap(b.next);
    return b.stream.GetNumberOfBitsUsed();
}

// The packer without delta state. It leaves previous and next alone, so calling it doesn't disturb
// the sequence of delta updates; only its bit count is used, for the printed line.
uint32_t PackPlain()
{
    Bench& b = g_Bench;
    b.stream.Reset();
    BitstreamPacker packer(&b.stream, false);
    for (Pose& pose : b.poses)
    {
        packer.PackVector3(pose.position, kMaxDelta);
        packer.PackQuaternion(pose.rotation, kMaxDelta);
    }
    return b.stream.GetNumberOfBitsUsed();
}

void WriteFloat(BitStream& stream, float value)
{
    uint32_t bits;
    // Copies the bit pattern unchanged; a cast to an integer would convert the value and drop its
    // fraction.
    std::memcpy(&bits, &value, 4);
    stream.WriteUInt32(bits);
}

// The same floats straight into the stream.
uint32_t WriteFloats()
{
    Bench& b = g_Bench;
    b.stream.Reset();
    for (const Pose& pose : b.poses)
    {
        WriteFloat(b.stream, pose.position.x);
        WriteFloat(b.stream, pose.position.y);
        WriteFloat(b.stream, pose.position.z);
        WriteFloat(b.stream, pose.rotation.x);
        WriteFloat(b.stream, pose.rotation.y);
        WriteFloat(b.stream, pose.rotation.z);
        WriteFloat(b.stream, pose.rotation.w);
    }
    return b.stream.GetNumberOfBitsUsed();
}

void BM_PackTransformsWithDelta(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Inside the timed loop here and in the plain benchmark, so both carry the same cost of
        // moving the poses.
        Move();
        benchmark::DoNotOptimize(PackDelta());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_PackTransformsWithDelta)->Unit(benchmark::kMicrosecond);

void BM_WriteTransformFloats(benchmark::State& state)
{
    for (auto _ : state)
    {
        Move();
        benchmark::DoNotOptimize(WriteFloats());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_WriteTransformFloats)->Unit(benchmark::kMicrosecond);

// Alternates blocks of the two so that a slow drift, such as a change of clock speed, falls on
// both about equally. The answer is the ratio of the summed times: 60 ms packed against 50 ms
// plain gives 1.2. rounds and perBlock must be positive, or there is nothing to divide.
double TimeInTurn(int rounds, int perBlock)
{
    using Clock = std::chrono::steady_clock;
    double packed = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
        {
            Move();
            benchmark::DoNotOptimize(PackDelta());
        }
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < perBlock; ++i)
        {
            Move();
            benchmark::DoNotOptimize(WriteFloats());
        }
        Clock::time_point t2 = Clock::now();
        packed += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    return packed / plain;
}
} // namespace

int main(int argc, char** argv)
{
    g_Bench.poses.resize(kTransforms);
    for (int i = 0; i < kTransforms; ++i)
        g_Bench.poses[i] = {Vector3f(i * 0.5f, 1.0f, -i * 0.25f), Quaternionf(0, 0, 0, 1)};
    PackDelta(); // the first update sends everything against an empty state
    // Moves 333 of the transforms, so the bits counted next are those of a typical update and not
    // of the first full one.
    Move();
    const uint32_t deltaBits = PackDelta();
    const uint32_t plainBits = PackPlain();
    std::printf("1,000 transforms, a third moving: %u bits per update with delta compression, %u without\n", deltaBits,
                plainBits);

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // 20 rounds of 20 updates time 400 updates of each kind.
    const double ratio = TimeInTurn(20, 20);
    // The verdict uses the unrounded ratio, so 1.504 prints as 1.50 and still counts as missed.
    // The exit code is 0 either way.
    std::printf("1,000 transforms: delta packing / plain float writes, in turn %.2f (goal at most 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
