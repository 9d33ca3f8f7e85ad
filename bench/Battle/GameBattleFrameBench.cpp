// Player frames of the game's own battle: its data folder as the build compiles it from the content sources,
// the first level started in the guard hall, where the battle against a slime and a bat runs, on the headless
// OpenGL ES device. A player's taps play it (the managed loops choose each from what the camera shows, the
// benchmark hands it to the touch table as the shell does, and every frame steps the input as the shell's
// frame does): the hero's ring, his attack on the slime with its tap star answered, the end-turn button, the
// enemies' lunge and pounce with their block stars answered; everyone's health is put back at each party turn,
// so the battle goes on and no victory or defeat screen is timed. Each block of frames is tallied; the
// benchmark prints the fewest moves a block held and exits with 1 when a block lacked party turns, attacks,
// blows either way or answered stars, or had a frame with the battle off or someone down. One item = one
// frame. Reports the engine's CPU time per frame over blocks of 600 frames against the goal (4 ms); the
// rendering's share apart, as the ratio of drawn frames to the same frames with the camera off, both sides in
// turn in one run (the taps go through the camera's touch picking either way, so both sides play the same
// battle); the managed bytes (the collector's count) a block of 600 drawn frames of the played battle
// allocates, per frame over twenty blocks (the goal: none beyond the objects required, below; the CPU time
// and these bytes are also the counters drawn_ms_per_frame and bytes_per_frame, which bench/compare
// reads); then the same for twenty
// blocks more of the battle played on, right after those (what is left once their first uses are behind
// it; the counter second_window_bytes_per_frame), and apart for twenty blocks in which the party's turn
// waits for the player (the idle steady state: the frames' own share, with no move played; the counter
// waiting_bytes_per_frame).
// The floor of each played window's bytes, in two parts, each counted in the window's own frames and
// then made alone, plainly, after them: the objects the tweening library must make for the tweens those
// frames created (each tweener the library made, as the profiler counts the objects made by class, and the
// host's game object and component whenever the registry empties and fills, which the managed loops see
// before each frame); and the routine handles the engine must return for the routines those frames started
// (each start that returns one makes one new Coroutine, registered for finalization as the engine's are;
// counted by the benchmark's profiler: the runtime instruments the entries and exits of the two starting
// internal calls alone, and a Coroutine made inside one of them is the handle it returns, at most one a
// call; the count allocates nothing). The counters floor_tween_bytes_per_frame and
// floor_handle_bytes_per_frame, their sum floor_bytes_per_frame, and the same with second_window_ for the
// window played on. The window's objects are also counted by class, each at its own size, and what they
// come to beyond those required is the counter beyond_required_bytes_per_frame (the goal: none). What is
// left over the floor is printed with the window's collections and the objects the collector holds
// registered for finalization before and after it: with no collection in a window every handle stays
// registered, and
// the collector's table of them doubles whenever their number passes a power of two, which the window
// passing it pays (16 kB at 1,024). The collector counts a run of objects of one size as it hands the run
// out, for the window and for the floor made alone alike, so either may read a run more than it used: a
// few tenths of a byte a frame either way.
// The benchmark exits with 1 too when the party's turn does not come to wait for the player, or stops
// waiting while the idle bytes are read, or a floor was not measured. Before timing, one frame of each
// side shows what it draws: its draw calls (none with the camera off) and, where the driver rasterizes
// (GALLIUM_NOOP=0), the slime's and the bat's colours read back from the drawn frame. Where the drawn
// frame draws nothing, or the battle is not on screen, the rendering's share is not reported (it would
// measure no rendering) and the benchmark exits with 1.
// The runtime reports every managed allocation to the benchmark (for the handles' count), which takes
// allocations off the compiled code's inline path onto the runtime's own; the battle's frames allocate a
// few objects a second. With NORVO_BENCH_ALLOCATIONS=1 the benchmark also lists each allocation (a stack
// walk each, which slows allocating, so the timings of such a run do not count): what as many drawn frames
// of the played battle as the bytes are read over allocated, then as many again right after them, then as
// many while the party's turn waits for the player, most bytes first: count, bytes, class and the first
// method outside the class libraries (for a routine's handle, the method that started the routine); the
// handles the profiler counted meanwhile (as many as the Coroutine objects listed); and the totals a
// frame, counted one by one (the collector's own count hands out runs of objects, and counts its own
// tables).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "AllocationKinds.h"
#include "BattleAllocationWatch.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/FrameBenchPair.h"

namespace
{
const int kFramesPerBlock = 600;
const int kMaxFramesToBattle = 1200;
const int kBytesBlocks = 20;
// The runtime's library, whose collector's own counts the benchmark reads.
const char* const kRuntimeLibrary = "libmonoboehm-2.0.so.1";
const double kGoalMilliseconds = 4.0;

MonoMethod* g_SetDrawn = nullptr;
// The managed loops' finger, called through the runtime's thunk: an invocation would box its int
// result, one managed allocation a frame of the benchmark's own.
typedef int32_t (*NextTouchThunk)(MonoObject** exception);
NextTouchThunk g_NextTouch = nullptr;
PairedFrames g_Paired = {0.0, 0.0};

// The managed answer too: a camera that could not be switched is a failed settle, not a silent one.
bool SetDrawn(bool drawn)
{
    MonoBoolean argument = drawn ? 1 : 0;
    void* arguments[] = {&argument};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(g_SetDrawn, nullptr, arguments, &exception);
    return result && !exception && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

// The player's finger: the managed loops' next change of it, as phase << 24 | x << 12 | y in screen
// pixels from the bottom left (-1 for none), handed to the touch table in points of a main view the
// screen's size, then the input's frame step the shell's frame starts with.
void StepInput(bool)
{
    MonoObject* exception = nullptr;
    const int next = g_NextTouch ? g_NextTouch(&exception) : -1;
    if (exception)
    {
        std::fprintf(stderr, "the managed loops' finger threw\n");
        g_NextTouch = nullptr;
    }
    const ScreenManager* screen = GetScreenManagerPtr();
    if (next >= 0 && screen)
    {
        static int finger[2];
        static int taps = 0;
        const int phase = next >> 24;
        if (phase == kTouchBegan)
            ++taps;
        const Vector2f bounds(float(screen->GetWidth()), float(screen->GetHeight()));
        PlatformTouch touch;
        touch.touch = &finger[taps & 1];
        touch.phase = phase;
        touch.tapCount = 1;
        touch.viewBounds = bounds;
        touch.location = touch.previousLocation = Vector2f(float((next >> 12) & 0xfff), bounds.y - float(next & 0xfff));
        touch.mainLocation = touch.mainPreviousLocation = touch.location;
        const void* all[] = {touch.touch};
        TouchScreenGeometry geometry;
        geometry.mainViewBounds = bounds;
        geometry.screenWidth = screen->GetWidth();
        geometry.screenHeight = screen->GetHeight();
        ProcessTouchEvents(&touch, 1, all, phase == kTouchEnded ? 0 : 1, geometry);
    }
    InputFrameStep();
}

// One battle frame as the benchmark's blocks run it: the input, then the player's frame.
bool RunBattleFrame()
{
    StepInput(true);
    return PlayerRunFrameUntilQuit() == kPlayerFrameRan;
}

// The headless player's window, which the device's back buffer matches.
const int kWidth = 960;
const int kHeight = 640;
// The fills of the slime's body and the bat's wings in the content's shape sheet, 0-255.
const uint8_t kSlimeColour[3] = {77, 204, 77};
const uint8_t kBatColour[3] = {89, 51, 115};
const int kColourTolerance = 3;

// What one frame drew, as the device counted it before the frame's end.
struct FrameDraws
{
    uint32_t drawCalls;
    uint32_t primitives;
};
FrameDraws g_LastDraws = {0, 0};
GraphicsServices::Function g_EndFrame = nullptr;

void CountDrawsThenEndFrame()
{
    const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    g_LastDraws = {stats.drawCalls, stats.primitives};
    if (g_EndFrame)
        g_EndFrame();
}

// One frame of a side, with the device's frame end read first (the counters start again at the
// loop's end); the hook is in place for this frame only, so the timed frames are the player's own.
bool DrawsOfOneFrame(bool drawn, FrameDraws& draws)
{
    if (!SetDrawn(drawn))
        return false;
    GraphicsServices& graphics = GetGraphicsServices();
    g_EndFrame = graphics.endFrame;
    graphics.endFrame = CountDrawsThenEndFrame;
    g_LastDraws = {0, 0};
    const bool ran = RunBattleFrame();
    graphics.endFrame = g_EndFrame;
    draws = g_LastDraws;
    return ran;
}

bool Near(const uint8_t* pixel, const uint8_t* colour)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[i]) - int(colour[i])) > kColourTolerance)
            return false;
    return true;
}

// Pixels of the back buffer, as the last frame left it, in each colour.
void CountBattlePixels(int& slime, int& bat)
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    slime = bat = 0;
    for (size_t at = 0; at < pixels.size(); at += 4)
    {
        slime += Near(&pixels[at], kSlimeColour) ? 1 : 0;
        bat += Near(&pixels[at], kBatColour) ? 1 : 0;
    }
}

bool Rasterizes()
{
    const char* noop = std::getenv("GALLIUM_NOOP");
    return noop && std::strcmp(noop, "0") == 0;
}

// Shows that a drawn frame draws the battle and a frame with the camera off draws less; false, with a
// line on stderr, when it does not.
bool ProveFramesDraw()
{
    FrameDraws drawn = {0, 0}, undrawn = {0, 0};
    if (!DrawsOfOneFrame(false, undrawn) || !DrawsOfOneFrame(true, drawn))
    {
        std::fprintf(stderr, "a battle frame did not run\n");
        return false;
    }
    std::printf("draw calls per battle frame: drawn %u (%u triangles), camera off %u (%u triangles)\n", drawn.drawCalls,
                drawn.primitives, undrawn.drawCalls, undrawn.primitives);
    if (drawn.drawCalls == 0 || undrawn.drawCalls >= drawn.drawCalls)
    {
        std::fprintf(stderr, "the drawn battle frame draws nothing more than one with the camera off\n");
        return false;
    }
    if (!Rasterizes())
    {
        std::printf("battle on screen: not read back (the driver's no-op back end draws no pixels; "
                    "GALLIUM_NOOP=0 reads them)\n");
        return true;
    }
    int slime = 0, bat = 0;
    CountBattlePixels(slime, bat);
    std::printf("battle on screen: %d pixels of the slime's green, %d of the bat's violet\n", slime, bat);
    if (slime == 0 || bat == 0)
    {
        std::fprintf(stderr, "the drawn frame does not show the battle's enemies\n");
        return false;
    }
    return true;
}

// Every run starts a fresh game, as the replays do: the save file and the preferences go under a folder
// of the benchmark's own, emptied first (a kept save would skip the entrance's lesson on a later run, and a
// battle once won would never start again).
bool UseFreshSaveFolder(const std::string& data)
{
    const std::filesystem::path folder = std::filesystem::path(data).parent_path() / "Save";
    const std::filesystem::path documents = folder / "Documents";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!std::filesystem::create_directories(documents, error))
    {
        std::fprintf(stderr, "no save folder at %s\n", documents.c_str());
        return false;
    }
    SetApplicationFolder(folder.string());
    setenv("XDG_CONFIG_HOME", documents.c_str(), 1);
    return true;
}

bool StartWaiting(MonoClass* loops);
void StopWaiting();

// The exact allocations of the played battle's frames, then of as many frames while the party's turn
// waits for the player, each as many as the bytes are read over.
void ListBlockAllocations(MonoClass* loops)
{
    if (!SetDrawn(true))
        return;
    const int frames = kBytesBlocks * kFramesPerBlock;
    const std::function<int()> runFrames = [frames]
    {
        int ran = 0;
        while (ran < frames && RunBattleFrame())
            ++ran;
        return ran;
    };
    const size_t played = ListAllocations("of the played battle", runFrames);
    const size_t again = ListAllocations("of the played battle again, right after those", runFrames);
    if (!StartWaiting(loops) || !SetDrawn(true))
    {
        std::fprintf(stderr, "the party's turn did not come to wait for the player\n");
        return;
    }
    const size_t idle = ListAllocations("while the party's turn waits for the player", runFrames);
    StopWaiting();
    std::printf("managed bytes per battle frame, counted one by one: played %.2f, played again %.2f, waiting for "
                "the player %.2f (goal 0)\n",
                double(played) / frames, double(again) / frames, double(idle) / frames);
}

// The count by class runs over the measured frames alone, from a block's first input step to its last frame,
// never over the settling between blocks, whose managed calls box their arguments.
bool g_KindsWindow = false;
bool SettleBlock(bool on)
{
    CountAllocationKinds(false);
    return SetDrawn(on);
}
void StepInputCountingKinds(bool on)
{
    CountAllocationKinds(g_KindsWindow);
    StepInput(on);
}

const FramePair kBattleFrames = {SettleBlock,          "the camera could not be switched",
                                 "drawn_over_undrawn", PairRatio::MedianOfPairs,
                                 kFramesPerBlock,      StepInputCountingKinds};

// The player's hands off until the party's turn waits for the player: false when it does not come.
MonoMethod* g_SetWaiting = nullptr;
MonoMethod* g_PartyTurnWaits = nullptr;
bool StartWaiting(MonoClass* loops)
{
    g_SetWaiting = mono_class_get_method_from_name(loops, "SetWaiting", 1);
    g_PartyTurnWaits = mono_class_get_method_from_name(loops, "PartyTurnWaits", 0);
    if (!g_SetWaiting || !g_PartyTurnWaits || !InvokeWithBool(g_SetWaiting, true))
        return false;
    int frames = 0;
    while (InvokeForInt(g_PartyTurnWaits) != 1 && frames < kMaxFramesToBattle && RunBattleFrame())
        ++frames;
    if (InvokeForInt(g_PartyTurnWaits) == 1)
        return true;
    InvokeWithBool(g_SetWaiting, false);
    return false;
}

// The player's hands back on the battle.
void StopWaiting()
{
    if (g_SetWaiting)
        InvokeWithBool(g_SetWaiting, false);
}

void BM_BattleFramesDrawn(benchmark::State& state)
{
    RunFrameSide(state, kBattleFrames, true);
}
BENCHMARK(BM_BattleFramesDrawn)->Unit(benchmark::kMillisecond);

void BM_BattleFramesDrawnAndUndrawnInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kBattleFrames);
    state.counters["drawn_ms_per_frame"] = g_Paired.offFrameSeconds * g_Paired.ratio * 1000.0;
}
BENCHMARK(BM_BattleFramesDrawnAndUndrawnInTurn)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Bytes the runtime's collector has handed out since the start.
extern "C" size_t GC_get_total_bytes(void);
extern "C" int mono_gc_collection_count(int generation);

// Objects the collector holds registered for finalization (each routine handle is one: its finalizer
// releases the native record), read from the collector's own count; -1 where it cannot be read. The
// collector's table of them doubles whenever the count passes a power of two.
long FinalizationRegistrations()
{
    static const size_t* count =
        static_cast<const size_t*>(dlsym(dlopen(kRuntimeLibrary, RTLD_NOLOAD | RTLD_LAZY), "GC_fo_entries"));
    return count ? long(*count) : -1;
}

// The managed loops' floor calls (see GameBattleBenchLoops.Floor.cs), through the runtime's thunks: an
// invocation could allocate on its own.
typedef void (*LoopsCallThunk)(MonoObject** exception);
typedef void (*LoopsCountThunk)(int32_t count, MonoObject** exception);
LoopsCallThunk g_StartFloorCount = nullptr;
LoopsCallThunk g_StopFloorCount = nullptr;
LoopsCallThunk g_MakeFloorObjects = nullptr;
LoopsCountThunk g_MakeFloorHandles = nullptr;
LoopsCountThunk g_CountMadeTweeners = nullptr;
MonoMethod* g_FloorSummary = nullptr;

bool CallLoops(LoopsCallThunk call)
{
    MonoObject* exception = nullptr;
    if (call)
        call(&exception);
    return call && !exception;
}

// The floor of a window's bytes in its two parts, each counted in the window's frames and made alone
// after them: the tween library's required objects for the tweens the frames created, and the handles
// the engine returned for the routines the frames started. size_t(-1) for a part not measured.
struct WindowFloor
{
    size_t tweenBytes = size_t(-1);
    size_t handleBytes = size_t(-1);
    long handles = 0;
    std::string tweenObjects; // what the tween part made, one line
    // What the window made, by class, and its bytes beyond the handles returned and the tween library's
    // required objects, each object's own size.
    std::string kinds;
    size_t beyondBytes = size_t(-1);
    // Collections during the window, and the objects registered for finalization before and after it.
    int collections = 0;
    long registrationsBefore = -1;
    long registrationsAfter = -1;
};

// The loops' line of what the tween part made.
std::string FloorSummaryText()
{
    MonoObject* line = g_FloorSummary ? mono_runtime_invoke(g_FloorSummary, nullptr, nullptr, nullptr) : nullptr;
    char* text = line ? mono_string_to_utf8(reinterpret_cast<MonoString*>(line)) : nullptr;
    std::string summary = text ? text : "";
    mono_free(text);
    return summary;
}

// Of what a window made, the bytes the engine must make: the handles the starting calls returned, each tweener
// the tween library made, and its host's component with as many game objects, when it came back.
size_t RequiredBytes(long handles)
{
    size_t coroutineBytes = 0, tweenerBytes = 0, hostBytes = 0, objectBytes = 0;
    const long coroutines = MadeOfClass("NorvoEngine", "Coroutine", &coroutineBytes);
    MadeOfClass("", "LerpworkTweener", &tweenerBytes);
    const long hosts = MadeOfClass("", "Lerpwork", &hostBytes);
    const long objects = MadeOfClass("NorvoEngine", "GameObject", &objectBytes);
    const size_t handleBytes =
        coroutines > 0 ? coroutineBytes / size_t(coroutines) * size_t(std::min(handles, coroutines)) : 0;
    const size_t hostObjectBytes = objects > 0 ? objectBytes / size_t(objects) * size_t(std::min(hosts, objects)) : 0;
    return handleBytes + tweenerBytes + hostBytes + hostObjectBytes;
}

// Managed bytes of the played battle's drawn frames over several blocks: a block holds a round or two,
// and what a round allocates depends on its moves. The collector counts what it hands out a run of
// objects of one size at a time, so a short window reads whole runs that its frames did not use: twenty
// blocks keep that within a few bytes a frame. size_t(-1) when a frame did not run. Meanwhile the
// loops count the tween library's required objects and the profiler the handles the starting calls
// return, which are then made alone, each part apart, for the floor.
size_t PlayedBlocksBytes(WindowFloor& floor)
{
    floor = WindowFloor();
    const bool countingTweens = CallLoops(g_StartFloorCount);
    CountRoutineHandles(true);
    ClearAllocationKinds();
    ClearOtherThreadAllocations();
    g_KindsWindow = true;
    const int collections = mono_gc_collection_count(0);
    floor.registrationsBefore = FinalizationRegistrations();
    size_t bytes = 0;
    for (int block = 0; block < kBytesBlocks && bytes != size_t(-1); ++block)
    {
        const size_t blockBytes = FrameBlockManagedBytes(kBattleFrames, true);
        bytes = blockBytes == size_t(-1) ? blockBytes : bytes + blockBytes;
    }
    CountRoutineHandles(false);
    g_KindsWindow = false;
    CountAllocationKinds(false);
    floor.collections = mono_gc_collection_count(0) - collections;
    floor.registrationsAfter = FinalizationRegistrations();
    const bool tweensCounted = CallLoops(g_StopFloorCount) && countingTweens;
    if (bytes == size_t(-1))
        return bytes;
    floor.handles = RoutineHandlesReturned();
    floor.kinds = AllocationKindsText() +
                  "; made meanwhile by the runtime's other threads, not the frames: " + OtherThreadAllocationsText();
    floor.beyondBytes = MadeBytes() - RequiredBytes(floor.handles);
    // The tweeners the floor makes are those the window made: a kept tweener played again is none.
    MonoObject* counted = nullptr;
    if (g_CountMadeTweeners)
        g_CountMadeTweeners(int32_t(MadeOfClass("", "LerpworkTweener", nullptr)), &counted);
    if (tweensCounted && g_CountMadeTweeners && !counted)
    {
        const size_t before = GC_get_total_bytes();
        if (CallLoops(g_MakeFloorObjects))
            floor.tweenBytes = GC_get_total_bytes() - before;
        floor.tweenObjects = FloorSummaryText();
    }
    MonoObject* exception = nullptr;
    const size_t before = GC_get_total_bytes();
    if (g_MakeFloorHandles)
        g_MakeFloorHandles(int32_t(floor.handles), &exception);
    if (g_MakeFloorHandles && !exception)
        floor.handleBytes = GC_get_total_bytes() - before;
    return bytes;
}

// Managed bytes of as many drawn frames while the party's turn waits for the player, as long as it still
// waits at the end: what the battle's frames allocate with no move played. size_t(-1) when the wait did
// not come or did not last.
MonoClass* g_Loops = nullptr;
size_t WaitingBlocksBytes()
{
    if (!StartWaiting(g_Loops))
        return size_t(-1);
    size_t bytes = 0;
    for (int block = 0; block < kBytesBlocks && bytes != size_t(-1); ++block)
    {
        const size_t blockBytes = FrameBlockManagedBytes(kBattleFrames, true);
        bytes = blockBytes == size_t(-1) ? blockBytes : bytes + blockBytes;
    }
    const bool stillWaits = InvokeForInt(g_PartyTurnWaits) == 1;
    StopWaiting();
    return stillWaits ? bytes : size_t(-1);
}

double PerFrame(size_t bytes)
{
    return double(bytes) / (kBytesBlocks * kFramesPerBlock);
}

bool Measured(const WindowFloor& floor)
{
    return floor.tweenBytes != size_t(-1) && floor.handleBytes != size_t(-1);
}

// The floor's counters of a window, under the prefix: both parts and their sum.
void SetFloorCounters(benchmark::State& state, const std::string& prefix, const WindowFloor& floor)
{
    if (!Measured(floor))
        return;
    state.counters[prefix + "floor_bytes_per_frame"] = PerFrame(floor.tweenBytes + floor.handleBytes);
    state.counters[prefix + "floor_tween_bytes_per_frame"] = PerFrame(floor.tweenBytes);
    state.counters[prefix + "floor_handle_bytes_per_frame"] = PerFrame(floor.handleBytes);
    state.counters[prefix + "beyond_required_bytes_per_frame"] = PerFrame(floor.beyondBytes);
}

// Once: the blocks' bytes as a counter beside the timings, with their floor; then as many blocks of the
// battle played on right after those (what is left once their first uses are behind it), with theirs;
// and the same blocks' while the party's turn waits for the player.
size_t g_PlayedBytes = size_t(-1);
size_t g_SecondPlayedBytes = size_t(-1);
size_t g_WaitingBytes = size_t(-1);
WindowFloor g_PlayedFloor;
WindowFloor g_SecondPlayedFloor;
void BM_BattleManagedBytesPerFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_PlayedBytes = PlayedBlocksBytes(g_PlayedFloor);
        g_SecondPlayedBytes = g_PlayedBytes != size_t(-1) ? PlayedBlocksBytes(g_SecondPlayedFloor) : size_t(-1);
        g_WaitingBytes = g_SecondPlayedBytes != size_t(-1) ? WaitingBlocksBytes() : size_t(-1);
    }
    if (g_PlayedBytes == size_t(-1))
    {
        state.SkipWithError("the player did not run a frame");
        return;
    }
    state.counters["bytes_per_frame"] = PerFrame(g_PlayedBytes);
    SetFloorCounters(state, "", g_PlayedFloor);
    if (g_SecondPlayedBytes != size_t(-1))
    {
        state.counters["second_window_bytes_per_frame"] = PerFrame(g_SecondPlayedBytes);
        SetFloorCounters(state, "second_window_", g_SecondPlayedFloor);
    }
    if (g_WaitingBytes != size_t(-1))
        state.counters["waiting_bytes_per_frame"] = PerFrame(g_WaitingBytes);
}
BENCHMARK(BM_BattleManagedBytesPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// A window's bytes a frame against the goal, then its floor in both parts and what is left over it.
void PrintWindow(const char* what, size_t bytes, const WindowFloor& floor)
{
    std::printf("managed bytes per battle frame of %s: %.2f over %d frames (the goal is on those beyond the "
                "required objects, below)\n",
                what, PerFrame(bytes), kBytesBlocks * kFramesPerBlock);
    if (!Measured(floor))
    {
        std::fprintf(stderr, "the floor of %s was not measured\n", what);
        return;
    }
    const size_t both = floor.tweenBytes + floor.handleBytes;
    std::printf("  floor, made alone: %.2f bytes per frame: the tween library's required objects %.2f (%s), the "
                "handles the engine returned for the routines these frames started %.2f (%ld Coroutine)\n",
                PerFrame(both), PerFrame(floor.tweenBytes), floor.tweenObjects.c_str(), PerFrame(floor.handleBytes),
                floor.handles);
    std::printf("  over the floor: %.2f bytes per frame (%.3fx the floor); meanwhile %d collections, objects "
                "registered for finalization %ld -> %ld (the collector's table of them doubles at each power of "
                "two passed)\n",
                (double(bytes) - double(both)) / (kBytesBlocks * kFramesPerBlock),
                both > 0 ? double(bytes) / double(both) : 0.0, floor.collections, floor.registrationsBefore,
                floor.registrationsAfter);
    std::printf("  made, by class: %s; beyond the handles returned and the tween library's required objects: %.2f "
                "bytes per frame (goal 0: %s)\n",
                floor.kinds.c_str(), PerFrame(floor.beyondBytes), floor.beyondBytes == 0 ? "met" : "missed");
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_GAME_BATTLE_BENCH_DATA_DIR;
    const bool listAllocations = AllocationsAsked();
    if (!WatchAllocations() || !UseFreshSaveFolder(data) ||
        !StartFrameBench(argc, argv, data, StartBenchEngineOnDevice))
        return 1;
    // Each touch slot with its own finger id, as the player's start-up leaves the table; the screen is the
    // window's size, as the shell sets it (the touch table and the game's scripts read it).
    InitializeInput();
    SetScreenRenderingSize(kWidth, kHeight);
    MonoClass* loops = GetMonoManager().FindClass("GameBattleBenchLoops.dll", "NorvoBench", "GameBattleBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    MonoMethod* inBattle = loops ? mono_class_get_method_from_name(loops, "InBattle", 0) : nullptr;
    MonoMethod* summary = loops ? mono_class_get_method_from_name(loops, "Summary", 0) : nullptr;
    MonoMethod* proven = loops ? mono_class_get_method_from_name(loops, "BattleProven", 0) : nullptr;
    g_SetDrawn = loops ? mono_class_get_method_from_name(loops, "SetDrawn", 1) : nullptr;
    MonoMethod* nextTouch = loops ? mono_class_get_method_from_name(loops, "NextTouch", 0) : nullptr;
    g_NextTouch = nextTouch ? reinterpret_cast<NextTouchThunk>(mono_method_get_unmanaged_thunk(nextTouch)) : nullptr;
    const char* floorCalls[] = {"StartFloorCount", "StopFloorCount", "MakeFloorObjects"};
    LoopsCallThunk* floorThunks[] = {&g_StartFloorCount, &g_StopFloorCount, &g_MakeFloorObjects};
    for (int i = 0; i < 3; ++i)
    {
        MonoMethod* method = loops ? mono_class_get_method_from_name(loops, floorCalls[i], 0) : nullptr;
        *floorThunks[i] = method ? reinterpret_cast<LoopsCallThunk>(mono_method_get_unmanaged_thunk(method)) : nullptr;
    }
    g_FloorSummary = loops ? mono_class_get_method_from_name(loops, "FloorSummary", 0) : nullptr;
    MonoMethod* makeHandles = loops ? mono_class_get_method_from_name(loops, "MakeFloorHandles", 1) : nullptr;
    g_MakeFloorHandles =
        makeHandles ? reinterpret_cast<LoopsCountThunk>(mono_method_get_unmanaged_thunk(makeHandles)) : nullptr;
    MonoMethod* madeTweeners = loops ? mono_class_get_method_from_name(loops, "CountMadeTweeners", 1) : nullptr;
    g_CountMadeTweeners =
        madeTweeners ? reinterpret_cast<LoopsCountThunk>(mono_method_get_unmanaged_thunk(madeTweeners)) : nullptr;
    MonoObject* exception = nullptr;
    int blockFrames = kFramesPerBlock;
    void* prepareArguments[] = {&blockFrames};
    if (prepare)
        mono_runtime_invoke(prepare, nullptr, prepareArguments, &exception);
    int frames = 0;
    while (prepare && inBattle && !exception && frames < kMaxFramesToBattle && InvokeForInt(inBattle) != 1)
    {
        if (!RunBattleFrame())
            break;
        ++frames;
    }
    if (!g_SetDrawn || !g_NextTouch || !summary || !proven || exception || frames >= kMaxFramesToBattle ||
        InvokeForInt(inBattle) != 1)
    {
        std::fprintf(stderr, "the game's battle did not start from %s (%d frames)\n", data.c_str(), frames);
        return 1;
    }
    std::printf("the party's first turn after %d frames of the level\n", frames);
    // A first block untimed: every move's code has run once before anything is measured.
    if (!RunFrameBlock(kBattleFrames, true))
    {
        std::fprintf(stderr, "a battle frame did not run\n");
        return 1;
    }

    const bool draws = ProveFramesDraw();
    g_Loops = loops;
    if (listAllocations)
        ListBlockAllocations(loops);
    RunFrameBenchmarks(&argc, argv);
    if (g_Paired.ratio > 0.0 && !draws)
        std::printf("engine CPU per battle frame: %.3f ms / goal %.1f ms, rendering's share not measured: the "
                    "drawn frames draw nothing\n",
                    g_Paired.offFrameSeconds * g_Paired.ratio * 1000.0, kGoalMilliseconds);
    if (g_Paired.ratio > 0.0 && draws)
    {
        double drawnMilliseconds = g_Paired.offFrameSeconds * g_Paired.ratio * 1000.0;
        std::printf("engine CPU per battle frame, drawn: %.3f ms / goal %.1f ms = %.3f (goal <= 1.00: %s)\n",
                    drawnMilliseconds, kGoalMilliseconds, drawnMilliseconds / kGoalMilliseconds,
                    drawnMilliseconds <= kGoalMilliseconds ? "met" : "missed");
        std::printf("rendering's share of a frame: %.1f%% (drawn %.3f ms, camera off %.3f ms)\n",
                    100.0 * (1.0 - 1.0 / g_Paired.ratio), drawnMilliseconds, g_Paired.offFrameSeconds * 1000.0);
    }
    // Measured here unless the benchmarks did it.
    if (g_PlayedBytes == size_t(-1))
    {
        g_PlayedBytes = PlayedBlocksBytes(g_PlayedFloor);
        g_SecondPlayedBytes = g_PlayedBytes != size_t(-1) ? PlayedBlocksBytes(g_SecondPlayedFloor) : size_t(-1);
    }
    if (g_PlayedBytes != size_t(-1))
        PrintWindow("the played battle (a move every few seconds)", g_PlayedBytes, g_PlayedFloor);
    if (g_SecondPlayedBytes != size_t(-1))
        PrintWindow("the played battle again, right after those frames (their first uses behind it)",
                    g_SecondPlayedBytes, g_SecondPlayedFloor);
    const bool floorsMeasured = Measured(g_PlayedFloor) && Measured(g_SecondPlayedFloor);
    // The same frames while nothing is played: the party's turn waits for the player.
    const size_t waiting = g_WaitingBytes != size_t(-1) ? g_WaitingBytes : WaitingBlocksBytes();
    if (waiting == size_t(-1))
        std::fprintf(stderr, "the party's turn did not come to wait for the player, or did not go on waiting\n");
    else
        std::printf("managed bytes per battle frame while the party's turn waits for the player (the idle steady "
                    "state): %.1f over %d frames (goal 0: %s)\n",
                    double(waiting) / (kBytesBlocks * kFramesPerBlock), kBytesBlocks * kFramesPerBlock,
                    waiting == 0 ? "met" : "missed");
    MonoObject* line = mono_runtime_invoke(summary, nullptr, nullptr, nullptr);
    char* text = line ? mono_string_to_utf8(reinterpret_cast<MonoString*>(line)) : nullptr;
    std::printf("%s\n", text ? text : "");
    mono_free(text);
    const bool played = InvokeForInt(proven) == 1;
    if (!played)
        std::fprintf(stderr, "a block of frames did not hold the battle itself\n");
    const int code = StopFrameBench();
    return draws && played && floorsMeasured && waiting != size_t(-1) ? code : 1;
}
