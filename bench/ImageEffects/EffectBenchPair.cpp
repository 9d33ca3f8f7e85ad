/*
 * Runs one image effect's benchmarks from start to exit code. RunEffectBenchPair starts the
 * engine, finds the managed loops, compares the pictures where a plain GLES program supplies one,
 * and only then registers and runs the benchmarks. Methods and ratios pass between it and the
 * benchmark bodies through file globals: the methods must be set before the run, and the ratios
 * are read after it. With a GLES program the sides are timed by process CPU in blocks that end in
 * a wait for the rasterizer; without one, RunManagedLoopsInTurn does the timing.
 */
#include "EffectBenchPair.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
// Frames in one block. It is also the item count reported for a block, so loops and rates have to
// use the same number.
const int kFramesPerRun = 10;
// The headless player's screen, which the effects' images have where they run against plain GLES.
const int kGlesWidth = 960;
const int kGlesHeight = 640;

// Looked up once in RunEffectBenchPair; the registered lambdas read them when they run, not when
// they are registered.
MonoMethod* g_EffectFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
// The library may call a benchmark several times while it settles the iteration count, and a later
// call overwrites the ratio of an earlier one. A ratio left at 0, because its benchmark was
// filtered out or failed, prints no line.
double g_PairedRatio = 0.0;
double g_GlesRatio = 0.0;

// The share of the effect's pixels that the plain program's picture matches within a few steps per channel,
// and the largest difference in any channel; a share of -1 when the pictures could not be had.
struct PictureMatch
{
    double share = -1.0;
    int largest = 0;
};

// Asks the managed side for its picture and the GLES program for its own, then compares them byte
// by byte. An early return keeps the share at -1, which the caller reports as pictures that could
// not be compared.
PictureMatch ComparePictures(MonoClass* loops, const EffectBenchPair& pair)
{
    PictureMatch match;
    MonoMethod* picture = mono_class_get_method_from_name(loops, "Picture", 0);
    MonoObject* exception = nullptr;
    MonoObject* answer = picture ? mono_runtime_invoke(picture, nullptr, nullptr, &exception) : nullptr;
    const std::vector<uint8_t> drawn = pair.glesPicture();
    const size_t pixels = size_t(kGlesWidth) * size_t(kGlesHeight);
    // Both pictures must have exactly 960 x 640 = 614,400 pixels, which is 2,457,600 bytes from
    // GLES and as many four-byte Color32 elements from C#. The loop below indexes both without
    // further checks.
    if (!answer || exception || drawn.size() != pixels * 4 ||
        mono_array_length(reinterpret_cast<MonoArray*>(answer)) != pixels)
        return match;
    // The address of element 0, with an element size of 4 bytes, lets the managed array be read as
    // the same RGBA byte sequence as the GLES picture.
    const uint8_t* shown =
        reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(reinterpret_cast<MonoArray*>(answer), 4, 0));
    size_t matching = 0;
    for (size_t i = 0; i < pixels; ++i)
    {
        bool near = true;
        for (int c = 0; c < 4; ++c)
        {
            const int difference = std::abs(int(shown[i * 4 + c]) - int(drawn[i * 4 + c]));
            // The largest difference also counts pixels that fail. Differences of 3, 0, 9 and 0
            // make the pixel a mismatch, since 9 is above 8, and raise the largest to at least 9.
            match.largest = std::max(match.largest, difference);
            near = near && difference <= 8;
        }
        matching += near ? 1 : 0;
    }
    match.share = double(matching) / double(pixels);
    return match;
}

// CPU time summed over all threads of the process. Time spent asleep or taken by other processes
// does not count, while work handed to rasterizer threads does.
double ProcessSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A managed loop's block of frames inside one device frame, waited for on the rasterizer; false when the
// loop threw. In the player an effect draws inside the camera's frame; a blit outside any frame opens one
// of its own, whose clear of the whole back buffer no effect pays there.
bool WaitedManagedFrames(MonoMethod* loop)
{
    GfxDevice& device = GetGfxDevice();
    device.BeginFrame();
    // Only the sign is used: a negative time means that the loop threw. The caller measures the
    // block itself with ProcessSeconds.
    const bool ran = TimeManagedFrames(loop, kFramesPerRun) >= 0.0;
    // Reached after a throw as well, so the device's frame is closed on both outcomes.
    device.EndFrame();
    // GL may only have queued the drawing so far. Without the wait, its cost would be charged to
    // whichever side runs next.
    glFinish();
    return ran;
}

// Blocks of two sides' frames, each waited for, in turn, the order swapped every iteration; the measured
// side's process CPU (the rasterizer's threads included) over the baseline's; 0 when a side failed.
double RunWaitedBlocksInTurn(benchmark::State& state, const std::function<bool()>& measured,
                             const std::function<bool()>& baseline)
{
    double seconds[2] = {0.0, 0.0};
    bool measuredFirst = true;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            // Side 0 is the measured one. With measuredFirst true, turns 0 and 1 give sides 0 and
            // 1; with it false, they give 1 and 0, so both sides run once per iteration.
            const int side = (turn == 0) == measuredFirst ? 0 : 1;
            const double start = ProcessSeconds();
            // A failed block ends the whole benchmark. The 0 returned becomes the ratio, so no
            // result line is printed from half-measured sums.
            if (!(side == 0 ? measured : baseline)())
            {
                state.SkipWithError("a managed loop threw");
                return 0.0;
            }
            seconds[side] += ProcessSeconds() - start;
        }
        // Swapping the order keeps a lasting advantage of going first or second, such as warm
        // caches or a drifting clock speed, from favouring one side.
        measuredFirst = !measuredFirst;
    }
    // An iteration draws a block of each side but counts one block, so an item here stands for one
    // frame of both.
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    // The sums are divided, not averaged per iteration: 1.2 s measured over 1.0 s of baseline
    // gives 1.2. An empty baseline answers 0 instead of dividing by zero.
    return seconds[1] > 0.0 ? seconds[0] / seconds[1] : 0.0;
}

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun);
}

// Registration only stores the lambdas; they run later, from RunSpecifiedBenchmarks. What they
// need is therefore a file global or captured by value.
void RegisterPair(const EffectBenchPair& pair)
{
    const std::string name = pair.name;
    const std::string ratio = pair.ratioName;
    benchmark::RegisterBenchmark(("BM_" + name + "Frames").c_str(),
                                 [](benchmark::State& state) { RunFrames(state, g_EffectFrames); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_PlainLoopOf" + name).c_str(),
                                 [](benchmark::State& state) { RunFrames(state, g_PlainFrames); })
        ->Unit(benchmark::kMicrosecond);
    // On the rasterizer, each block is waited for: its drawing would otherwise fall in the next block.
    const bool rasterized = pair.glesFrames != nullptr;
    // The ratio's name is captured as a string of its own, because this lambda runs after
    // RegisterPair and its locals are gone.
    benchmark::RegisterBenchmark(("BM_" + name + "AndPlainLoopInTurn").c_str(),
                                 [ratio, rasterized](benchmark::State& state)
                                 {
                                     if (rasterized)
                                         g_PairedRatio = RunWaitedBlocksInTurn(
                                             state, [] { return WaitedManagedFrames(g_EffectFrames); },
                                             [] { return WaitedManagedFrames(g_PlainFrames); });
                                     else
                                     {
                                         // This path does not set the item count in the lambda's
                                         // other branch's helper, so it is set here, to the same
                                         // ten items per iteration.
                                         g_PairedRatio =
                                             RunManagedLoopsInTurn(state, g_EffectFrames, g_PlainFrames, kFramesPerRun);
                                         state.SetItemsProcessed(state.iterations() * kFramesPerRun);
                                     }
                                     state.counters[ratio] = g_PairedRatio;
                                 })
        ->Unit(benchmark::kMicrosecond);
    if (!rasterized)
        return;
    // The function pointer is copied out so that the lambda holds no reference to pair. A pair
    // with glesFrames must also give glesRatioName, since a string is built from it below.
    auto frames = pair.glesFrames;
    benchmark::RegisterBenchmark(("BM_" + name + "AndPlainGlesInTurn").c_str(),
                                 [frames, ratio = std::string(pair.glesRatioName)](benchmark::State& state)
                                 {
                                     g_GlesRatio = RunWaitedBlocksInTurn(
                                         state, [] { return WaitedManagedFrames(g_EffectFrames); },
                                         [frames]
                                         {
                                             // The program's Frames ends with its own wait, so
                                             // none is added here. It reports no failure, hence
                                             // the constant true.
                                             frames(kFramesPerRun);
                                             return true;
                                         });
                                     state.counters[ratio] = g_GlesRatio;
                                 })
        ->Unit(benchmark::kMicrosecond);
}
} // namespace

int RunEffectBenchPair(int argc, char** argv, const EffectBenchPair& pair)
{
    const std::string data = NORVO_IMAGE_EFFECTS_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    // Against a plain GLES program, both sides draw on the rasterizer.
    if (pair.glesFrames)
        setenv("GALLIUM_NOOP", "0", 1);
    // The graphics driver is loaded while the device is made, so the environment variable above
    // has to be set before this call.
    if (!StartBenchEngineOnDevice(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ImageEffectsBenchLoops.dll", "NorvoBench", pair.loopsClass);
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_EffectFrames = loops ? mono_class_get_method_from_name(loops, "EffectFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    void* arguments[] = {mono_string_new(mono_domain_get(), NORVO_IMAGE_EFFECT_SHADER_DIR)};
    MonoObject* exception = nullptr;
    MonoObject* prepared = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    // Prepare's answer is unboxed only after the null and exception tests. It must equal the
    // pair's own number, for example 150 for the film grain and 2 for the focus blur.
    if (!g_EffectFrames || !g_PlainFrames || !prepared || exception ||
        *static_cast<int*>(mono_object_unbox(prepared)) != pair.prepared)
    {
        std::fprintf(stderr, "the managed loops of %s or their effect were not made from %s\n", pair.loopsClass,
                     data.c_str());
        return 1;
    }

    // This has to follow the engine's start, because the plain program makes its context on the
    // display that is current by then.
    if (pair.prepareGles && !pair.prepareGles(kGlesWidth, kGlesHeight))
    {
        std::fprintf(stderr, "the plain GLES program of %s could not be made\n", pair.name);
        return 1;
    }
    // Taken before the benchmarks run, so drawing and reading back the pictures adds nothing to
    // the timed blocks.
    const PictureMatch match = pair.glesPicture ? ComparePictures(loops, pair) : PictureMatch();
    RegisterPair(pair);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("%s, in turn: %.2f (goal <= %.1f: %s)\n", pair.label, g_PairedRatio, pair.goal,
                    g_PairedRatio <= pair.goal ? "met" : "missed");
    // A GLES goal of 0 means the common goal holds. The film grain is judged by 1.1 here and 1.2
    // above; the focus blur, which sets none, by 1.1 in both.
    const double glesGoal = pair.glesGoal > 0.0 ? pair.glesGoal : pair.goal;
    if (g_GlesRatio > 0.0)
        std::printf("%s frame on llvmpipe / plain GLES program of the same passes, in turn: %.2f (goal <= %.1f: %s)\n",
                    pair.name, g_GlesRatio, glesGoal, g_GlesRatio <= glesGoal ? "met" : "missed");
    if (pair.glesPicture && match.share < 0.0)
        std::printf("%s: the pictures of the effect and of the plain GLES program could not be compared\n", pair.name);
    else if (pair.glesPicture)
        std::printf("%s: the plain GLES program's picture matches the effect's on %.1f%% of the pixels within 8 steps"
                    " (largest difference %d)\n",
                    pair.name, match.share * 100.0, match.largest);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    // A missed goal or a poor picture match only shows in the printed lines; the exit code is
    // still 0.
    return 0;
}
