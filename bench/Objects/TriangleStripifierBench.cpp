// Joins a triangle list into one strip: a grid of quads with every fifth quad left out, so the
// stripifier grows many strips and bridges them. The same grid shape at two sizes; the ratio of the
// time per triangle of the large one to the small one is printed at the end (goal 1: the work grows
// linearly with the triangles, however many strips there are).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "bench/Support/RateReporter.h"

namespace
{
std::vector<uint32_t> HoledGrid(uint32_t columns, uint32_t rows)
{
    std::vector<uint32_t> list;
    uint32_t skip = 12345;
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x)
        {
            skip = skip * 1103515245u + 12345u;
            if ((skip >> 16) % 5 == 0)
                continue;
            const uint32_t a = y * (columns + 1) + x, b = a + 1, c = a + columns + 1, d = c + 1;
            list.insert(list.end(), {a, b, c, c, b, d});
        }
    return list;
}

void BM_StripifyHoledGrid(benchmark::State& state)
{
    const uint32_t side = static_cast<uint32_t>(state.range(0));
    const std::vector<uint32_t> list = HoledGrid(side, side);
    IndexArray strip;
    for (auto _ : state)
    {
        bool ok = ConvertTrianglesToStrip(list.data(), static_cast<int>(list.size()), strip);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(list.size() / 3));
}
BENCHMARK(BM_StripifyHoledGrid)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.Rate("BM_StripifyHoledGrid/64");
    const double large = reporter.Rate("BM_StripifyHoledGrid/256");
    if (small > 0 && large > 0)
        std::printf("stripify %.1f M triangles/s at 6.5k triangles, %.1f M/s at 105k: time per triangle large/small "
                    "%.3f (goal 1)\n",
                    small / 1e6, large / 1e6, small / large);
    benchmark::Shutdown();
    return 0;
}
