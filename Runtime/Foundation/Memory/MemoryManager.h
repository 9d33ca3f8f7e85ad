#pragma once
// The process-wide router of labelled allocations. Built in a static area by the first call of
// GetMemoryManager; until the main thread's ThreadInitialize (StaticInitialize) builds the default
// allocators every request is served by the 1 MB fallback heap, and again after StaticDestroy.
// Routing tables are filled and torn down only on the main thread, while no other engine thread runs.
#include <atomic>
#include <cstddef>

#include "Runtime/Foundation/Memory/MemoryLabels.h"

// The alignment every allocator is asked for: at least 16 bytes.
inline size_t RoundAlignment(size_t align)
{
    return ((align - 1) | 15) + 1;
}

class BaseAllocator;
class IphoneNewLabelAllocator;
class LowLevelAllocator;
class StackAllocator;
template <class T> class NorvoDefaultAllocator;
template <class T> class TLSAllocator;

class MemoryManager
{
  public:
    enum
    {
        kMaxAllocators = 16,
        kMainThreadTempBlockSize = 524288,
        kThreadTempBlockSize = 65536,
    };

    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    // Main-thread set-up and tear-down: ThreadInitialize(0) and ThreadCleanup on the main thread.
    static void StaticInitialize();
    static void StaticDestroy();

    // align: a power of two, rounded up to a multiple of 16. options bit 0: null without a report.
    void* Allocate(size_t size, size_t align, MemLabel label, int options = 0, const char* file = "", int line = 0);
    void Deallocate(void* ptr, MemLabel label);
    void* Reallocate(void* ptr, size_t size, size_t align, MemLabel label, int options = 0, const char* file = "",
                     int line = 0);

    // Null for label 86 and custom labels.
    BaseAllocator* GetAllocator(MemLabel label);
    BaseAllocator* GetAllocatorContainingPtr(const void* ptr);
    void FreeToOwningAllocator(void* ptr);

    // Every engine thread calls these first and last; blockSize 0 takes the default temporary block.
    void ThreadInitialize(size_t blockSize = 0);
    void ThreadCleanup();
    void FrameMaintenance(bool cleanup);
    // Resizes the calling thread's temporary block; only while its stack is empty.
    void SetTempAllocatorSize(size_t size);

    // Over the temporary allocator and the allocator list (the fallback heap is not counted).
    size_t GetTotalAllocatedMemory();
    size_t GetTotalReservedMemory();
    size_t GetTotalUnusedReservedMemory();

    // Called around the unused-asset collector's marking pass; nothing to do here.
    void ScopeHookBegin() {}
    void ScopeHookEnd() {}

    bool IsInitialized() const { return m_Initialized; }
    bool IsActive() const { return m_IsActive.load(std::memory_order_acquire); }
    // True when the manager exists and routes; never builds it.
    static bool IsBuiltAndActive() { return s_Instance && s_Instance->IsActive(); }
    // The default allocator that serves the label while the manager routes, else null: the allocation
    // functions call it directly. One load: the entries are set before the manager routes and cleared
    // once it stops, before their allocators go.
    static NorvoDefaultAllocator<LowLevelAllocator>* GetDefaultAllocatorFor(MemLabel label)
    {
        if ((unsigned)label >= (unsigned)kMemLabelCount)
            return nullptr;
        return s_DefaultAllocatorMap[label].load(std::memory_order_relaxed);
    }
    int GetAllocatorCount() const { return m_NumAllocators.load(std::memory_order_acquire); }
    BaseAllocator* GetAllocatorAtIndex(int index) const;
    BaseAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    // Null before set-up and after clean-up.
    BaseAllocator* GetTLSAllocator() const;

  private:
    friend MemoryManager& GetMemoryManager();
    // Only GetMemoryManager builds one, in the static area; it is never destroyed.
    MemoryManager();
    ~MemoryManager() = delete;
    static MemoryManager& Create();
    // Set by the first GetMemoryManager (static initialisation, main thread), never changed after.
    static MemoryManager* s_Instance;

    void InitializeDefaultAllocators();
    void AddAllocator(BaseAllocator* allocator);
    void RouteLabel(MemLabel label, BaseAllocator* allocator, NorvoDefaultAllocator<LowLevelAllocator>* known);
    void ReportOutOfMemory(size_t size, size_t align, MemLabel label, int line, const char* file);
    size_t AppendMemoryOverview(char* buffer, size_t used, size_t capacity);

    // Atomic because engine threads route while the main thread sets up or tears down.
    std::atomic<int> m_NumAllocators;
    bool m_Initialized;
    std::atomic<bool> m_IsActive;
    std::atomic<TLSAllocator<StackAllocator>*> m_TLSAllocator;
    BaseAllocator* m_FallbackAllocator;
    std::atomic<BaseAllocator*> m_Allocators[kMaxAllocators];
    std::atomic<BaseAllocator*> m_AllocatorMap[kMemLabelCount];
    // The same routing where the allocator is known to be a default allocator, so the hot paths call
    // it directly; null elsewhere and while the manager does not route. Static, as there is one manager.
    static std::atomic<NorvoDefaultAllocator<LowLevelAllocator>*> s_DefaultAllocatorMap[kMemLabelCount];
    std::atomic<IphoneNewLabelAllocator*> m_NewDeleteAllocator;
    // Built once in the static area and kept across a clean-up, so a later set-up reuses it.
    TLSAllocator<StackAllocator>* m_TLSAllocatorStorage;
};

// Constructs the manager on the first call (during static initialisation, on the main thread).
inline MemoryManager& GetMemoryManager()
{
    MemoryManager* manager = MemoryManager::s_Instance;
    return manager ? *manager : MemoryManager::Create();
}

// Memory that lives outside the allocators (device buffers, textures), keyed by handle.
void RegisterExternalAllocation(const void* key, size_t size, const void* owner, const char* file, int line);
void UnregisterExternalAllocation(const void* key);
// Sum of the sizes registered so far minus those unregistered.
size_t GetRegisteredExternalAllocationTotal();
// Drops the registry without freeing it: its memory belonged to allocators that are being torn down, so
// a later unregistration of a key from before finds nothing instead of freeing into the new ones.
void ForgetExternalAllocations();
