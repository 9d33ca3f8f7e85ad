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
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/FrameBenchPair.h"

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

const FramePair kDragFrames = {
    Settle, "the player did not run a frame", "drag_over_still", PairRatio::MedianOfPairs, kFramesPerRun, MovePointer};

void BM_FramesWhileDragging(benchmark::State& state)
{
    RunFrameSide(state, kDragFrames, true);
}
BENCHMARK(BM_FramesWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_FramesStill(benchmark::State& state)
{
    RunFrameSide(state, kDragFrames, false);
}
BENCHMARK(BM_FramesStill)->Unit(benchmark::kMicrosecond);

void BM_DragAndStillInTurn(benchmark::State& state)
{
    g_PairedRatio = RunFramesInTurn(state, kDragFrames).ratio;
}
BENCHMARK(BM_DragAndStillInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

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
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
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
    FrameBlockManagedBytes(kDragFrames, true);
    FrameBlockManagedBytes(kDragFrames, false);
    const size_t dragBytes = FrameBlockManagedBytes(kDragFrames, true);
    const bool panned = IsPanning();
    const size_t stillBytes = FrameBlockManagedBytes(kDragFrames, false);
    std::printf("managed bytes allocated by %d whole frames: %zu while dragging (panning: %s), %zu still; the "
                "drag's own: %lld (goal 0)\n",
                kFramesPerRun, dragBytes, panned ? "yes" : "no", stillBytes,
                static_cast<long long>(dragBytes) - static_cast<long long>(stillBytes));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("drag frame / still frame, with " + std::to_string(kMembers) +
                        " members and their widgets, median of pairs in turn",
                    g_PairedRatio, kGoal);
    std::printf("room changes during the run: %d (a still block after a flick would walk the party in)\n",
                InvokeForInt(g_RoomChanges));
    return StopFrameBench();
}
