// The blitter on a 2048×2048 image against plain loops doing the same work: RGBA32 to RGB565, and a
// bilinear shrink to 1024×1024 (RGBA32 through the generic row function, BGRA32 through the
// specialised one; the plain loop is written for the one layout with the same 16.16 arithmetic).
// After the runs it prints each engine/plain ratio of real time next to its goal.
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/PixelSurface.h"

namespace
{
// The ratio is an exact 2:1, so every shrink sample falls halfway between two source texels in
// both directions and both blend weights are 0x8000.
const int kSize = 2048, kHalf = 1024;

// The seed is fixed, so calls with the same arguments return the same bytes and both sides of a
// ratio read identical input.
std::vector<uint8_t> RandomImage(int width, int height, int bytes)
{
    // Widening the first factor makes the whole product size_t arithmetic instead of int.
    std::vector<uint8_t> v(size_t(width) * height * bytes);
    std::mt19937 rng(3);
    for (uint8_t& b : v)
        b = uint8_t(rng());
    return v;
}

// Wraps the vector without owning it: the vector must outlive the surface and keep its storage
// meanwhile. Rows are packed with no padding, so it must hold w * h * BytesPerPixel() bytes.
PixelSurface Surface(TextureFormat f, int w, int h, std::vector<uint8_t>& bytes)
{
    PixelFormatDescriptor d = GetPixelFormatDescriptor(f);
    return PixelSurface{w, h, w * d.BytesPerPixel(), d, bytes.data()};
}

void BM_RGBA32ToRGB565_Engine(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomImage(kSize, kSize, 4), dst(size_t(kSize) * kSize * 2);
    for (auto _ : state)
    {
        // The destination comes first. Both surfaces are rebuilt inside the timed loop, so their
        // descriptor lookups count as engine time.
        BlitPixels(Surface(kTexFormatRGB565, kSize, kSize, dst), Surface(kTexFormatRGBA32, kSize, kSize, src),
                   kBlitNoScale);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

void BM_RGBA32ToRGB565_Plain(benchmark::State& state)
{
    int pixels = kSize * kSize;
    // Makes the count opaque, so the compiler cannot shape the loop below around a known trip
    // count.
    benchmark::DoNotOptimize(pixels);
    std::vector<uint8_t> src = RandomImage(kSize, kSize, 4), dst(size_t(kSize) * kSize * 2);
    for (auto _ : state)
    {
        const uint8_t* s = src.data();
        uint8_t* d = dst.data();
        for (int i = 0; i < pixels; ++i, s += 4, d += 2)
        {
            // Low bits are dropped, not rounded, and alpha is not read. For example 255, 128, 8
            // becomes 31 << 11 | 32 << 5 | 1, which is 0xFC01.
            const uint16_t w = uint16_t((s[0] >> 3) << 11 | (s[1] >> 2) << 5 | (s[2] >> 3));
            std::memcpy(d, &w, 2);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

// Both surfaces share the format, so the blit scales without converting. The buffers are sized at
// four bytes per pixel, so the format must be a 32-bit one.
void BilinearEngine(benchmark::State& state, TextureFormat format)
{
    std::vector<uint8_t> src = RandomImage(kSize, kSize, 4), dst(size_t(kHalf) * kHalf * 4);
    for (auto _ : state)
    {
        BlitPixels(Surface(format, kHalf, kHalf, dst), Surface(format, kSize, kSize, src), kBlitScaleBilinear);
        benchmark::DoNotOptimize(dst.data());
    }
    // Items are destination pixels, as in the plain shrink, so the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * kHalf * kHalf);
}

void BM_BilinearRGBA32_Engine(benchmark::State& state)
{
    BilinearEngine(state, kTexFormatRGBA32);
}

void BM_BilinearBGRA32_Engine(benchmark::State& state)
{
    BilinearEngine(state, kTexFormatBGRA32);
}

// Four 8-bit channels, 16-bit weights, the same sample positions as the blitter's shrink. The sizes
// are hidden from the optimiser, as the blitter's are: known, they make every weight a constant.
void BM_Bilinear32_Plain(benchmark::State& state)
{
    int sourceSize = kSize, destSize = kHalf;
    benchmark::DoNotOptimize(sourceSize);
    benchmark::DoNotOptimize(destSize);
    std::vector<uint8_t> src = RandomImage(sourceSize, sourceSize, 4), dst(size_t(destSize) * destSize * 4);
    // Both are 16.16 fixed point. For 2048 to 1024, step is 0x20000 and start is 0x10000 - 0x8000
    // = 0x8000, so pixel 0 samples at 0.5, pixel 1 at 2.5 and the last at 2046.5. start is
    // unsigned, so the formula needs destSize to be no larger than sourceSize.
    const uint32_t step = (uint32_t(sourceSize) << 16) / destSize, start = step / 2 - 0x8000;
    for (auto _ : state)
    {
        uint32_t y = start;
        for (int j = 0; j < destSize; ++j, y += step)
        {
            // The clamp keeps the second row inside the image. At these sizes the last pair is
            // 2046 and 2047, so it does not take effect.
            const int row = int(y >> 16), next = row + 1 < sourceSize ? row + 1 : row;
            const uint8_t* r0 = src.data() + size_t(row) * sourceSize * 4;
            const uint8_t* r1 = src.data() + size_t(next) * sourceSize * 4;
            const uint32_t fy = y & 0xffff;
            uint8_t* d = dst.data() + size_t(j) * destSize * 4;
            uint32_t x = start;
            for (int i = 0; i < destSize; ++i, x += step, d += 4)
            {
                const int x0 = int(x >> 16), x1 = x0 + 1 < sourceSize ? x0 + 1 : x0;
                const uint32_t fx = x & 0xffff;
                for (int c = 0; c < 4; ++c)
                {
                    // The weights add up to 65536, so the largest sum is 255 * 65536, which fits
                    // in 32 bits. The shift truncates: 10 and 21 with fx 0x8000 give 15.
                    const uint32_t top = (r0[x0 * 4 + c] * (65536 - fx) + r0[x1 * 4 + c] * fx) >> 16;
                    const uint32_t bottom = (r1[x0 * 4 + c] * (65536 - fx) + r1[x1 * 4 + c] * fx) >> 16;
                    // Truncates a second time: top 15 and bottom 20 with fy 0x8000 give 17.
                    d[c] = uint8_t((top * (65536 - fy) + bottom * fy) >> 16);
                }
            }
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * kHalf * kHalf);
}

// UseRealTime appends "/real_time" to the reported name, and main has to look the run up under
// that full name.
BENCHMARK(BM_RGBA32ToRGB565_Engine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBA32ToRGB565_Plain)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearRGBA32_Engine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearBGRA32_Engine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bilinear32_Plain)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps each run's real time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    // Records the times, then forwards to the base class so the usual table is still printed. A
    // later run with the same name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_Seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing if either run is absent, for instance filtered out on the command line, or if
    // the plain time is not positive, which also guards the division. The goal is tested before
    // rounding: 1.004 prints as 1.00 yet misses a goal of 1.00.
    void PrintRatio(const char* what, const std::string& engine, const std::string& plain, double goal) const
    {
        auto e = m_Seconds.find(engine), p = m_Seconds.find(plain);
        if (e == m_Seconds.end() || p == m_Seconds.end() || p->second <= 0)
            return;
        const double ratio = e->second / p->second;
        std::printf("%-44s engine/plain %.2f (goal <= %.2f) %s\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
    }

  private:
    // Keyed by full benchmark name. Values are in the run's own time unit, milliseconds for the
    // benchmarks registered above.
    std::map<std::string, double> m_Seconds;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios have to wait until the runs have filled the reporter's map. A missed goal changes
    // the printed word, not the exit code.
    reporter.PrintRatio("RGBA32 to RGB565, 2048x2048", "BM_RGBA32ToRGB565_Engine/real_time",
                        "BM_RGBA32ToRGB565_Plain/real_time", 1.5);
    reporter.PrintRatio("bilinear RGBA32 2048 to 1024 (generic)", "BM_BilinearRGBA32_Engine/real_time",
                        "BM_Bilinear32_Plain/real_time", 1.5);
    // The same plain run divides both bilinear ratios, since its arithmetic treats the four bytes
    // of a pixel alike.
    reporter.PrintRatio("bilinear BGRA32 2048 to 1024 (specialised)", "BM_BilinearBGRA32_Engine/real_time",
                        "BM_Bilinear32_Plain/real_time", 1.0);
    benchmark::Shutdown();
    return 0;
}
