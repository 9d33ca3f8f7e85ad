// A multi-line text entry field of 2,000 characters refreshed after each typed character (the insertion, the
// whole text laid out by its input generator, the window fitted around the caret and handed to the text
// graphic), against a plain script making the same insertion and the same generator population, in a started
// engine. One item = one typed character. The goal's ratio (the field over the plain script, at most 1.3)
// comes from blocks of both run in turn. Also prints the managed bytes 1,000 idle editing frames allocate:
// the goal is none. Then one-line fields of 200,000 and of 100 characters edited through the touch keyboard as in
// the player's window, a letter typed and taken back with Backspace, each followed by the field's frame and the
// canvas's rebuild, in blocks run in turn: the goal is the long line at most 1.5 times the short one's cost.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Classes/UI/Keyboard.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kTextLength = 2000;
const int kCharactersPerRun = 20;
const double kGoal = 1.3;

const int kLineFramesPerBlock = 40;
const double kLineGoal = 1.5;

MonoClass* g_Loops = nullptr;
MonoMethod* g_LineFrames = nullptr;
double g_LineRatio = 0.0;

// The window's typing: the text goes into the keyboard's editor, as DeliverTypedText puts it there.
void KeyboardTypingType(ScriptingString* typed)
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny())
        keyboard->InsertText(MonoStringToCpp(typed));
}

// The window's Backspace: a key-down on the GUI queue, as the window's key delivery queues it.
void KeyboardTypingBackspace()
{
    InputEvent event;
    event.type = 4;
    event.keyCode = 8;
    GetGUIEventQueue().Push(event);
}

MonoMethod* g_FieldFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
MonoMethod* g_IdleFrames = nullptr;
double g_PairedRatio = 0.0;

void BM_TypedFieldRefresh(benchmark::State& state)
{
    int characters = kCharactersPerRun;
    void* arguments[] = {&characters};
    RunManagedLoop(state, g_FieldFrames, arguments, kCharactersPerRun);
}
BENCHMARK(BM_TypedFieldRefresh)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSamePopulations(benchmark::State& state)
{
    int characters = kCharactersPerRun;
    void* arguments[] = {&characters};
    RunManagedLoop(state, g_PlainFrames, arguments, kCharactersPerRun);
}
BENCHMARK(BM_PlainScriptSamePopulations)->Unit(benchmark::kMicrosecond);

void BM_FieldAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_FieldFrames, g_PlainFrames, kCharactersPerRun);
    state.counters["field_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_FieldAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same edit frames on the long and the short line, in blocks of 40 frames, the order swapped every round; the
// focus moves between the fields outside the timed blocks. One item = one frame of each.
void BM_LongLineOverShortLineInTurn(benchmark::State& state)
{
    double shortSeconds = 0.0, longSeconds = 0.0;
    bool longFirst = false;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool longSide = (side == 0) == longFirst;
            InvokeStatic(g_Loops, longSide ? "FocusLongLine" : "FocusShortLine");
            const double seconds = TimeManagedFrames(g_LineFrames, kLineFramesPerBlock);
            if (seconds < 0.0)
            {
                state.SkipWithError("the line loop threw");
                return;
            }
            // Still the line it began with, still edited: a line that lost its text or its focus is not measured.
            MonoObject* length = InvokeStatic(g_Loops, "FocusedLineLength");
            if (!length || *static_cast<int*>(mono_object_unbox(length)) != (longSide ? 200000 : 100))
            {
                state.SkipWithError("the line's text or focus changed while it was edited");
                return;
            }
            (longSide ? longSeconds : shortSeconds) += seconds;
        }
        longFirst = !longFirst;
    }
    state.SetItemsProcessed(state.iterations() * kLineFramesPerBlock);
    g_LineRatio = shortSeconds > 0.0 ? longSeconds / shortSeconds : 0.0;
    state.counters["long_over_short"] = g_LineRatio;
    state.counters["short_frame_us"] =
        shortSeconds * 1e6 / static_cast<double>(state.iterations() * kLineFramesPerBlock);
}
BENCHMARK(BM_LongLineOverShortLineInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_UI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data, nullptr))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    Scripting::RegisterInternalCall("NorvoBench.KeyboardTyping::Type",
                                    reinterpret_cast<const void*>(&KeyboardTypingType));
    Scripting::RegisterInternalCall("NorvoBench.KeyboardTyping::Backspace",
                                    reinterpret_cast<const void*>(&KeyboardTypingBackspace));
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "TextEntryBenchLoops");
    g_Loops = loops;
    g_FieldFrames = loops ? mono_class_get_method_from_name(loops, "FieldFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    g_IdleFrames = loops ? mono_class_get_method_from_name(loops, "IdleFrames", 1) : nullptr;
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    if (!g_FieldFrames || !g_PlainFrames || !g_IdleFrames || !prepared ||
        *static_cast<int*>(mono_object_unbox(prepared)) != kTextLength)
    {
        std::fprintf(stderr, "the managed loops, their scene or the built-in font were not made from %s\n",
                     data.c_str());
        return 1;
    }

    g_LineFrames = loops ? mono_class_get_method_from_name(loops, "LineFrames", 1) : nullptr;
    MonoObject* lines = loops ? InvokeStatic(loops, "PrepareLines") : nullptr;
    if (!g_LineFrames || !lines || *static_cast<int*>(mono_object_unbox(lines)) != 200000)
    {
        std::fprintf(stderr, "the line fields were not made or their keyboard did not open\n");
        return 1;
    }

    ManagedBytesAllocated(g_IdleFrames, 2);
    std::printf("managed bytes allocated by 1,000 idle editing frames: %zu (goal: 0)\n",
                ManagedBytesAllocated(g_IdleFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf(
            "typed field refreshes / the same populations by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
            g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    if (g_LineRatio > 0.0)
        std::printf("edit frames of a 200,000-character line / of a 100-character line, in turn: %.2f (goal <= %.1f: "
                    "%s)\n",
                    g_LineRatio, kLineGoal, g_LineRatio <= kLineGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
