// Curve evaluation and 4x4 products, each against a hand-written loop doing the same arithmetic.
// Every benchmark iteration does one million operations.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

namespace
{
const int kCount = 1000000;

struct PlainKey
{
    float time, value, inSlope, outSlope;
};

std::vector<PlainKey> MakeKeys()
{
    // The fixed seed gives the curve and the hand-written loop identical keys on every call.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<PlainKey> keys;
    float t = 0.0f;
    for (int i = 0; i < 16; ++i)
    {
        keys.push_back({t, d(rng), d(rng), d(rng)});
        // Steps lie between 0.25 and 0.75, so key times strictly increase, as the binary search in
        // HandHermite requires.
        t += 0.5f + 0.25f * d(rng);
    }
    return keys;
}

AnimationCurve MakeCurve(const std::vector<PlainKey>& keys)
{
    AnimationCurve c;
    for (const PlainKey& k : keys)
    {
        Keyframe f(k.time, k.value);
        f.inSlope = k.inSlope;
        f.outSlope = k.outSlope;
        c.AddKey(f);
    }
    return c;
}

// Slowly advancing times (mostly cache hits) and random times (mostly misses).
std::vector<float> SweepTimes(float last)
{
    std::vector<float> times(kCount);
    // Times start at 0 and stop just short of the last key: i = 500000 gives half of last.
    for (int i = 0; i < kCount; ++i)
        times[i] = last * float(i) / kCount;
    return times;
}

std::vector<float> RandomTimes(float last)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(0.0f, last);
    std::vector<float> times(kCount);
    for (float& t : times)
        t = d(rng);
    return times;
}

// The same Hermite segment as the curve, found by halving and evaluated from scratch.
float HandHermite(const std::vector<PlainKey>& keys, float t)
{
    // Finds the first key later than t, so a time equal to a key begins the segment at that key.
    // With keys at 0, 0.5 and 1.1, t = 0.5 gives rhs = 2 and lhs = 1. The clamps keep both indices
    // inside the array: at or past the last of 16 keys, rhs is 15 and lhs 14. The keys must not be
    // empty.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PlainKey& k) { return v < k.time; });
    int rhs = std::min(int(it - keys.begin()), int(keys.size()) - 1);
    int lhs = std::max(rhs - 1, 0);
    const PlainKey& l = keys[lhs];
    const PlainKey& r = keys[rhs];
    // The lower bound keeps the divisions below finite when both indices name the same key, as
    // they do for a time before the first one.
    float dx = std::max(r.time - l.time, 0.0001f);
    float dy = r.value - l.value;
    float m1 = l.outSlope * dx, m2 = r.inSlope * dx;
    // Cubic and square coefficients of the segment in x, the time since the left key. With values
    // 0 and 1, flat slopes and dx = 0.5, a is -16 and b is 12; at x = 0.5 the polynomial returns
    // 1, the right key's value.
    float a = ((m1 + m2 - dy - dy) / (dx * dx)) / dx;
    float b = (3.0f * dy - 2.0f * m1 - m2) / (dx * dx);
    float x = t - l.time;
    return ((a * x + b) * x + l.outSlope) * x + l.value;
}

void CurveBench(benchmark::State& state, bool random)
{
    // Keys, curve and times are built before the timed loop. The one curve serves all iterations,
    // so whatever its cache holds at the end of a pass carries into the next.
    std::vector<PlainKey> keys = MakeKeys();
    AnimationCurve curve = MakeCurve(keys);
    std::vector<float> times = random ? RandomTimes(keys.back().time) : SweepTimes(keys.back().time);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
            sum += curve.Evaluate(t);
        // Using the sum keeps the compiler from dropping the evaluations.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void HandCurveBench(benchmark::State& state, bool random)
{
    // The same seeds as in CurveBench, so both sides evaluate equal keys at equal times.
    std::vector<PlainKey> keys = MakeKeys();
    std::vector<float> times = random ? RandomTimes(keys.back().time) : SweepTimes(keys.back().time);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
            sum += HandHermite(keys, t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_CurveCached(benchmark::State& state)
{
    CurveBench(state, false);
}
void BM_CurveUncached(benchmark::State& state)
{
    CurveBench(state, true);
}
void BM_HandHermiteSweep(benchmark::State& state)
{
    HandCurveBench(state, false);
}
void BM_HandHermiteRandom(benchmark::State& state)
{
    HandCurveBench(state, true);
}

// Every evaluation misses: the cache is dropped each time.
void BM_CurveInvalidatedEachTime(benchmark::State& state)
{
    std::vector<PlainKey> keys = MakeKeys();
    AnimationCurve curve = MakeCurve(keys);
    // The sweep is the one BM_CurveCached uses, so the difference between the two rows is the cost
    // of losing the cache, plus the invalidating call itself.
    std::vector<float> times = SweepTimes(keys.back().time);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
        {
            curve.InvalidateCache();
            sum += curve.Evaluate(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

std::vector<Matrix4x4f> MakeMatrices()
{
    // A fixed seed again: the three matrix benchmarks start from the same operands.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<Matrix4x4f> m(kCount);
    for (Matrix4x4f& x : m)
        for (float& e : x.m_Data)
            e = d(rng);
    return m;
}

void BM_MultiplyMatrices4x4(benchmark::State& state)
{
    std::vector<Matrix4x4f> a = MakeMatrices(), out(kCount);
    Matrix4x4f b = a[kCount / 2];
    for (auto _ : state)
    {
        for (int i = 0; i < kCount; ++i)
            MultiplyMatrices4x4(&a[i], &b, &out[i]);
        // Exposing the buffer and then clobbering memory forces the products to be written out,
        // though nothing reads them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_HandMultiply4x4(benchmark::State& state)
{
    std::vector<Matrix4x4f> a = MakeMatrices(), out(kCount);
    Matrix4x4f b = a[kCount / 2];
    for (auto _ : state)
    {
        for (int i = 0; i < kCount; ++i)
        {
            const float* A = a[i].m_Data;
            const float* B = b.m_Data;
            float* O = out[i].m_Data;
            // Elements are stored by column, row r of column c at r + 4 * c. For r = 1 and c = 2,
            // O[9] sums A[1], A[5], A[9] and A[13] times B[8] to B[11].
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    O[r + 4 * c] =
                        A[r] * B[4 * c] + A[r + 4] * B[4 * c + 1] + A[r + 8] * B[4 * c + 2] + A[r + 12] * B[4 * c + 3];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_MatrixOperatorMultiply(benchmark::State& state)
{
    const std::vector<Matrix4x4f> inputs = MakeMatrices();
    std::vector<Matrix4x4f> a = inputs;
    // A copy, since the loop overwrites every element of a, including the middle one, while b must
    // stay fixed.
    Matrix4x4f b = inputs[kCount / 2];
    for (auto _ : state)
    {
        // In place, so the values would grow every pass until they overflow: start from the inputs.
        state.PauseTiming();
        // Both vectors have the same size, so the assignment reuses a's storage, and the copy
        // stays outside the measured time.
        a = inputs;
        state.ResumeTiming();
        for (int i = 0; i < kCount; ++i)
            a[i] *= b;
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
} // namespace

// One iteration is a million operations, so a row's milliseconds read directly as nanoseconds per
// operation: 5 ms means 5 ns each.
BENCHMARK(BM_CurveCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandHermiteSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandHermiteRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveInvalidatedEachTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyMatrices4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandMultiply4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixOperatorMultiply)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
