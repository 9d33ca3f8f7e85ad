#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <cstddef>
#include <cstring>

#include <pthread.h>

// The runtime's collector keeps a record per thread, keyed by the thread id. These entry points are
// exported by the runtime library but not declared by its public interface.
extern "C"
{
    typedef void* (*GC_fn_type)(void* clientData);
    void* GC_call_with_alloc_lock(GC_fn_type fn, void* clientData);
    void* GC_lookup_thread(pthread_t id);
    void GC_delete_thread(pthread_t id);
    // The calling thread's own record, set when the collector registers it.
    extern __thread void* GC_thread_tls;
}

namespace
{
// Natural 64-bit layout of a managed engine object: the runtime's two-pointer header, the instance
// id, then the cached native pointer at pointer alignment. Replaced by the offsets the runtime
// reports for the engine's Object class once that is loaded.
struct WrapperLayout
{
    void* vtable;
    void* synchronisation;
    int32_t instanceID;
    void* cachedPtr;
};

const int kModeThreadNotAttached = 0x40001;

// The runtime joins the threads it started without telling its collector, so the record of an ended
// managed thread stays behind as "finished". The C library hands that thread's id (and stack) to the
// next thread it creates; when that thread attaches, the collector finds the old record, takes the
// thread as already registered and never sets up its allocation state, and the first managed
// allocation on it crashes. Any record under the calling thread's id that is not the calling thread's
// own belongs to a thread that has ended, so it is dropped before attaching. Runs under the
// collector's lock.
void* DropRecordsOfEndedThreadWithOurId(void*)
{
    const pthread_t self = pthread_self();
    for (void* record = GC_lookup_thread(self); record && record != GC_thread_tls; record = GC_lookup_thread(self))
        GC_delete_thread(self);
    return nullptr;
}
} // namespace

namespace Scripting
{
int g_InstanceIDOffset = static_cast<int>(offsetof(WrapperLayout, instanceID));
int g_CachedPtrOffset = static_cast<int>(offsetof(WrapperLayout, cachedPtr));

void SetInstanceIDInWrapper(ScriptingObject* wrapper, int instanceID)
{
    int32_t id = instanceID;
    std::memcpy(reinterpret_cast<char*>(wrapper) + g_InstanceIDOffset, &id, sizeof(id));
}

void SetCachedPtrInWrapper(ScriptingObject* wrapper, void* cachedPtr)
{
    std::memcpy(reinterpret_cast<char*>(wrapper) + g_CachedPtrOffset, &cachedPtr, sizeof(cachedPtr));
}

void SetWrapperFieldOffsets(int instanceIDOffset, int cachedPtrOffset)
{
    g_InstanceIDOffset = instanceIDOffset;
    g_CachedPtrOffset = cachedPtrOffset;
}

int GetWrapperInstanceIDOffset()
{
    return g_InstanceIDOffset;
}

int GetWrapperCachedPtrOffset()
{
    return g_CachedPtrOffset;
}

uint32_t NewGCHandle(ScriptingObject* object)
{
    return mono_gchandle_new(object, 1);
}

ScriptingObject* GetGCHandleTarget(uint32_t handle)
{
    return mono_gchandle_get_target(handle);
}

void FreeGCHandle(uint32_t handle)
{
    mono_gchandle_free(handle);
}

ScriptingDomain* GetCurrentDomain()
{
    return mono_domain_get();
}

ScriptingThread* AttachCurrentThread(ScriptingDomain* domain)
{
    GC_call_with_alloc_lock(&DropRecordsOfEndedThreadWithOurId, nullptr);
    return mono_thread_attach(domain);
}

void DetachThread(ScriptingThread* thread)
{
    if (thread)
        mono_thread_detach(thread);
}

bool IsCurrentThreadAttached()
{
    // The current domain is per thread and set only for threads the runtime knows.
    return mono_domain_get() != nullptr;
}

void ReportThreadNotAttached()
{
    ReportLogMessage("Thread is not attached to scripting runtime", 0, "", __LINE__, kModeThreadNotAttached);
}

ScriptingObject* InvokeMethod(ScriptingMethodHandle* method, void* object, void** arguments,
                              ScriptingObject** exception)
{
    return mono_runtime_invoke(method, object, arguments, exception);
}
} // namespace Scripting
