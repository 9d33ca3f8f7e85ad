#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/MonoApi.h"
#include "Runtime/Mono/ScriptingUtility.h"

#include <cstddef>
#include <cstring>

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

int g_InstanceIDOffset = static_cast<int>(offsetof(WrapperLayout, instanceID));
int g_CachedPtrOffset = static_cast<int>(offsetof(WrapperLayout, cachedPtr));

const int kModeThreadNotAttached = 0x40001;
} // namespace

namespace Scripting
{
int GetManagedInstanceID(ScriptingObject* wrapper)
{
    if (!wrapper)
        return 0;
    int32_t id;
    std::memcpy(&id, reinterpret_cast<char*>(wrapper) + g_InstanceIDOffset, sizeof(id));
    return id;
}

void* GetCachedPtrFromWrapper(ScriptingObject* wrapper)
{
    void* pointer;
    std::memcpy(&pointer, reinterpret_cast<char*>(wrapper) + g_CachedPtrOffset, sizeof(pointer));
    return pointer;
}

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
