#include "Runtime/Mono/Embedding/ScriptingRuntime.h"

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/NativeCrashHandler.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/RanClassLog.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kRootDomainName = "Norvo Root Domain";
// The player asks for the 2.0 profile; the installed runtime only has the 4.x one, which runs the
// same assemblies.
const char* const kRequestedRuntimeVersion = "v2.0.50727";
const char* const kAvailableRuntimeVersion = "v4.0.30319";
const char* const kSuspendPolicyVariable = "MONO_THREADS_SUSPEND";
const char* const kSuspendPolicy = "preemptive";
const char* const kMarkerThreadsVariable = "GC_MARKERS";
const char* const kMarkerThreads = "2";

std::vector<std::string>* g_RuntimePaths = nullptr;
MonoDomain* g_RootDomain = nullptr;
bool g_RuntimeWasStarted = false;

mono_bool PlatformAssemblyCallback(const char* imageName)
{
    return IsPlatformAssembly(imageName) ? 1 : 0;
}

// The embedding interface of this runtime cannot clear its "unhandled exception ends the process"
// flag, so its last-chance hook does what the cleared flag means: an unhandled exception ends only
// its own thread, or the process when it is the runtime's main thread. The runtime has printed the
// exception before calling the hook.
void UnhandledExceptionHook(MonoObject*, void*)
{
    if (mono_thread_current() == mono_thread_get_main())
        std::abort();
    mono_environment_exitcode_set(0);
    mono_thread_exit();
}
// The runtime hands the thread that started it back in its "GC safe" mode, where only the interface
// calls that switch modes by themselves may be made. The engine also calls lower-level ones (a class's
// methods, nested types, sizes) and reads managed objects directly, which need the mode managed code
// runs in; such a call that finds one of the runtime's locks held switches to the safe mode to wait,
// and from the safe mode that aborts the process. Threads the engine attaches come back in the
// managed-code mode already; the starting thread is put there too and stays (the collector still stops
// it wherever it waits, with a signal). Under the preemptive policy the engine starts the runtime with,
// modes do not change and this does nothing; it matters when the environment asks for another policy.
void EnterManagedCodeModeForGood()
{
    void* stackMarker = nullptr;
    mono_threads_enter_gc_unsafe_region_unbalanced(&stackMarker);
}
} // namespace

ScriptingHooks& GetScriptingHooks()
{
    static ScriptingHooks hooks;
    return hooks;
}

bool InitializeScriptingRuntime(const std::vector<std::string>& runtimePaths, const std::string& configDirectory)
{
    if (g_RuntimeWasStarted)
    {
        // The runtime can be set up once per process.
        NORVO_ERROR("The scripting runtime was already started in this process");
        return false;
    }
    delete g_RuntimePaths;
    g_RuntimePaths = new std::vector<std::string>();

    for (size_t i = 0; i < runtimePaths.size(); ++i)
        ConsolePrintfDebug("Mono path[%d] = '%s'\n", static_cast<int>(i), runtimePaths[i].c_str());
    ConsolePrintfDebug("Mono config path = '%s'\n", configDirectory.c_str());

    // The class libraries and the runtime's configuration stay those of the installed runtime (its
    // compiled-in root); the given paths are searched first for every other assembly.
    std::string searchPath;
    for (size_t i = 0; i < runtimePaths.size(); ++i)
    {
        if (i)
            searchPath += ":";
        searchPath += runtimePaths[i];
    }
    mono_set_assemblies_path(searchPath.c_str());
    *g_RuntimePaths = runtimePaths;

    mono_config_parse(nullptr);
    // The runtime's default optimisations. SSA form with array-bounds-check removal drops the bounds
    // tests from loops over vector arrays, but spills more of their values to the stack and ran no
    // faster on the math loops; the value types' own inlined operators are what those loops spend.
    mono_set_defaults(0, mono_parse_default_optimizations(nullptr));
    // Line numbers in managed stack traces (the log takes file and line from them).
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    // Threads are suspended by signal wherever they run, as on the platforms the runtime's managed
    // code was written for, instead of cooperatively: every call between native and managed code
    // (a script's frame message, a binding) otherwise pays the runtime's thread-state switches and
    // managed code its safe-point polls. A policy already in the environment is kept.
    setenv(kSuspendPolicyVariable, kSuspendPolicy, 0);
    // The collector marks with one thread per processor the machine has (whatever this process may
    // use) and wakes them all for every collection; managed heaps here are a few megabytes, where the
    // wake-ups cost more than the shared marking saves. On 15 processors the game's world-stopped
    // marking over 2,400 replayed frames took 38 to 67 ms in all (up to 19 ms at once) against 10 to
    // 18 ms (up to 5 ms) with two markers, and a script's GetHeights of a 513 x 513 map about 1.9 times
    // the native read against 1.0; the test suites' time did not change. Two keep a helper for a larger
    // heap. A count already in the environment is kept; the collector reads it when the runtime starts.
    setenv(kMarkerThreadsVariable, kMarkerThreads, 0);
    StartRanClassLog();
    g_RuntimeWasStarted = true;
    g_RootDomain = mono_jit_init_version(kRootDomainName, kAvailableRuntimeVersion);
    if (!g_RootDomain)
        return false;
    InstallNativeCrashHandler();
    EnterManagedCodeModeForGood();

    mono_thread_set_main(mono_thread_current());
    mono_install_unhandled_exception_hook(UnhandledExceptionHook, nullptr);
    SetObjectScriptingInterfaceAnswering(true);

    ScriptingHooks& hooks = GetScriptingHooks();
    if (hooks.registerAllInternalCalls)
        hooks.registerAllInternalCalls();
    if (hooks.registerModuleInternalCalls)
        hooks.registerModuleInternalCalls();
    return true;
}

void CleanupScriptingRuntime()
{
    if (g_RootDomain)
    {
        SetObjectScriptingInterfaceAnswering(false);
        // Managed threads that are not background threads finish first, as the runtime's own
        // clean-up would let them. That clean-up itself (mono_jit_cleanup) is left out: the runtime
        // starts once per process, so only the process exit can follow, and this runtime build spends
        // 2 s in it waiting for an exited thread that never reports itself parked ("Waiting on threads
        // to park on joinable thread list timed out.").
        mono_thread_manage();
        g_RootDomain = nullptr;
    }
    delete g_RuntimePaths;
    g_RuntimePaths = nullptr;
}

bool IsScriptingRuntimeInitialized()
{
    return g_RootDomain != nullptr;
}

void InstallRuntimeHooks()
{
    mono_security_set_core_clr_platform_callback(PlatformAssemblyCallback);
}

bool IsPlatformAssembly(const char* assemblyPath)
{
    std::string path = assemblyPath ? assemblyPath : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::string directory = RemoveLastPathComponent(path);
    if (g_RuntimePaths)
    {
        for (const std::string& runtimePath : *g_RuntimePaths)
        {
            if (directory == runtimePath)
            {
                ConsolePrintfDebug("Platform assembly: %s (this message is harmless)\n", path.c_str());
                return true;
            }
        }
    }
    ConsolePrintfDebug("Non platform assembly: %s (this message is harmless)\n", path.c_str());
    return false;
}

const std::vector<std::string>& GetScriptingRuntimePaths()
{
    static const std::vector<std::string> kNone;
    return g_RuntimePaths ? *g_RuntimePaths : kNone;
}

void EmitManagedExceptionRecord(const std::string& message, const std::string& processedStackTrace,
                                const std::string& rawStackTrace, const std::string& file, int line, int instanceID)
{
    ScriptingHooks& hooks = GetScriptingHooks();
    if (hooks.emitLogMessage)
    {
        hooks.emitLogMessage(message, processedStackTrace, rawStackTrace, 0, file, line, kLogModeManagedException,
                             instanceID, 0);
        return;
    }
    EmitLogMessage(message.c_str(), processedStackTrace.c_str(), rawStackTrace.c_str(), 0, file.c_str(), line,
                   kLogModeManagedException, instanceID, 0);
}
