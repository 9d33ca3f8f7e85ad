// A 1025 x 1025 heightmap of rolling hills. Two goals, each timed against its plain counterpart in
// turn in one run: GetInterpolatedHeight at 1025 x 1025 points at most 1.1 times the same formula over
// a plain sample array; a delayed SetHeights of every sample at most 1.5 times writing the samples and
// every patch's lowest and highest sample plainly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
const int kSide = 1025;
const int kLevels = 6;
const float kHeightScale = 600.0f;

struct Bench
{
    TerrainData* data = nullptr;
    std::vector<float> values;    // normalized, values[z * side + x]
    std::vector<int16_t> samples; // the plain copy, samples[x * side + z]
    std::vector<float> minMax;    // the plain patch table
};
Bench g_Bench;

void RegisterClasses()
{
    RegisterTerrainClasses(0);
}

void Build()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    StartPhysicsBenchEngine(hooks);
    g_Bench.data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    g_Bench.data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = g_Bench.data->GetHeightmap();
    heightmap.SetResolution(kSide);
    heightmap.SetSize(Vector3f(2048, kHeightScale, 2048));
    g_Bench.values.resize(size_t(kSide) * kSide);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            g_Bench.values[size_t(z) * kSide + x] = 0.5f + 0.4f * std::sin(x * 0.013f) * std::cos(z * 0.021f);
    heightmap.SetHeights(0, 0, kSide, kSide, g_Bench.values.data(), false);
    g_Bench.samples.resize(size_t(kSide) * kSide);
    std::vector<float> normalized(g_Bench.samples.size());
    heightmap.GetHeights(0, 0, kSide, kSide, normalized.data());
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            g_Bench.samples[size_t(x) * kSide + z] =
                static_cast<int16_t>(std::lround(normalized[size_t(z) * kSide + x] * Heightmap::kMaxSample));
    g_Bench.minMax.resize(size_t(heightmap.GetPatchCount()) * 2);
}

float EngineHeights()
{
    const Heightmap& heightmap = g_Bench.data->GetHeightmap();
    const float step = 1.0f / (kSide - 1);
    float sum = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            sum += heightmap.GetInterpolatedHeight((i + 0.37f) * step, (j + 0.61f) * step);
    return sum;
}

// The side is read at run time, as the heightmap's is: a compile-time side would let the plain loop
// multiply by a constant, which no heightmap of data can.
volatile int g_PlainSide = kSide;

inline float PlainSample(const int16_t* samples, int side, int x, int z)
{
    x = std::min(std::max(x, 0), side - 1);
    z = std::min(std::max(z, 0), side - 1);
    return samples[size_t(x) * side + z];
}

float PlainHeights()
{
    const int side = g_PlainSide;
    const int16_t* samples = g_Bench.samples.data();
    const float step = 1.0f / (kSide - 1);
    const float scale = kHeightScale / Heightmap::kMaxSample;
    float sum = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
        {
            const float fx = (i + 0.37f) * step * (side - 1), fz = (j + 0.61f) * step * (side - 1);
            const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
            const float tx = fx - ix, tz = fz - iz;
            const float h00 = PlainSample(samples, side, ix, iz), h11 = PlainSample(samples, side, ix + 1, iz + 1);
            float h;
            if (tx <= tz)
            {
                const float h01 = PlainSample(samples, side, ix, iz + 1);
                h = h00 + tx * (h11 - h01) + tz * (h01 - h00);
            }
            else
            {
                const float h10 = PlainSample(samples, side, ix + 1, iz);
                h = h00 + tx * (h10 - h00) + tz * (h11 - h10);
            }
            sum += h * scale;
        }
    return sum;
}

void EngineSetHeights()
{
    g_Bench.data->GetHeightmap().SetHeights(0, 0, kSide, kSide, g_Bench.values.data(), true);
}

void PlainSetHeights()
{
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
        {
            const float scaled = g_Bench.values[size_t(z) * kSide + x] * Heightmap::kMaxSample + 0.5f;
            g_Bench.samples[size_t(x) * kSide + z] =
                static_cast<int16_t>(scaled >= 0 ? std::min(std::floor(scaled), float(Heightmap::kMaxSample)) : 0);
        }
    size_t patch = 0;
    for (int level = 0; level <= kLevels; ++level)
    {
        const int stride = 1 << level, perSide = 1 << (kLevels - level);
        for (int pz = 0; pz < perSide; ++pz)
            for (int px = 0; px < perSide; ++px, ++patch)
            {
                int low = 32767, high = 0;
                for (int i = 0; i <= 16; ++i)
                    for (int j = 0; j <= 16; ++j)
                    {
                        const int x = std::min((px * 16 + i) * stride, kSide - 1);
                        const int z = std::min((pz * 16 + j) * stride, kSide - 1);
                        const int s = g_Bench.samples[size_t(x) * kSide + z];
                        low = std::min(low, s);
                        high = std::max(high, s);
                    }
                g_Bench.minMax[patch * 2] = float(low) / Heightmap::kMaxSample;
                g_Bench.minMax[patch * 2 + 1] = float(high) / Heightmap::kMaxSample;
            }
    }
    benchmark::DoNotOptimize(g_Bench.minMax.data());
}

void BM_EngineInterpolatedHeight(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineHeights());
}
BENCHMARK(BM_EngineInterpolatedHeight)->Unit(benchmark::kMillisecond);

void BM_PlainInterpolatedHeight(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainHeights());
}
BENCHMARK(BM_PlainInterpolatedHeight)->Unit(benchmark::kMillisecond);

void BM_EngineDelayedSetHeights(benchmark::State& state)
{
    for (auto _ : state)
        EngineSetHeights();
}
BENCHMARK(BM_EngineDelayedSetHeights)->Unit(benchmark::kMillisecond);

void BM_PlainSetHeights(benchmark::State& state)
{
    for (auto _ : state)
        PlainSetHeights();
}
BENCHMARK(BM_PlainSetHeights)->Unit(benchmark::kMillisecond);

// The calling thread's CPU time in seconds: a block the shared machine takes off its core for a while is
// not charged the wait.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// Blocks of each in turn, so that both see the same machine, alternating which goes first (the first of
// a pair finds the caches as the other side left them); the summed times of each side, in seconds, in
// the thread's own CPU time.
template <class Engine, class Plain>
void SumInTurn(int rounds, Engine engine, Plain plain, double& engineTime, double& plainTime, bool& engineFirst)
{
    for (int r = 0; r < rounds; ++r)
    {
        for (int side = 0; side < 2; ++side)
        {
            const double start = ThreadSeconds();
            if (engineFirst == (side == 0))
            {
                engine();
                engineTime += ThreadSeconds() - start;
            }
            else
            {
                plain();
                plainTime += ThreadSeconds() - start;
            }
        }
        engineFirst = !engineFirst;
    }
}

// The ratio of the summed times.
template <class Engine, class Plain> double TimeInTurn(int rounds, Engine engine, Plain plain)
{
    double engineTime = 0, plainTime = 0;
    bool engineFirst = true;
    SumInTurn(rounds, engine, plain, engineTime, plainTime, engineFirst);
    return engineTime / plainTime;
}

// The interpolated reads in turn with the plain formula, each iteration one block of each; the summed
// times as the counters engine_ns and plain_ns, which bench/compare reads.
void BM_InterpolatedHeightAndPlainInTurn(benchmark::State& state)
{
    double engineTime = 0, plainTime = 0;
    bool engineFirst = true;
    for (auto _ : state)
        SumInTurn(
            1, [] { benchmark::DoNotOptimize(EngineHeights()); }, [] { benchmark::DoNotOptimize(PlainHeights()); },
            engineTime, plainTime, engineFirst);
    state.counters["engine_ns"] = engineTime * 1e9;
    state.counters["plain_ns"] = plainTime * 1e9;
}
BENCHMARK(BM_InterpolatedHeightAndPlainInTurn)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Build();
    std::printf("heights summed over 1025 x 1025 points: engine %.1f, plain %.1f\n", EngineHeights(), PlainHeights());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double reads = TimeInTurn(
        20, [] { benchmark::DoNotOptimize(EngineHeights()); }, [] { benchmark::DoNotOptimize(PlainHeights()); });
    std::printf("GetInterpolatedHeight over 1025 x 1025: engine/plain time, in turn %.2f (goal at most 1.1: %s)\n",
                reads, reads <= 1.1 ? "met" : "missed");
    const double edits = TimeInTurn(10, EngineSetHeights, PlainSetHeights);
    std::printf("delayed SetHeights of 1025 x 1025: engine/plain time, in turn %.2f (goal at most 1.5: %s)\n", edits,
                edits <= 1.5 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
