// Player frames of an exploration screen (two rooms, the camera rig's pan, a party of three with their
// health widgets shown) while the pointer drags the camera back and forth, against the same frames with
// the pointer let go, in a started engine on the headless OpenGL ES device. One item = one frame.
// The drag swings 40 pixels either side of its start, so the pan runs every frame and never leaves the
// room. Before a still block the finger rests for longer than the pan's flick window and only then lets
// go, so the release springs the camera back instead of flicking it into the next room (a room change
// would walk the party in during the still frames); the run reports how many room changes it saw.
// The machine is shared, so the goal's ratio comes from one benchmark that runs a block of drag frames
// and a block of still frames in turn (the order swapped every iteration), times each block and takes
// the median of the pairs' ratios. Prints that ratio (the goal: a drag frame takes at most 1.1 times a
// still one) and the managed bytes that a block of drag frames allocates beyond a block of still ones
// (the goal: none).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/RateReporter.h"

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kFramesPerRun = 60;
const int kMembers = 3;
const double kGoal = 1.1;
const float kStartX = 480.0f;
const float kStartY = 320.0f;
const float kStep = 4.0f;   // pixels a frame
const float kSwing = 40.0f; // pixels either side of the start

MonoMethod* g_IsPanning = nullptr;
MonoMethod* g_RoomChanges = nullptr;
double g_PairedRatio = 0.0;
float g_PointerX = kStartX;
float g_Direction = -1.0f;

// The pointer pressed, or moved on by one step of the swing.
void MovePointer(bool dragging)
{
    InputManager& input = GetInputManager();
    if (dragging)
    {
        g_PointerX += g_Direction * kStep;
        if (g_PointerX < kStartX - kSwing || g_PointerX > kStartX + kSwing)
            g_Direction = -g_Direction;
    }
    input.SetMousePosition(Vector2f(g_PointerX, kStartY));
    input.SetKeyState(kMouseButtonKeyCodeBase, dragging);
}

bool RunBlock(bool dragging)
{
    for (int i = 0; i < kFramesPerRun; ++i)
    {
        MovePointer(dragging);
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    }
    return true;
}

const int kSettleFrames = 20;
const int kRestFrames = 24;    // 0.4 s at 60 frames a second: longer than the pan's 0.2 s flick window
const int kReleaseFrames = 30; // the spring back takes 0.25 s

bool RunHeldStill(int frames)
{
    InputManager& input = GetInputManager();
    for (int i = 0; i < frames; ++i)
    {
        input.SetMousePosition(Vector2f(g_PointerX, kStartY));
        input.SetKeyState(kMouseButtonKeyCodeBase, true);
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    }
    return true;
}

// Frames in the block's state first, untimed: the press and the first moves, or the finger resting
// until no move is left in the flick window, the release and the whole spring back.
bool Settle(bool dragging)
{
    if (!dragging && GetInputManager().GetKey(kMouseButtonKeyCodeBase) && !RunHeldStill(kRestFrames))
        return false;
    for (int i = 0; i < (dragging ? kSettleFrames : kReleaseFrames); ++i)
    {
        MovePointer(dragging);
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    }
    return true;
}

void RunFrames(benchmark::State& state, bool dragging)
{
    if (!Settle(dragging))
    {
        state.SkipWithError("the player did not run a frame");
        return;
    }
    for (auto _ : state)
        if (!RunBlock(dragging))
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_FramesWhileDragging(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_FramesStill(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesStill)->Unit(benchmark::kMicrosecond);

double TimeBlock(bool dragging)
{
    if (!Settle(dragging))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock(dragging);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_DragAndStillInTurn(benchmark::State& state)
{
    std::vector<double> ratios;
    bool dragFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(dragFirst);
        const double second = TimeBlock(!dragFirst);
        if (first <= 0.0 || second <= 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        ratios.push_back(dragFirst ? first / second : second / first);
        dragFirst = !dragFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    // The median pair: a burst of load from the shared machine lands in one pair, not in the figure.
    std::sort(ratios.begin(), ratios.end());
    g_PairedRatio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["drag_over_still"] = g_PairedRatio;
}
BENCHMARK(BM_DragAndStillInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Managed bytes allocated by one settled block of frames; size_t(-1) when a frame did not run.
size_t BytesAllocated(bool dragging)
{
    if (!Settle(dragging))
        return size_t(-1);
    const size_t before = GC_get_total_bytes();
    if (!RunBlock(dragging))
        return size_t(-1);
    return GC_get_total_bytes() - before;
}

int RoomChanges()
{
    MonoObject* exception = nullptr;
    MonoObject* changes = mono_runtime_invoke(g_RoomChanges, nullptr, nullptr, &exception);
    return changes && !exception ? *static_cast<int*>(mono_object_unbox(changes)) : -1;
}

bool IsPanning()
{
    MonoObject* exception = nullptr;
    MonoObject* panning = mono_runtime_invoke(g_IsPanning, nullptr, nullptr, &exception);
    return panning && !exception && *static_cast<MonoBoolean*>(mono_object_unbox(panning)) != 0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_EXPLORATION_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ExplorationBenchLoops.dll", "NorvoBench", "ExplorationBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_IsPanning = loops ? mono_class_get_method_from_name(loops, "IsPanning", 0) : nullptr;
    g_RoomChanges = loops ? mono_class_get_method_from_name(loops, "RoomChanges", 0) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* members = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_IsPanning || !g_RoomChanges || !members || exception ||
        *static_cast<int*>(mono_object_unbox(members)) != kMembers)
    {
        std::fprintf(stderr, "the managed loops or their party were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    BytesAllocated(true);
    BytesAllocated(false);
    const size_t dragBytes = BytesAllocated(true);
    const bool panned = IsPanning();
    const size_t stillBytes = BytesAllocated(false);
    std::printf("managed bytes allocated by %d whole frames: %zu while dragging (panning: %s), %zu still; the "
                "drag's own: %lld (goal 0)\n",
                kFramesPerRun, dragBytes, panned ? "yes" : "no", stillBytes,
                static_cast<long long>(dragBytes) - static_cast<long long>(stillBytes));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("drag frame / still frame, with %d members and their widgets, median of pairs in turn: %.3f (goal "
                    "<= %.2f: %s)\n",
                    kMembers, g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    std::printf("room changes during the run: %d (a still block after a flick would walk the party in)\n",
                RoomChanges());
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
