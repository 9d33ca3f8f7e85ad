// Accounting of memory that lives outside the allocators (graphics buffers and textures).
#include <cstdint>
#include <map>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Threads/Mutex.h"

namespace
{
struct ExternalAllocationInfo
{
    int32_t size;
    const void* owner;
    // Only the pointer is kept, so the string must outlive the entry, as a __FILE__ literal does.
    const char* file;
    int32_t line;
};

// Map nodes live in MemoryProfiler memory.
template <class T> struct ProfilerNodeAllocator
{
    typedef T value_type;
    ProfilerNodeAllocator() = default;
    // The map rebinds the allocator to its own node type, which needs this conversion between
    // element types.
    template <class U> ProfilerNodeAllocator(const ProfilerNodeAllocator<U>&) {}
    T* allocate(size_t n)
    {
        return static_cast<T*>(
            MallocWithLabel(n * sizeof(T), alignof(T), kMemMemoryProfiler, kAllocateOptionNone, "", __LINE__));
    }
    void deallocate(T* p, size_t) { FreeWithLabel(p, kMemMemoryProfiler); }
    // The allocator has no state, so any instance may free what another allocated.
    template <class U> bool operator==(const ProfilerNodeAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const ProfilerNodeAllocator<U>&) const { return false; }
};

typedef std::map<uintptr_t, ExternalAllocationInfo, std::less<uintptr_t>,
                 ProfilerNodeAllocator<std::pair<const uintptr_t, ExternalAllocationInfo>>>
    ExternalAllocationMap;

// Null until the first registration and again after ForgetExternalAllocations; the mutex guards it
// and the total.
ExternalAllocationMap* s_ExternalAllocations = nullptr;
size_t s_ExternalAllocationTotal = 0;

Mutex& ExternalAllocationMutex()
{
    // Never destroyed: devices may unregister during static destruction.
    alignas(Mutex) static char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}

// Builds the mutex during static initialisation at the latest, not at the first registration.
struct CreateMutexAtStart
{
    CreateMutexAtStart() { ExternalAllocationMutex(); }
} s_CreateMutexAtStart;
} // namespace

// The first call makes the map. A key that is already present keeps its old entry, and the clash
// is reported with both source positions.
void RegisterExternalAllocation(const void* key, size_t size, const void* owner, const char* file, int line)
{
    Mutex::AutoLock lock(ExternalAllocationMutex());
    if (!s_ExternalAllocations)
        s_ExternalAllocations = NORVO_NEW(ExternalAllocationMap, kMemNewDelete);
    auto found = s_ExternalAllocations->find((uintptr_t)key);
    if (found != s_ExternalAllocations->end())
    {
        const ExternalAllocationInfo& old = found->second;
        NORVO_ERROR(Format("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", key,
                           old.file ? old.file : "", old.line, old.size, file ? file : "", line, (int)size));
    }
    else
    {
        // Without an owner the key stands in for it.
        ExternalAllocationInfo info = {(int32_t)size, owner ? owner : key, file, line};
        s_ExternalAllocations->emplace((uintptr_t)key, info);
    }
    s_ExternalAllocationTotal += size;
}

// A null or unknown key, or a missing map, is passed over in silence, so an owner may still
// unregister after ForgetExternalAllocations.
void UnregisterExternalAllocation(const void* key)
{
    if (!key)
        return;
    Mutex::AutoLock lock(ExternalAllocationMutex());
    if (!s_ExternalAllocations)
        return;
    auto found = s_ExternalAllocations->find((uintptr_t)key);
    if (found == s_ExternalAllocations->end())
        return;
    // Read before the erase, which destroys the entry that found points to.
    s_ExternalAllocationTotal -= (size_t)found->second.size;
    s_ExternalAllocations->erase(found);
}

// The map must be deleted with the label it was made with. NORVO_DELETE accepts null, so a second
// call does nothing more, and a later registration starts a new map.
void ForgetExternalAllocations()
{
    Mutex::AutoLock lock(ExternalAllocationMutex());
    // Called while the allocators that hold the map still exist; owners that unregister later find
    // no map and return.
    NORVO_DELETE(s_ExternalAllocations, kMemNewDelete);
    s_ExternalAllocations = nullptr;
    s_ExternalAllocationTotal = 0;
}

size_t GetRegisteredExternalAllocationTotal()
{
    Mutex::AutoLock lock(ExternalAllocationMutex());
    return s_ExternalAllocationTotal;
}
