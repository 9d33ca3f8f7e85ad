// One repaint frame of 100 mixed controls (buttons, toggles, text fields, sliders, toolbars) against one of
// 100 labels, drawn from C# in a started engine with the built-in skin. The native side begins and ends
// the GUI pass around each frame as it does around a behaviour's OnGUI. One item = one frame; the ratio is
// mixed time over label time (goal: at most 3).
#include <cstdio>
#include <string>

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
    if (!g_Labels || !g_Mixed || !GetGUIStatePtr() || !RunFrame(g_Labels) || !RunFrame(g_Mixed))
    {
        std::fprintf(stderr, "the GUI frames could not be run from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double labels = reporter.RateStartingWith("BM_FrameOf100Labels");
    const double mixed = reporter.RateStartingWith("BM_FrameOf100MixedControls");
    if (labels > 0 && mixed > 0)
        std::printf("GUI frame: mixed/labels %.2f (goal at most 3)\n", labels / mixed);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
