// A depth-sorted frame of the legacy particle renderer, 16,250 particles (the emitter's most): the sort
// by view depth and the quads written into a vertex buffer. A frame whose order still holds from the
// last frame against one whose order is reversed: the exchange sort alone would take n² swaps on the
// reversed one; with its fall-back the goal is at most 3 times the held order. Both start each frame
// from a copy of their own array, so the copy costs the same on both sides, and neither may allocate
// once warm (counted over the whole run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/ParticleSystems/Legacy/LegacyParticleQuads.h"
#include "bench/Support/AllocationCounting.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kParticles = 16250;

// Depths spread along −z in front of an identity view, every depth once.
ParticleArray MakeParticles(bool reversed)
{
    ParticleArray particles(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        Particle& p = particles[size_t(i)];
        const int rank = reversed ? kParticles - 1 - i : i;
        p.position = Vector3f(float(i % 128) * 0.1f, float(i / 128) * 0.1f, -1000.0f + float(rank) * 0.05f);
        p.size = 0.2f;
        p.energy = p.startEnergy = 1.0f;
        p.color = ColorRGBA32(255, 255, 255, 255);
    }
    return particles;
}

void DepthSortedFrames(benchmark::State& state, bool reversed)
{
    const ParticleArray source = MakeParticles(reversed);
    ParticleArray particles = source;
    std::vector<LegacyQuadVertex> vertices(4 * size_t(kParticles));
    LegacyQuadSettings settings;
    settings.mode = kLegacyDepthSortedBillboard;
    settings.farViewportWidth = 2000.0f;
    settings.farClip = 2000.0f;
    const Matrix4x4f view;
    // Warm: the sort's scratch buffers reach their size.
    SortLegacyParticlesByDepth(particles, view);
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        std::copy(source.begin(), source.end(), particles.begin());
        SortLegacyParticlesByDepth(particles, view);
        WriteLegacyParticleQuads(particles, settings, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    state.counters["allocations"] = double(during.Engine() + during.heap);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

void BM_DepthSortedFrameOrderHolds(benchmark::State& state)
{
    DepthSortedFrames(state, false);
}

void BM_DepthSortedFrameOrderReversed(benchmark::State& state)
{
    DepthSortedFrames(state, true);
}

BENCHMARK(BM_DepthSortedFrameOrderHolds);
BENCHMARK(BM_DepthSortedFrameOrderReversed);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double holds = reporter.Rate("BM_DepthSortedFrameOrderHolds");
    const double reversed = reporter.Rate("BM_DepthSortedFrameOrderReversed");
    if (holds > 0 && reversed > 0)
        std::printf("16,250 depth-sorted particles per frame: reversed/held order time %.2f (goal at most 3)\n",
                    holds / reversed);
    benchmark::Shutdown();
    return 0;
}
