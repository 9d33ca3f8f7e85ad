// One repaint frame of 100 mixed controls (buttons, toggles, text fields, sliders, toolbars) against one of
// 100 labels, drawn from C# in a started engine with the built-in skin. The native side begins and ends
// the GUI pass around each frame as it does around a behaviour's OnGUI. One item = one frame; the ratio is
// mixed time over label time (goal: at most 3).
// Then a whole frame (a Layout event and a Repaint) of 200 labels, buttons and toggles in nested layout
// groups against the same controls placed by rectangles, both inside the managed pass protocol with the
// layout on, as the player runs a behaviour (goal: layout time at most twice rectangle time), each page on
// its own and both in turn. The managed bytes each page allocates per frame are printed first.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/RateReporter.h"

// The collector's count of bytes allocated since the start (Mono's Boehm runtime).
extern "C" size_t GC_get_total_bytes(void);

namespace
{
MonoMethod* g_Labels = nullptr;
MonoMethod* g_Mixed = nullptr;
GUIScriptState g_ScriptState;

bool RunFrame(MonoMethod* frame)
{
    GUIState& gui = GetGUIState();
    gui.clipStack.Begin(gui.GetCurrentEvent());
    gui.BeginOnGUI(g_ScriptState);
    MonoObject* exception = nullptr;
    mono_runtime_invoke(frame, nullptr, nullptr, &exception);
    if (exception)
        gui.clipStack.Clear();
    gui.EndOnGUI();
    if (!exception)
        gui.clipStack.End(gui.GetCurrentEvent());
    return exception == nullptr;
}

MonoMethod* g_UseLayoutEvent = nullptr;
MonoMethod* g_UseRepaintEvent = nullptr;
MonoMethod* g_Rectangles = nullptr;
MonoMethod* g_Layout = nullptr;

// One event of a page: the managed side picks the event, then the pass runs as around OnGUI.
bool RunPageEvent(MonoMethod* useEvent, MonoMethod* page)
{
    MonoObject* exception = nullptr;
    mono_runtime_invoke(useEvent, nullptr, nullptr, &exception);
    return !exception && RunFrame(page);
}

bool RunPageFrame(MonoMethod* page)
{
    return RunPageEvent(g_UseLayoutEvent, page) && RunPageEvent(g_UseRepaintEvent, page);
}

// Managed bytes a page allocates per frame, over enough frames to average out the collector's granule;
// size_t(-1) when a frame threw.
size_t PageBytesPerFrame(MonoMethod* page)
{
    const int frames = 100;
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < frames; ++i)
        if (!RunPageFrame(page))
            return size_t(-1);
    return (GC_get_total_bytes() - before) / frames;
}

void RunPageFrames(benchmark::State& state, MonoMethod* page)
{
    for (auto _ : state)
    {
        if (!RunPageFrame(page))
        {
            state.SkipWithError("the page threw");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void RunFrames(benchmark::State& state, MonoMethod* frame)
{
    for (auto _ : state)
    {
        if (!RunFrame(frame))
        {
            state.SkipWithError("the frame threw");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameOf100Labels(benchmark::State& state)
{
    RunFrames(state, g_Labels);
}
BENCHMARK(BM_FrameOf100Labels)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100MixedControls(benchmark::State& state)
{
    RunFrames(state, g_Mixed);
}
BENCHMARK(BM_FrameOf100MixedControls)->Unit(benchmark::kMicrosecond);

void BM_PageOf200ControlsByRectangles(benchmark::State& state)
{
    RunPageFrames(state, g_Rectangles);
}
BENCHMARK(BM_PageOf200ControlsByRectangles)->Unit(benchmark::kMicrosecond);

void BM_PageOf200ControlsInLayoutGroups(benchmark::State& state)
{
    RunPageFrames(state, g_Layout);
}
BENCHMARK(BM_PageOf200ControlsInLayoutGroups)->Unit(benchmark::kMicrosecond);

// This thread's processor time, as the rates above count it.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of processor time for a block of frames of one page; negative when a frame threw.
double TimePageBlock(MonoMethod* page)
{
    const int frames = 20;
    const double start = ThreadSeconds();
    for (int i = 0; i < frames; ++i)
        if (!RunPageFrame(page))
            return -1.0;
    return ThreadSeconds() - start;
}

double g_PagesInTurnRatio = 0.0;

// Blocks of both pages in turn, the order swapped every iteration, so that both see the same load of the
// shared machine; the figure is the median of the pairs' layout/rectangles ratios. One item = one frame
// of each page.
void BM_PagesInTurn(benchmark::State& state)
{
    std::vector<double> ratios;
    bool layoutFirst = false;
    for (auto _ : state)
    {
        double layout = 0.0, rectangles = 0.0;
        if (layoutFirst)
        {
            layout = TimePageBlock(g_Layout);
            rectangles = TimePageBlock(g_Rectangles);
        }
        else
        {
            rectangles = TimePageBlock(g_Rectangles);
            layout = TimePageBlock(g_Layout);
        }
        if (layout < 0.0 || rectangles < 0.0)
        {
            state.SkipWithError("a page threw");
            return;
        }
        if (rectangles > 0.0)
            ratios.push_back(layout / rectangles);
        layoutFirst = !layoutFirst;
    }
    state.SetItemsProcessed(state.iterations() * 20);
    std::sort(ratios.begin(), ratios.end());
    g_PagesInTurnRatio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["layout/rectangles"] = g_PagesInTurnRatio;
}
BENCHMARK(BM_PagesInTurn)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_GUI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("GUIControlLoops.dll", "NorvoBench", "GUIControlLoops");
    if (loops)
    {
        g_Labels = mono_class_get_method_from_name(loops, "Labels", 0);
        g_Mixed = mono_class_get_method_from_name(loops, "Mixed", 0);
    }
    if (MonoClass* pages = GetMonoManager().FindClass("GUIControlLoops.dll", "NorvoBench", "GUILayoutLoops"))
    {
        g_UseLayoutEvent = mono_class_get_method_from_name(pages, "UseLayoutEvent", 0);
        g_UseRepaintEvent = mono_class_get_method_from_name(pages, "UseRepaintEvent", 0);
        g_Rectangles = mono_class_get_method_from_name(pages, "Rectangles", 0);
        g_Layout = mono_class_get_method_from_name(pages, "Layout", 0);
    }
    if (!g_Labels || !g_Mixed || !GetGUIStatePtr() || !RunFrame(g_Labels) || !RunFrame(g_Mixed) || !g_UseLayoutEvent ||
        !g_UseRepaintEvent || !g_Rectangles || !g_Layout || !RunPageFrame(g_Rectangles) || !RunPageFrame(g_Layout))
    {
        std::fprintf(stderr, "the GUI frames could not be run from %s\n", data.c_str());
        return 1;
    }

    // Both pages once more first, so the JIT's own allocations are behind us.
    PageBytesPerFrame(g_Rectangles);
    PageBytesPerFrame(g_Layout);
    const size_t rectangleBytes = PageBytesPerFrame(g_Rectangles);
    std::printf("GUI page: managed bytes per frame %zu by rectangles, %zu in layout groups\n", rectangleBytes,
                PageBytesPerFrame(g_Layout));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double labels = reporter.RateStartingWith("BM_FrameOf100Labels");
    const double mixed = reporter.RateStartingWith("BM_FrameOf100MixedControls");
    if (labels > 0 && mixed > 0)
        std::printf("GUI frame: mixed/labels %.2f (goal at most 3)\n", labels / mixed);
    const double rectangles = reporter.RateStartingWith("BM_PageOf200ControlsByRectangles");
    const double layout = reporter.RateStartingWith("BM_PageOf200ControlsInLayoutGroups");
    if (rectangles > 0 && layout > 0)
        std::printf("GUI page: layout/rectangles %.2f (goal at most 2)\n", rectangles / layout);
    if (g_PagesInTurnRatio > 0.0)
        std::printf("GUI page, in turn: layout/rectangles %.2f, median of pairs (goal at most 2)\n",
                    g_PagesInTurnRatio);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
