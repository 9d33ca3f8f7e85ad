#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

// A label of a default allocator whose request the calling thread's store serves goes no further than
// the two functions below, which need no stack frame. Everything else goes out of line, so that path
// stays free of register spills: the allocator's own locked path, else the manager's routing (the
// temporary label, a failed request with its report, custom labels).
namespace
{
typedef NorvoDefaultAllocator<LowLevelAllocator> DefaultAllocator;

__attribute__((noinline)) void* RoutedMalloc(size_t size, size_t align, MemLabel label, int options, const char* file,
                                             int line)
{
    if (DefaultAllocator* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (void* ptr = known->Allocate(size, (int)RoundAlignment(align)))
            return ptr;
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

__attribute__((noinline)) void RoutedFree(void* ptr, MemLabel label)
{
    if (DefaultAllocator* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (ptr && known->TryDeallocate(ptr))
            return;
    GetMemoryManager().Deallocate(ptr, label);
}
} // namespace

void* RouteMallocWithLabel(size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    if (DefaultAllocator* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (void* ptr = known->AllocateFromStore(size, (int)RoundAlignment(align)))
            return ptr;
    return RoutedMalloc(size, align, label, options, file, line);
}

void RouteFreeWithLabel(void* ptr, MemLabel label)
{
    if (DefaultAllocator* known = MemoryManager::GetDefaultAllocatorFor(label))
        if (known->ReleaseToStore(ptr))
            return;
    RoutedFree(ptr, label);
}

void* NewWithLabel(size_t size, MemLabel label, bool, size_t align, const char* file, int line)
{
    return RouteMallocWithLabel(size, align, label, kAllocateOptionNone, file, line);
}

void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}
