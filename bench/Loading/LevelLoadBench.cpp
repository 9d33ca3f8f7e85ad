// A replacing load of a scene of 10,000 game objects with two components each (a transform and a small
// component referring to its game object), 100 hierarchies of 100, at 60 frames per second of the
// player: the main thread steps the preload manager once per frame while the loading thread reads.
// Reports the objects read per second on the loading thread (from the queue until the scene waits for
// activation), the main-thread time of the per-frame steps against the normal-priority slice (10 ms),
// and the one activation step that installs the scene, in real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "tools/Player/SampleMainData.h"

namespace
{
// The third object of every triple in the big scene. Its m_Target gives the load a second object
// reference to resolve, besides the m_GameObject each component already carries.
class BenchMarker : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(BenchMarker, 232, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit BenchMarker(MemLabel label) : Norvo::Component(label) {}
    int32_t m_Value = 0;
    PPtr<Object> m_Target;
};
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(BenchMarker)
template <class TransferFunction> void BenchMarker::Transfer(TransferFunction& transfer)
{
    // The base class's fields go first, in the same order as the scene source, which writes
    // m_GameObject ahead of m_Value and m_Target.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Target);
}
NORVO_IMPLEMENT_TRANSFER(BenchMarker)

namespace
{
constexpr int kHierarchies = 100;
constexpr int kObjectsPerHierarchy = 100;
constexpr int kGameObjects = kHierarchies * kObjectsPerHierarchy;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSliceMilliseconds = 10.0; // normal loading priority

// Kept apart from the engine's list because the sample data writer takes this function alone,
// while the player reaches it through RegisterEngineClasses. Both have to know BenchMarker.
void RegisterBenchClasses()
{
    NORVO_REGISTER_CLASS(BenchMarker);
}

// This takes the place of the built-in registration hook, so it has to register the player's own
// classes as well as the bench's.
void RegisterEngineClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterCameraRenderingClasses();
    RegisterBenchClasses();
}

// Each game object takes three consecutive ids: itself, its transform, its marker. The first
// hierarchy uses 1 to 300, the second starts at 301, and the last id is 30,000.
std::string BigSceneSource()
{
    std::string text = "scene \"Assets/Scenes/Big.scene\"\n";
    int id = 1;
    for (int h = 0; h < kHierarchies; ++h)
    {
        // Taken before the inner loop moves id on: 2 for the first hierarchy, 302 for the second.
        const int rootTransform = id + 1;
        for (int i = 0; i < kObjectsPerHierarchy; ++i, id += 3)
        {
            text += "object " + std::to_string(id) + " GameObject\n  m_Name = \"Item " + std::to_string(id) + "\"\n";
            text += "object " + std::to_string(id + 1) + " Transform\n  m_GameObject = @" + std::to_string(id) +
                    "\n  m_LocalPosition = " + std::to_string(i) + " 0 " + std::to_string(h) + "\n";
            // Item 0 is the root and has no father. The other 99 hang directly from it, so a
            // hierarchy is wide and only two levels deep.
            if (i > 0)
                text += "  m_Father = @" + std::to_string(rootTransform) + "\n";
            text += "object " + std::to_string(id + 2) + " BenchMarker\n  m_GameObject = @" + std::to_string(id) +
                    "\n  m_Value = " + std::to_string(i) + "\n  m_Target = @" + std::to_string(id) + "\n";
        }
    }
    return text;
}

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

void BM_ReplacingLoadOfTenThousandGameObjects(benchmark::State& state)
{
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/norvo-level-bench-XXXXXX";
    if (!mkdtemp(pattern))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    const std::string data = AppendPathName(folder, "Data");
    CreateDirectoryAtPath(data);

    SetMainThreadID();
    InstallObjectsServices();
    InstallPlayerServices();
    SampleMainDataOptions options;
    options.registerClasses = &RegisterBenchClasses;
    options.scenes.push_back({"small", "object 1 GameObject\nobject 2 Transform\n  m_GameObject = @1\n"});
    // Second in the list, hence the index 1 in the LoadLevelAsync calls below.
    options.scenes.push_back({"big", BigSceneSource()});
    std::string error;
    if (!WriteSampleMainData(AppendPathName(data, "mainData"), options, &error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    // The current hooks are read, one is changed and the set is put back, which leaves the others
    // as they were.
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterEngineClasses;
    SetClassRegistrationHooks(registration);
    GetShellServices().syncPlayerPrefs = [] {};
    SetConsolePrintHook(&QuietConsole);
    if (!PlayerInitEngineNoGraphics(data, folder) || !PlayerInitEngineGraphics())
    {
        SetConsolePrintHook(nullptr);
        state.SkipWithError("engine start failed");
        return;
    }
    PlayerLoadFirstLevel();
    // Every timed load then replaces a scene of the same size.
    PreloadLevelOperation* warmUp = LoadLevelAsync(std::string(), 1, false, false);
    GetPreloadManager().WaitForAll();
    warmUp->Release();

    double threadSeconds = 0, stepMilliseconds = 0, stepMaxMilliseconds = 0, activationMilliseconds = 0;
    long steps = 0;
    for (auto _ : state)
    {
        // Taken before the load is queued, so the time spent queueing counts towards the loading
        // thread's figure.
        const auto queued = std::chrono::steady_clock::now();
        PreloadLevelOperation* operation = LoadLevelAsync(std::string(), 1, false, false);
        bool read = false;
        auto nextFrame = queued;
        while (!operation->IsDone())
        {
            // Read before the step, so the step that installs the scene is booked as activation
            // and not as a loading step. Progress is looked at once per frame, so reading that
            // ends 20 ms after queueing is noticed at the frame starting near 33.3 ms.
            const bool waiting = operation->GetProgress() >= 0.9f;
            if (waiting && !read)
            {
                threadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - queued).count();
                read = true;
            }
            const auto start = std::chrono::steady_clock::now();
            GetPreloadManager().UpdateFrame();
            const double spent = Milliseconds(std::chrono::steady_clock::now() - start);
            if (waiting)
                activationMilliseconds += spent;
            else
            {
                stepMilliseconds += spent;
                stepMaxMilliseconds = std::max(stepMaxMilliseconds, spent);
                ++steps;
            }
            // The deadline moves on from the previous deadline, not from the present time, so a
            // slow step doesn't shift the schedule. If the deadline has already passed,
            // sleep_until returns at once. The cast is needed because fractional seconds don't
            // convert implicitly to the clock's integer ticks.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
        operation->Release();
    }
    SetConsolePrintHook(nullptr);
    std::vector<Object*> gameObjects;
    // Counted before the player is shut down. As each load replaces the last, this should show one
    // scene's game objects, not the sum of the warm-up and the timed loads.
    Object::FindObjectsOfType(ClassID::kGameObject, &gameObjects, false);
    state.counters["game_objects_loaded"] = static_cast<double>(gameObjects.size());

    const double loads = static_cast<double>(state.iterations());
    // A game object, its transform and its marker make three, so 30,000 objects per load. Three
    // loads read in 0.6 s altogether would give 90,000 / 0.6 = 150,000 per second.
    const double objects = 3.0 * kGameObjects;
    const double meanStep = steps ? stepMilliseconds / static_cast<double>(steps) : 0.0;
    state.counters["objects_per_second_loading_thread"] = threadSeconds > 0 ? objects * loads / threadSeconds : 0;
    state.counters["step_ms_mean"] = meanStep;
    state.counters["step_ms_max"] = stepMaxMilliseconds;
    // A ratio of 1 means the whole slice was used; a mean step of 2.5 ms gives 0.25.
    state.counters["step_mean_to_slice"] = meanStep / kSliceMilliseconds;
    state.counters["step_max_to_slice"] = stepMaxMilliseconds / kSliceMilliseconds;
    // Divided by loads, not steps: if a scene needs several steps after it starts waiting, their
    // times add up.
    state.counters["activation_ms"] = activationMilliseconds / loads;
    state.counters["activation_to_slice"] = activationMilliseconds / loads / kSliceMilliseconds;

    PlayerCleanup(true, true);
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
    // Removed last, once the player that was started on this folder has shut down.
    DeleteFileOrDirectoryRecursive(folder);
}
// The fixed count stops the library from choosing its own number of loads. Real time is used
// because the main thread sleeps between frames while another thread reads, and the main thread's
// CPU time would miss both.
BENCHMARK(BM_ReplacingLoadOfTenThousandGameObjects)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
