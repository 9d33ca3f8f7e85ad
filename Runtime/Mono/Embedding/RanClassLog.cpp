#include "Runtime/Mono/Embedding/RanClassLog.h"

#include "Runtime/Mono/Embedding/MonoApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

// The runtime's profiler interface, which MonoApi.h leaves out: the moves' calls and the objects made
// inside them are watched through it.
typedef struct _MonoProfilerDesc* MonoProfilerHandle;
typedef struct _MonoProfilerCallContext MonoProfilerCallContext;
struct _MonoProfiler
{
    int unused;
};
typedef struct _MonoProfiler MonoProfiler;
typedef int (*MonoProfilerCallInstrumentationFilterCallback)(MonoProfiler* profiler, MonoMethod* method);
typedef void (*MonoProfilerMethodCallback)(MonoProfiler* profiler, MonoMethod* method,
                                           MonoProfilerCallContext* context);
typedef void (*MonoProfilerMethodExceptionLeaveCallback)(MonoProfiler* profiler, MonoMethod* method,
                                                         MonoObject* exception);
typedef void (*MonoProfilerGCAllocationCallback)(MonoProfiler* profiler, MonoObject* object);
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
    void mono_field_get_value(MonoObject* obj, MonoClassField* field, void* value);
}

namespace
{
// The runtime's call instrumentation flags: a method's entry, its exit, its exit by an exception.
const int kWatchEnter = 1 << 1;
const int kWatchLeave = 1 << 3;
const int kWatchExceptionLeave = 1 << 6;
const int kFieldOfClassType = 0x12;       // a field holding an object of a class
const uint32_t kStaticFieldFlag = 0x0010; // a field of the class, not of its instances
const char* const kRanClassesVariable = "NORVO_RAN_CLASSES";

struct RanClasses
{
    std::string path;
    std::set<std::string> lines;
};
RanClasses* g_Log = nullptr;
// On the thread calling a move: how many moves it is inside, and the objects made there (held by
// handles). Other threads' allocations are none of the move's.
thread_local int t_MoveDepth = 0;
thread_local std::vector<uint32_t> t_MadeInMove;
MonoProfiler g_RanClassProfiler = {0};

void NoteRan(const char* what, MonoClass* klass)
{
    if (!g_Log || !klass)
        return;
    const char* space = mono_class_get_namespace(klass);
    std::string line = what;
    line += ' ';
    if (space && *space)
        line.append(space).append(".");
    line += mono_class_get_name(klass);
    g_Log->lines.insert(line);
}

int MovesOnly(MonoProfiler*, MonoMethod* method)
{
    MonoClass* owner = mono_method_get_class(method);
    if (!owner || mono_class_get_image(owner) == mono_get_corlib() ||
        std::strcmp(mono_method_get_name(method), "Perform") != 0)
        return 0;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (!signature || mono_signature_get_param_count(signature) != 0 || !mono_signature_is_instance(signature))
        return 0;
    return kWatchEnter | kWatchLeave | kWatchExceptionLeave;
}

void EnterMove(MonoProfiler*, MonoMethod*, MonoProfilerCallContext*)
{
    ++t_MoveDepth;
}

// A move's sequence is made inside its call and holds the move (a routine's "this", or a kept run
// handed the move): the first object made there with a field holding an instance of the method's
// class names the move's own class, which the method (declared by a base) does not.
void LeaveMove(MonoProfiler*, MonoMethod* method, MonoProfilerCallContext*)
{
    MonoClass* declaring = mono_method_get_class(method);
    bool found = false;
    for (uint32_t handle : t_MadeInMove)
    {
        MonoObject* object = found ? nullptr : mono_gchandle_get_target(handle);
        void* iterator = nullptr;
        for (MonoClass* klass = object ? mono_object_get_class(object) : nullptr; klass && !found; klass = nullptr)
            while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
            {
                if ((mono_field_get_flags(field) & kStaticFieldFlag) ||
                    mono_type_get_type(mono_field_get_type(field)) != kFieldOfClassType)
                    continue;
                MonoObject* held = nullptr;
                mono_field_get_value(object, field, &held);
                MonoClass* heldClass = held ? mono_object_get_class(held) : nullptr;
                if (heldClass && (heldClass == declaring || mono_class_is_subclass_of(heldClass, declaring, 0)))
                {
                    NoteRan("performed", heldClass);
                    found = true;
                    break;
                }
            }
        mono_gchandle_free(handle);
    }
    t_MadeInMove.clear();
    if (t_MoveDepth > 0)
        --t_MoveDepth;
}

void LeaveMoveByException(MonoProfiler* profiler, MonoMethod* method, MonoObject*)
{
    LeaveMove(profiler, method, nullptr);
}

void NoteMadeInMove(MonoProfiler*, MonoObject* object)
{
    if (t_MoveDepth > 0)
        t_MadeInMove.push_back(mono_gchandle_new(object, 0));
}

// One write, so that runs sharing the file do not cut into each other's lines.
void WriteRanClasses()
{
    std::string text;
    for (const std::string& line : g_Log->lines)
        text.append(line).append("\n");
    const int file = open(g_Log->path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::fprintf(stderr, "cannot write the ran classes to %s\n", g_Log->path.c_str());
    if (file >= 0)
        close(file);
}
} // namespace

void StartRanClassLog()
{
    const char* path = std::getenv(kRanClassesVariable);
    if (g_Log || !path || !*path)
        return;
    g_Log = new RanClasses();
    g_Log->path = path;
    std::atexit(WriteRanClasses);
    if (!mono_profiler_enable_allocations())
    {
        std::fprintf(stderr, "the runtime cannot report allocations; %s notes no move\n", path);
        return;
    }
    MonoProfilerHandle handle = mono_profiler_create(&g_RanClassProfiler);
    mono_profiler_set_gc_allocation_callback(handle, NoteMadeInMove);
    mono_profiler_set_call_instrumentation_filter_callback(handle, MovesOnly);
    mono_profiler_set_method_enter_callback(handle, EnterMove);
    mono_profiler_set_method_leave_callback(handle, LeaveMove);
    mono_profiler_set_method_exception_leave_callback(handle, LeaveMoveByException);
}

bool IsRanClassLogOn()
{
    return g_Log != nullptr;
}

void NoteClassWoke(ScriptingClass* klass)
{
    NoteRan("woke", klass);
}
