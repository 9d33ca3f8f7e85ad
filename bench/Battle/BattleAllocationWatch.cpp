#include "BattleAllocationWatch.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "AllocationKinds.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// The runtime's profiler interface, declared as its embedding header does: reports of each managed
// allocation, and the entries and exits of the methods a filter picks.
struct _MonoProfiler
{
    int unused;
};
typedef struct _MonoProfiler MonoProfiler;
typedef struct _MonoProfilerDesc* MonoProfilerHandle;
typedef struct _MonoProfilerCallContext MonoProfilerCallContext;
typedef void (*MonoProfilerGCAllocationCallback)(MonoProfiler* profiler, MonoObject* object);
typedef int (*MonoProfilerCallInstrumentationFilterCallback)(MonoProfiler* profiler, MonoMethod* method);
typedef void (*MonoProfilerMethodCallback)(MonoProfiler* profiler, MonoMethod* method,
                                           MonoProfilerCallContext* context);
typedef void (*MonoProfilerMethodExceptionLeaveCallback)(MonoProfiler* profiler, MonoMethod* method,
                                                         MonoObject* exception);
typedef mono_bool (*MonoStackWalk)(MonoMethod* method, int32_t nativeOffset, int32_t ilOffset, mono_bool managed,
                                   void* data);
// The runtime's call instrumentation flags: a method's entry, its exit, its exit by an exception.
const int kInstrumentEnter = 1 << 1;
const int kInstrumentLeave = 1 << 3;
const int kInstrumentExceptionLeave = 1 << 6;
extern "C"
{
    MonoProfilerHandle mono_profiler_create(MonoProfiler* profiler);
    mono_bool mono_profiler_enable_allocations(void);
    void mono_profiler_set_gc_allocation_callback(MonoProfilerHandle handle, MonoProfilerGCAllocationCallback callback);
    void mono_profiler_set_call_instrumentation_filter_callback(MonoProfilerHandle handle,
                                                                MonoProfilerCallInstrumentationFilterCallback filter);
    void mono_profiler_set_method_enter_callback(MonoProfilerHandle handle, MonoProfilerMethodCallback callback);
    void mono_profiler_set_method_leave_callback(MonoProfilerHandle handle, MonoProfilerMethodCallback callback);
    void mono_profiler_set_method_exception_leave_callback(MonoProfilerHandle handle,
                                                           MonoProfilerMethodExceptionLeaveCallback callback);
    void mono_stack_walk(MonoStackWalk walk, void* data);
    char* mono_method_full_name(MonoMethod* method, mono_bool signature);
    unsigned mono_object_get_size(MonoObject* object);
}

MonoProfiler g_Profiler = {0};

// The routines' handles: each start that returns one makes one new managed Coroutine inside the engine's
// starting call. The filter has the runtime instrument the entries and exits of those calls alone (the
// internal calls StartCoroutine_Auto and StartCoroutine by name and argument; every other method is
// compiled as before), and a Coroutine made directly inside one of them, at most one a call, is the handle
// it returns. Counting reads a flag and a class name and allocates nothing.
const int kMaxStartDepth = 32;
int g_StartDepth = 0;
bool g_HandleMadeAt[kMaxStartDepth + 1];
bool g_CountHandles = false;
long g_HandlesReturned = 0;

bool IsEngineClass(MonoClass* owner, const char* name)
{
    const char* space = owner ? mono_class_get_namespace(owner) : nullptr;
    return space && std::strcmp(space, "NorvoEngine") == 0 && std::strcmp(mono_class_get_name(owner), name) == 0;
}

// The engine's own start of a routine (the managed overloads too), whose handle is made for its caller.
bool StartsRoutine(MonoMethod* method)
{
    const char* name = mono_method_get_name(method);
    return IsEngineClass(mono_method_get_class(method), "MonoBehaviour") && name &&
           std::strncmp(name, "StartCoroutine", 14) == 0;
}

// The two internal calls that start a routine and return its handle: StartCoroutine_Auto (routine) and
// StartCoroutine (method name, value); the runtime compiles each as a wrapper whose arguments are the
// behaviour and the call's own.
int StartingCallsOnly(MonoProfiler*, MonoMethod* method)
{
    if (!StartsRoutine(method))
        return 0;
    const char* name = mono_method_get_name(method);
    const bool starts = std::strcmp(name, "StartCoroutine_Auto") == 0 ||
                        (std::strcmp(name, "StartCoroutine") == 0 &&
                         mono_signature_get_param_count(mono_method_signature(method)) == 3);
    return starts ? kInstrumentEnter | kInstrumentLeave | kInstrumentExceptionLeave : 0;
}

void EnterStart(MonoProfiler*, MonoMethod*, MonoProfilerCallContext*)
{
    if (++g_StartDepth <= kMaxStartDepth)
        g_HandleMadeAt[g_StartDepth] = false;
}

void LeaveStart(MonoProfiler*, MonoMethod*, MonoProfilerCallContext*)
{
    --g_StartDepth;
}

void LeaveStartByException(MonoProfiler*, MonoMethod*, MonoObject*)
{
    --g_StartDepth;
}

void CountHandle(MonoObject* object)
{
    if (g_StartDepth <= 0 || g_StartDepth > kMaxStartDepth || g_HandleMadeAt[g_StartDepth] ||
        !IsEngineClass(mono_object_get_class(object), "Coroutine"))
        return;
    g_HandleMadeAt[g_StartDepth] = true;
    ++g_HandlesReturned;
}

bool g_CountAllocations = false;
bool g_CountKinds = false;
// "class <- first managed frame" to the number of allocations while counting.
struct Allocated
{
    int count;
    size_t bytes;
};
std::map<std::string, Allocated> g_Allocations;

// Classes of the runtime's own libraries (System.*, their internals), whose frames are skipped.
bool InClassLibrary(MonoClass* owner)
{
    if (!owner)
        return false;
    if (mono_class_get_image(owner) == mono_get_corlib())
        return true;
    const char* space = mono_class_get_namespace(owner);
    return space && (std::strncmp(space, "System", 6) == 0 || std::strncmp(space, "MS.", 3) == 0 ||
                     std::strncmp(space, "Mono.", 5) == 0);
}

// The first managed frame outside the class libraries: a number formatted, a list grown or a document
// parsed names the game's method that asked for it, not the library's; a routine's handle names the
// method that started the routine.
mono_bool FirstManagedFrame(MonoMethod* method, int32_t, int32_t, mono_bool managed, void* data)
{
    if (!managed || !method || InClassLibrary(mono_method_get_class(method)) || StartsRoutine(method))
        return 0;
    char* name = mono_method_full_name(method, 0);
    *static_cast<std::string*>(data) = name ? name : "?";
    mono_free(name);
    return 1;
}

void ListAllocation(MonoObject* object)
{
    g_CountAllocations = false; // the walk's own strings are not counted
    MonoClass* klass = mono_object_get_class(object);
    std::string where;
    mono_stack_walk(FirstManagedFrame, &where);
    std::string key = std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass) + " <- " + where;
    Allocated& allocated = g_Allocations[key];
    ++allocated.count;
    allocated.bytes += mono_object_get_size(object);
    g_CountAllocations = true;
}

// The runtime reports allocations on every thread; the frames run on the main thread, and what another
// thread makes meanwhile (the runtime's finalizer trimming its buffer pools after a collection) is
// none of the frames' doing: it is tallied apart, in count and bytes, and named only by that line.
std::thread::id g_MainThread;
std::atomic<long> g_OtherThreadObjects{0};
std::atomic<size_t> g_OtherThreadBytes{0};

void OnAllocation(MonoProfiler*, MonoObject* object)
{
    if (std::this_thread::get_id() != g_MainThread)
    {
        if (g_CountKinds)
        {
            ++g_OtherThreadObjects;
            g_OtherThreadBytes += mono_object_get_size(object);
        }
        return;
    }
    if (g_CountKinds)
        CountAllocationKind(object);
    if (g_CountHandles)
        CountHandle(object);
    if (g_CountAllocations)
        ListAllocation(object);
}

} // namespace

bool AllocationsAsked()
{
    const char* asked = std::getenv("NORVO_BENCH_ALLOCATIONS");
    return asked && std::strcmp(asked, "1") == 0;
}

bool WatchAllocations()
{
    if (!mono_profiler_enable_allocations())
    {
        std::fprintf(stderr, "the runtime cannot report allocations\n");
        return false;
    }
    g_MainThread = std::this_thread::get_id();
    MonoProfilerHandle handle = mono_profiler_create(&g_Profiler);
    mono_profiler_set_gc_allocation_callback(handle, OnAllocation);
    mono_profiler_set_call_instrumentation_filter_callback(handle, StartingCallsOnly);
    mono_profiler_set_method_enter_callback(handle, EnterStart);
    mono_profiler_set_method_leave_callback(handle, LeaveStart);
    mono_profiler_set_method_exception_leave_callback(handle, LeaveStartByException);
    return true;
}

size_t ListAllocations(const char* what, const std::function<int()>& run)
{
    g_Allocations.clear();
    g_HandlesReturned = 0;
    g_CountHandles = g_CountAllocations = true;
    const int frames = run();
    g_CountHandles = g_CountAllocations = false;
    std::vector<std::pair<std::string, Allocated>> listed(g_Allocations.begin(), g_Allocations.end());
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
    size_t total = 0;
    for (const auto& entry : listed)
        total += entry.second.bytes;
    std::printf(
        "managed allocations over %d drawn frames %s (%zu bytes, %.2f a frame; count, bytes, class <- method):\n",
        frames, what, total, frames > 0 ? double(total) / frames : 0.0);
    for (const auto& entry : listed)
        std::printf("  %6d %8zu  %s\n", entry.second.count, entry.second.bytes, entry.first.c_str());
    std::printf("  handles the starting calls returned meanwhile, as counted for the floor: %ld\n", g_HandlesReturned);
    return total;
}

void CountRoutineHandles(bool on)
{
    if (on)
        g_HandlesReturned = 0;
    g_CountHandles = on;
}

long RoutineHandlesReturned()
{
    return g_HandlesReturned;
}

void CountAllocationKinds(bool on)
{
    g_CountKinds = on;
}

void ClearOtherThreadAllocations()
{
    g_OtherThreadObjects = 0;
    g_OtherThreadBytes = 0;
}

std::string OtherThreadAllocationsText()
{
    return std::to_string(g_OtherThreadObjects.load()) + " (" + std::to_string(g_OtherThreadBytes.load()) + " B)";
}
